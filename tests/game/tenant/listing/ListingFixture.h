/*
 * Builds a small rental world in memory and opens the listing and contract pages over it with a
 * real page manager. ListingWorld fills the config tables, lets a test add rows, initialises the
 * tenant manager and enters level 101; then it points FakeListing at that manager and the pages
 * and installs it as their services. From there the pages act through the fake, which writes their
 * requests to one ordered list, carries out the opening and closing of pages, and holds back
 * callbacks until a test runs them. This wiring has to be complete before a page is opened.
 */
#pragma once
// The listing, card and contract pages from the sample templates, opened by a real page manager over the
// tenant fixture's manager, with a recording fake of the pages' neighbours.
#include "tests/game/messages/SamplePageFixture.h"
#include "tests/game/tenant/TenantFixture.h"

#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/TenantFrameLevelWeightInfo.h"
#include "cfg/rows/TenantSystemConfig.h"
#include "cfg/rows/TenantWeightInfo.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/listing/TenantApplicationListPage.h"
#include "game/tenant/listing/TenantContractPage.h"
#include "game/tenant/listing/TenantPostCards.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/widgets/TenantPostRoomReqCell.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace listingtest {

using namespace tenant_test;
using AppLogic::ListingFacility;
using AppLogic::ListingSelectState;
using ListPage = AppLogic::TenantApplicationListPage;
using ContractPage = AppLogic::TenantContractPage;
using AppLogic::TenantGridPageFrom;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

inline std::string pageName(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }

// Answers queries from plain fields that a test can change at any time. pages and manager are
// borrowed pointers that must be set before the pages use the services.
struct FakeListing final : AppLogic::ListingServices {
    pagetest::SamplePages *pages = nullptr;
    TenantManager *manager = nullptr;
    std::vector<std::string> calls, sounds;
    std::set<int> leaving;
    bool guide = false, levelTwoRecord = true;
    int targetLevel = 101;
    std::map<int, std::vector<ListingFacility>> facilities;
    // Each holds the latest request's callback: a second request replaces the first, and nothing
    // runs until the test calls it.
    std::function<void()> adReward, warningConfirm, levelEntered;
    std::map<std::string, std::string> texts = {
        {"Guest_Apply_Tenant_Num", "finds {0}"},      {"Guest_Contract_Entry3", "lease {0}"},
        {"Guest_Contract_Entry4", "{0}h"},             {"Guest_Contract_Entry2", "every {0}"},
        {"Guest_Tips_Req_Stars", "needs {0} fame"},    {"Ad_Sign_CD", "reset {0}"},
        {"Guest_List_Refresh_CD", "ads in {0}"},       {"Guest_Contract_Unmet_Desc", "needs {0}"}};

    TenantManager *Manager() const override { return manager; }
    bool CheckTenantIsInLeaving(int id) const override { return leaving.count(id) > 0; }
    // Unlike the 60 in the world's config, so /5s in a rent text shows that the period came from
    // the services.
    int SettlementPeriod() const override { return 5; }
    int TargetLevelId() const override { return targetLevel; }
    bool HasLevelRecord(int levelId) const override { return levelId == 2 && levelTwoRecord; }
    std::vector<ListingFacility> Facilities(const AppLogic::ITenantZone &zone) const override {
        auto it = facilities.find(zone.Id());
        return it == facilities.end() ? std::vector<ListingFacility>{} : it->second;
    }
    bool IsGuideRunning() const override { return guide; }
    std::string Text(const std::string &key) const override {
        auto it = texts.find(key);
        // An unknown key comes back unchanged, so a warning can be matched by its keys, such as
        // General_Tips.
        return it == texts.end() ? key : it->second;
    }
    // Fractions are cut off, not rounded: 59.9 gives 59s.
    std::string FormatTime(double s) const override { return std::to_string(static_cast<long long>(s)) + "s"; }
    std::string FormatTimeLocalize(double s, const std::string &f) const override {
        return std::to_string(static_cast<long long>(s)) + "s/" + f;
    }
    double SecondsToNextDay() const override { return 3600; }
    void PlaySound(const std::string &clip) override { sounds.push_back(clip); }

