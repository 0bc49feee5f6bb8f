/*
 * Builds a tenant manager on small hand-made tables, with the clock and the random draws replaced
 * by fixed answers. The constructor fills the tables and connects the manager to its fakes. A test
 * then adds tenant rows, calls init() to hand over the tables, and only after that may use model()
 * or sign(). Signing writes the tenant's archive first and then lets the model take the change
 * over.
 */
#pragma once
// A tenant roster for the operate page's tenant panel: the tenant tests' fakes and hand-built tables,
// on the harness and save records the page fixture already runs.
#include "tests/game/tenant/TenantFixture.h"

#include "game/tenant/TenantArchives.h"
#include "game/tenant/TenantModel.h"

namespace operatetest {

struct TenantBox {
    std::shared_ptr<AppLogic::TenantTables> tables = std::make_shared<AppLogic::TenantTables>();
    tenant_test::FakeSim sim;
    tenant_test::FakeAccount account;
    tenant_test::RecordingServices services;
    // Held by pointer so that a zone keeps its address when the vector grows; the sim fake and the
    // signed tenants' zone list refer to it by raw pointer.
    std::vector<std::unique_ptr<tenant_test::FakeZone>> zones;
    std::int64_t now = 1'700'000'000;
    // Declared last and so destroyed first, while the fakes it was given pointers to still exist.
    AppLogic::TenantManager tm;

    TenantBox() {
        using namespace cfg::Hearthold;
        for (auto mood : {TenantMoodType::Discontent, TenantMoodType::Anxious, TenantMoodType::Satisfied}) {
            auto m = std::make_shared<TenantMoodTypeData>();
            m->TenantMood = mood;
            // Satisfied gives 110, Anxious 100 and Discontent 80, while the experience buff stays
            // 100 for the three, so a mood changes income but not experience through these rows.
            m->IncomeBuff = mood == TenantMoodType::Satisfied ? 110 : mood == TenantMoodType::Anxious ? 100 : 80;
            m->ExpBuff = 100;
            m->IconPath = "mood_" + std::to_string(static_cast<int>(mood));
            m->BuildExpDescIdt = "Exp_Desc_" + std::to_string(static_cast<int>(mood));
            tables->Moods[static_cast<int>(mood)] = m;
        }
        tables->IconPathPrefix = "ui/tenant/";
        auto quality = std::make_shared<TenantQualityTypeData>();
        quality->TenantQuality = TenantQualityType::D;
        quality->ConTractDurationMin = 2;
        quality->ConTractDurationMax = 4;
        // Levels 0 to 2 with 100000, 200000 and 300000 experience. Tests rely on 2 being the last
        // level.
        for (int i = 0; i < 3; ++i) {
            auto lv = std::make_shared<TenantLevelInfo>();
            lv->Level = i;
            lv->FavorExp = 100'000 * (i + 1);
            // Equal bounds leave a rent draw a single possible result.
            lv->RentMin = lv->RentMax = 100;
            lv->ExpRate = 1;
            quality->LevelData.push_back(lv);
        }
        tables->Qualities[static_cast<int>(TenantQualityType::D)] = quality;
        tm.SetSim(&sim);
        tm.SetAccount(&account);
        tm.SetServices(&services);
        AppLogic::TenantSeams seams;
        // Reads the member on each call, so a test moves the time by assigning now. The capture of
        // this also ties the box to its address: it must not be copied or moved after
        // construction.
        seams.TimeStampNow = [this] { return now; };
        // Range draws give their lower bound, SpecialRandom its upper one and the weighted draw
        // index 0, so results repeat from run to run.
        seams.RandomRange = [](std::int32_t a, std::int32_t) { return a; };
        seams.RandomRangeFloat = [](float a, float) { return a; };
        seams.GetText = [](const std::string &key) { return key; };
        seams.NowSecond = [] { return std::int64_t{1'000'000}; };
        seams.SpecialRandom = [](std::int32_t, std::int32_t b) { return b; };
        seams.WeightedRandom = [](const std::vector<std::int32_t> &) { return std::size_t{0}; };
        tm.SetSeams(seams);
    }

    // The returned row is owned by the table's list through a shared pointer, so the reference
    // stays good when more rows are added.
    cfg::Hearthold::Tenant &tenant(std::int32_t id) {
        auto row = std::make_shared<cfg::Hearthold::Tenant>();
        row->Id = id;
        row->TenantQuality = cfg::Hearthold::TenantQualityType::D;
        row->NameIdt = "Tenant_" + std::to_string(id);
        tables->Tenants.push_back(row);
        return *row;
    }
    void init() {
        tm.SetTables(tables);
        tm.Load({});
        tm.Init();
    }
    // Dereferences the lookup directly: the id needs a row added before init().
    AppLogic::TenantModel &model(std::int32_t id) { return *tm.GetTenantModelById(id); }
    // Signs the tenant into a room of the roster's own, as signing does.
    void sign(std::int32_t id, std::int32_t level = 0) {
        zones.push_back(std::make_unique<tenant_test::FakeZone>());
        auto &z = *zones.back();
        // The same id as the room the panel tests build, which is how the two sides of a signing
        // match. A second signing would add another zone with this id.
        z.id = 1001;
        sim.zones.push_back(&z);
        auto &a = *model(id).Archive();
        a.SignDevZoneId = z.id;
        a.SignTime = now;
        a.ConTractDuration = 2;
        a.Level = level;
        z.tenant = &model(id);
        model(id).ApplySignChange(&z);
        model(id).UpdateLevelInfo();
    }
};

} // namespace operatetest
