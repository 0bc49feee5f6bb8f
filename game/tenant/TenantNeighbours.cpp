#include "game/tenant/TenantNeighbours.h"

#include "engine/core/Random.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/utility/ListExtensions.h"

#include <random>

namespace AppLogic {
namespace {

class NoSim final : public ITenantSim {
public:
    std::int32_t TargetCountryId() const override { return 0; }
    std::int32_t TargetLevelId() const override { return 0; }
    std::vector<ITenantZone*> AllLevelHaveTalentDevZoneList() const override { return {}; }
    std::vector<ITenantZone*> CurrentLevelTenantDevZoneList() const override { return {}; }
    std::vector<ITenantZone*> CountryDevZoneModelList() const override { return {}; }
    ITenantZone* GetDevZoneModelByIdAllLevel(std::int32_t) const override { return nullptr; }
    void UpdateAllProperty() override {}
    void CompleteRoomReqProtestTroubleByTenantMood(ITenantZone&) override {}
};

class NoAccount final : public ITenantAccount {
public:
    std::int32_t GlobalPlayerLevel() const override { return 0; }
    double GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType) const override { return 0; }
    // The operator is ignored: an empty list passes, while a single condition already fails,
    // whichever way the conditions would be combined.
    bool CheckByLogical(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>& conditions,
                        cfg::Hearthold::LogicalOperator) const override {
        return conditions.empty();
    }
};

class NoServices final : public ITenantServices {
public:
    bool IsGuideRunning(std::string_view) const override { return false; }
    bool IsGuideCompleted(std::string_view) const override { return true; }
    bool IsPetUnlock() const override { return false; }
    bool CheckHasPet(std::int32_t) const override { return false; }
    float DoubleIncomeBuffFactor() const override { return 0; }
    float DoubleIntimacyBuffFactor() const override { return 0; }
    void OnUpgradeTenant(std::int32_t, std::int32_t) override {}
    void Onviptenantunlock(std::int32_t) override {}
    void ReportMaxTenantNumUserProfile(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void AddHintToast(const TenantHintToast&) override {}
};

} // namespace

// Looks the record up by zone id, not by object, so two zone objects with the same id share one
// archive. A first request adds a record with its defaults, SignTenantId -1 among them.
TenantZoneArchive& ITenantSim::GetDevZoneArchiveOrCreate(ITenantZone& zone) {
    for (auto& [id, archive] : _zoneArchives)
        if (id == zone.Id()) return *archive;
    // Each archive has its own heap allocation, so references handed out earlier stay valid when
    // the vector grows.
    _zoneArchives.emplace_back(zone.Id(), std::make_unique<TenantZoneArchive>());
    return *_zoneArchives.back().second;
}

ITenantSim& NoTenantSim() {
    static NoSim sim;
    return sim;
}
ITenantAccount& NoTenantAccount() {
    static NoAccount account;
    return account;
}
ITenantServices& NoTenantServices() {
    static NoServices services;
    return services;
}

// Fills every seam, since calling an empty std::function throws; a seam added to the struct needs
// its default here.
TenantSeams TenantSeams::Default() {
    TenantSeams s;
    s.TimeStampNow = [] { return Nerith::Framework::AppTimeUtil::GetTimeStampNow(); };
    s.RandomRange = [](std::int32_t a, std::int32_t b) { return engine::random::range(a, b); };
    s.RandomRangeFloat = [](float a, float b) { return engine::random::range(a, b); };
    s.GetText = [](const std::string& key) { return Nerith::Framework::UiUtility::GetText(key); };
    s.NowSecond = [] { return Nerith::Framework::AppTimeUtil::GetNowSecond(); };
    // The special-tenant chance has a generator of its own, seeded once per run from the shared one (so a
    // repeatable engine repeats it too).
    s.SpecialRandom = [](std::int32_t a, std::int32_t b) {
        // Seeded on the first roll, not when the seams are built, and shared by all default seams,
        // so copies continue one sequence.
        static std::mt19937 random{static_cast<std::uint32_t>(engine::random::range(0, 0x7fffffff))};
        // Both ends are included, so (1, 3) can give 1, 2 or 3; a must not exceed b.
        return std::uniform_int_distribution<std::int32_t>(a, b)(random);
    };
    s.WeightedRandom = [](const std::vector<std::int32_t>& weights) {
        return static_cast<std::size_t>(Nerith::Framework::ListExtensions::WeightedRandom(weights, weights));
    };
    return s;
}

} // namespace AppLogic
