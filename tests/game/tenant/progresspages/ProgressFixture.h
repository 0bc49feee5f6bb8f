/*
 * Opens real pages for one signed tenant and records what they ask of the rest of the game.
 * ProgressTest fills the tables, signs the tenant and installs FakeProgress as the pages'
 * services, so their requests land in its lists. Requests to open or close a page are also carried
 * out on the same page manager that the tests query, so a test can check both the request and its
 * result. The open helpers clear the lists where a test should see only later calls.
 */
#pragma once
// The experience, level-up and card help pages from their sample templates on a real page manager, over the
// tenant tests' small world, with a recording fake of the pages' neighbours.
#include "tests/game/tenant/lease/LeaseFixture.h"

#include "engine/core/Time.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/progresspages/ExpCardHelpPage.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"
#include "game/tenant/widgets/TenantStarUnit.h"

namespace progresstest {

using namespace tenant_test;
using leasetest::SamplePages;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Holds plain pointers to the fixture's world and pages and owns neither; both have to be set
// before a page calls in.
struct FakeProgress final : AppLogic::ProgressPageServices {
    TenantWorld *world = nullptr;
    SamplePages *pages = nullptr;
    std::vector<std::string> calls, sounds;
    bool extraExpWaiting = false, passActive = false;

    static std::string name(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }
    AppLogic::TenantManager *Tenants() const override { return &world->tm; }
    // The record keeps whether an animation was asked for, but the page is opened without one.
    UIPage *OpenPage(UIPageId id, bool animated) override {
        calls.push_back("open " + name(id) + (animated ? "" : " instant"));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + name(id));
        pages->ui->ClosePage(id, false);
    }
    // Leaves two entries in order, the close and then the open, since it goes on through OpenPage.
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override {
        calls.push_back("close " + name(from));
        pages->ui->ClosePage(from, false);
        return OpenPage(to, true);
    }
    void BackToMainPage() override { calls.push_back("back to main"); }
    void ScrollShopToCategory(UIPage &, std::int32_t category) override {
        calls.push_back("shop category " + std::to_string(category));
    }
    bool IsExtraExpOfferWaiting() const override { return extraExpWaiting; }
    bool IsBattlePassActive() const override { return passActive; }
    void FlyLevelFrame(engine::Transform *from) override { calls.push_back(from ? "fly frame" : "fly frame nowhere"); }
    // The toast's id has to be the one that belongs to its key. A mismatch adds a suffix, so a
    // test that compares the whole entry fails.
    void AddHintToast(const std::string &key, std::int32_t id) override {
        calls.push_back("toast " + key + (id == AppLogic::ToastIdOf(key) ? "" : " other id"));
    }
    void PlaySound(const std::string &clip) override { sounds.push_back(clip); }
    void FlyCurrency(GameCurrencyType type, engine::Transform *from) override {
        calls.push_back(std::string("fly ") + cfg::Hearthold::EnumName(type) + (from ? "" : " nowhere"));
    }

    // Matches the start of an entry, so "open " counts every page opened while a full entry
    // narrows it to one page. Sounds below need the whole name.
    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
    int soundCount(const std::string &clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

// Tenant 7 in room 1001 with five levels (top level 4), 240 experience per level and one card worth 60 of
// it (one card minute at 1 experience a second), so a card is a quarter level.
struct ProgressTest : ::testing::Test {
    TenantWorld w;
    SamplePages pages;
    FakeProgress fake;
    FakeZone *room = nullptr;

    ProgressTest() {
        fake.world = &w;
        fake.pages = &pages;
        // The services are shared by all pages, so the fake is installed before any page opens.
        AppLogic::ProgressPageServices::Install(&fake);
        w.quality(TenantQualityType::D, 5);
        for (int l = 0; l < 5; ++l) {
            // The first level costs nothing and the others 240 each. With 60 experience a card,
            // four cards make a level.
            w.levelInfo(TenantQualityType::D, l).FavorExp = l == 0 ? 0 : 240;
            w.levelInfo(TenantQualityType::D, l).ExpRate = 1;
        }
        w.tables->TenantExpCadCashMins = 1;
        w.tenant(7);
        room = &w.zone(1001);
        // The tables, the tenant and the room are in place before init, and the signing comes
        // after it.
        w.init();
        w.sign(7, *room, w.now, 2);
        w.tm.IsExpCardHelpPageShowAlready = true;
        setState(0, 60);
    }
    // The destructor's body runs before the members are destroyed, so the fake is taken out while
    // it still exists.
    ~ProgressTest() override { AppLogic::ProgressPageServices::Install(nullptr); }

    AppLogic::TenantModel &tenant() { return w.model(7); }
    // Writes the archive directly, so UpdateLevelInfo has to follow for the model to take up the
    // new level and experience.
    void setState(int level, std::int64_t exp) {
        w.archive(7).Level = level;
        w.archive(7).Exp = exp;
        tenant().UpdateLevelInfo();
    }
    void setCards(std::int64_t n) { w.account.wallet[GameCurrencyType::TenantExpCard] = n; }
    std::int64_t cards() { return w.account.wallet[GameCurrencyType::TenantExpCard]; }
    template <class P> P *Open(UIPageId id) {
        pages.ui->OpenPage(id, false);
        return pages.Page<P>(id);
    }
    // Filling comes before clearing, so calls and sounds caused by opening or by SetData are not
    // counted.
    AppLogic::TenantExpOperatePage *OpenExp() {
        auto *page = Open<AppLogic::TenantExpOperatePage>(UIPageId::TenantExpOperatePage);
        if (page) page->SetData(room, &tenant());
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
    void seconds(double s) { w.h.stepFor(s); }
    // Looks at the object's own flag only, so it can be true under a hidden parent. Null gives
    // false.
    static bool shown(engine::GameObject *go) { return go && go->activeSelf(); }
    // A missing widget gives a readable mismatch in the comparison instead of a crash.
    static std::string text(engine::Text *t) { return t ? t->text : "<missing>"; }
    // Which level slots of a star row show their filled star.
    static std::vector<bool> filled(AppLogic::TenantStarUnit *unit) {
        // A null slot counts as unfilled and keeps its place, so positions still match the levels.
        // A null row gives an empty list, which cannot equal a row of three.
        std::vector<bool> out;
        if (!unit) return out;
        for (auto &s : unit->talentStarUnitList) out.push_back(s && shown(s->CurrentLevelStar.get()));
        return out;
    }
};

} // namespace progresstest