    UIPage *OpenPage(UIPageId id, bool) override {
        // Recorded before the page opens, so requests made while it opens come later in the list.
        calls.push_back("open " + pageName(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + pageName(id));
        pages->ui->ClosePage(id, false);
    }
    void ClosePageWithParentPage(UIPageId parent, UIPageId owner, bool) override {
        calls.push_back("close " + pageName(parent) + " with " + pageName(owner));
        pages->ui->ClosePage(parent, false);
        pages->ui->ClosePage(owner, false);
    }
    // Does the same as OpenPage; the other prefix lets a test tell which of the two was called.
    UIPage *OpenPlainPage(UIPageId id, bool) override {
        calls.push_back("plain open " + pageName(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePlainPage(UIPageId id, bool) override {
        calls.push_back("plain close " + pageName(id));
        pages->ui->ClosePage(id, false);
    }
    void HintToast(const std::string &text, int id) override { calls.push_back("toast " + text + " " + std::to_string(id)); }
    void OpenWarningPage(const std::string &title, const std::string &content, std::function<void()> onConfirm,
                         std::function<void()>) override {
        calls.push_back("warning " + title + " " + content);
        warningConfirm = std::move(onConfirm);
    }
    void TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        calls.push_back(std::string("ad ") + cfg::Hearthold::EnumName(id));
        adReward = std::move(onReward);
    }
    void OpenTenantBuffPage(int tenantId) override { calls.push_back("buff page " + std::to_string(tenantId)); }
    void EntryLevel(int level, UIPageId grand, UIPageId parent, std::function<void()> onEntered) override {
        calls.push_back("enter " + std::to_string(level) + " " + pageName(grand) + " " + pageName(parent));
        levelEntered = std::move(onEntered);
    }
    void SelectDevZoneWithId(int zoneId, int facilityId, bool force, ListingSelectState state, bool push) override {
        // Zone 1001 with facility 7, forced, from the main page reads: select 1001 7 force
        // UI_MainPage. States other than UI_MainPage read UI_Dummy.
        calls.push_back("select " + std::to_string(zoneId) + " " + std::to_string(facilityId) + (force ? " force" : "") +
                        (state == ListingSelectState::UI_MainPage ? " UI_MainPage" : " UI_Dummy") + (push ? " push" : ""));
    }
    void StartSignPageSignBtnWeakGuide(bool) override { calls.push_back("hint sign"); }
    void StartSignPagePostAdBtnWeakGuide(bool) override { calls.push_back("hint post ad"); }
    void StartFacilityUpgradeWeakGuide(bool) override { calls.push_back("hint upgrade"); }

    // Matches from the start of an entry: hint counts the three hint kinds together, while open X
    // does not count plain open X.
    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
    int soundCount(const std::string &clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
};

// Four tenants (9 special) for room 1001 of level 101; three kinds of listing of two, three and four places.
struct ListingWorld : TenantWorld {
    // Shares its row objects with the tables, so a test can change a row after init and the
    // manager's next roll sees it.
    std::map<RentType, std::shared_ptr<RentTypeInfo>> rows;
    pagetest::SamplePages pages;
    FakeListing fake;
    FakeZone *room = nullptr;

    // beforeInit adds rows the roster is built from.
    explicit ListingWorld(const std::function<void(ListingWorld &)> &beforeInit = {}) {
        for (int id : {1, 2, 3, 4}) tenant(id);
        tenant(9).IsSpacialTenant = true;
        int places = 2;
        for (RentType t : {RentType::BasicRent, RentType::IntermediateRent, RentType::AdvancedRent}) {
            auto r = std::make_shared<RentTypeInfo>();
            r->RentType = t;
            // Basic costs 50 cash and Advanced 50 diamonds; Intermediate is given no cost here and
            // is posted through an ad.
            if (t != RentType::IntermediateRent)
                r->Cost = GameCurrencyNum(t == RentType::BasicRent ? GameCurrencyType::Cash : GameCurrencyType::Diamond, 50);
            // Equal bounds fix the size of a roll: 2 for Basic, 3 for Intermediate, 4 for
            // Advanced, following the loop's order.
            r->FreshTenantNumMin = r->FreshTenantNumMax = places++;
            // In minutes: right after use the page shows 600s left. PostAdsUIAnimeTime is in
            // seconds.
            r->RefreshCd = 10;
            r->PostAdsUIAnimeTime = 3;
            auto b = std::make_shared<TenantFrameLevelWeightInfo>();
            b->FrameLevelMin = 0;
            b->FrameLevelMax = 100;
            TenantWeightInfo w;
            w.TenantQuality = TenantQualityType::D;
            w.Weight = 10;
            b->RefreshWeight = {w};
            b->SpecialTenantRefreshWeight = {w};
            r->FrameLevelWeightData = {b};
            tables->RentTypes[static_cast<int>(t)] = r;
            rows[t] = r;
        }
        auto config = std::make_shared<TenantSystemConfig>();
        config->TenantAdsFreshNums = 3;
        config->SettlementFrequency = 60;
        tables->SystemConfig = config;
        room = &zone(1001);
        // Room and tables exist here, but the manager has no roster yet and the fake is not
        // connected.
        if (beforeInit) beforeInit(*this);
        init();
        tm.OnEnterLevel(101);
        fake.manager = &tm;
        fake.pages = &pages;
        AppLogic::ListingServices::Install(&fake);
    }
    // Takes the fake out before the members are destroyed, since it lives inside this object.
    ~ListingWorld() { AppLogic::ListingServices::Install(nullptr); }

    // Skips the roll and its bar by writing the ids straight into the stored post. An open page
    // shows them after its next SetData.
    void List(std::vector<std::int32_t> ids) { tm.GetTenantPostByCountryId().TenantListIds = std::move(ids); }
    ListPage *Open(TenantGridPageFrom from = TenantGridPageFrom::Normal) {
        auto *page = dynamic_cast<ListPage *>(pages.ui->OpenPage(UIPageId::TenantApplicationListPage, false));
        if (page) page->SetData(room, from);
        return page;
    }
    ListPage *Listing() { return pages.Page<ListPage>(UIPageId::TenantApplicationListPage); }
    ContractPage *Contract() { return pages.Page<ContractPage>(UIPageId::TenantContractPage); }

    // A hidden parent makes the object count as hidden, and so does null.
    static bool On(engine::GameObject *go) { return go && go->activeInHierarchy(); }
    static std::string Txt(engine::Text *t) { return t ? t->text : "<none>"; }
    static void Click(engine::GameObject *go) {
        // A failed ASSERT leaves Click, not the calling test. The handler is invoked directly,
        // without a check that the button is visible.
        ASSERT_NE(go, nullptr);
        auto *b = go->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr);
        b->onClick.invoke();
    }
};

inline const std::string kHave = ListPage::HaveRoot;
inline const std::string kNone = ListPage::NotHaveRoot;
inline const std::string kPost = kNone + "/@_rectPostRentalRoot";

} // namespace listingtest
