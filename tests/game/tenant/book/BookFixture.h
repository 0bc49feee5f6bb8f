/*
 * Builds the world in which the tenant book pages are tested: tenants, a room, a page manager and
 * a fake that stands in for the services around the pages. The fake writes each side effect into
 * string logs, and it passes page opening and closing on to the real page manager, so pages can
 * open one another as in play. The world installs the fake globally when built and removes it when
 * destroyed, so only one world should be alive at a time. Tests change config rows in the hook
 * that runs before init, then open pages and read the logs, the wallet or the page objects.
 */
#pragma once
// The tenant book pages from the sample templates, opened by a real page manager over the tenant fixture's
// manager, with a recording fake of the pages' neighbours.
#include "tests/game/messages/SamplePageFixture.h"
#include "tests/game/tenant/TenantFixture.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "cfg/rows/TenantStorySegmentsInfo.h"
#include "game/tenant/book/BookServices.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/tenant/book/TenantDetailPages.h"
#include "game/tenant/book/TenantHandbookPages.h"
#include "game/tenant/book/TenantStoryPages.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace booktest {

using namespace tenant_test;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

inline std::string pageName(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }

// The pointers are borrowed from BookWorld, which sets them before installing the fake. Tests
// match the strings in calls exactly, so changing a wording here breaks their counts.
struct FakeBook final : AppLogic::BookServices {
    pagetest::SamplePages *pages = nullptr;
    TenantManager *manager = nullptr;
    std::vector<std::string> calls, sounds, sprites;
    std::function<void()> onGet;
    bool confirmCash = true;

    TenantManager *Manager() const override { return manager; }
    std::string DefaultPlayerIcon() const override { return "player_icon"; }
    std::string DefaultPlayerName() const override { return "Player_Name"; }
    engine::Sprite *Sprite(const std::string &address) const override {
        // The interface method is const, yet the request has to be logged, hence the cast. The
        // null result means a test checks which address was asked for, not the picture shown.
        const_cast<FakeBook *>(this)->sprites.push_back(address);
        return nullptr;
    }
    void PlaySound(const std::string &clip) override { sounds.push_back(clip); }
    UIPage *OpenPage(UIPageId id, bool) override {
        // Logged before the page opens, so calls made while it opens come later in the log.
        calls.push_back("open " + pageName(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + pageName(id));
        pages->ui->ClosePage(id, false);
    }
    UIPage *GetOpenPage(UIPageId id) const override { return pages->ui->IsPageOpen(id) ? pages->ui->GetPage(id) : nullptr; }
    UIPage *OpenPlainPage(UIPageId id, bool) override {
        // Only logged: plain pages are not built here, and the caller gets null.
        calls.push_back("plain open " + pageName(id));
        return nullptr;
    }
    void HintToast(const std::string &text, int) override { calls.push_back("toast " + text); }
    void OpenTenantExpOperatePage(AppLogic::ITenantZone &zone, TenantModel &t) override {
        calls.push_back("exp page " + std::to_string(zone.Id()) + " " + std::to_string(t.Id));
    }
    void OnClickItemDetail(engine::RectTransform *, int tenantId) override { calls.push_back("item tips " + std::to_string(tenantId)); }
    void TryPopCashLimitMessagePage(std::int64_t, std::function<void()> onConfirm) override {
        calls.push_back("cash limit");
        // Answers the cash-limit question at once: the confirmation runs inside this call unless a
        // test sets confirmCash to false, which plays a refusal.
        if (confirmCash && onConfirm) onConfirm();
    }
    void ShowTopBarPanel(bool show) override { calls.push_back(show ? "top bar shown" : "top bar hidden"); }
    void FocusCameraAtZone(AppLogic::ITenantZone &zone, engine::RectTransform *) override {
        calls.push_back("camera " + std::to_string(zone.Id()));
    }
    // Currency rewards reach onCurrency immediately, while the get callback is only kept in onGet,
    // so a test decides when the player takes the reward by calling it.
    void ApplyDialogReward(const Rewards &rewards, std::function<void(const cfg::Hearthold::GameCurrencyNum &)> onCurrency,
                           std::function<void()> get, UIPageId closePage) override {
        calls.push_back("dialog reward " + std::to_string(rewards.size()) + " closes " + pageName(closePage));
        for (const auto &r : rewards)
            if (r && r->GameCurrencyReward && onCurrency) onCurrency(*r->GameCurrencyReward);
        onGet = std::move(get);
    }
    void FlyCurrency(cfg::Hearthold::GameCurrencyType t) override { calls.push_back(std::string("fly ") + EnumName(t)); }
    void Report(const std::string &event, const std::string &source, std::int64_t amount) override {
        calls.push_back("report " + event + " " + source + " " + std::to_string(amount));
    }

    int count(const std::string &call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    int soundCount(const std::string &clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
};

// Tenants 1..4 (3 and 4 special), one room; stories are added before init through the hook.
struct BookWorld : TenantWorld {
    pagetest::SamplePages pages;
    FakeBook fake;
    FakeZone *room = nullptr;

    // The order matters: tenants and the room exist before the hook runs, the hook may change rows
    // before init reads them, and the fake is installed only once its pointers are set. Pages
    // opened earlier would find no services.
    explicit BookWorld(const std::function<void(BookWorld &)> &beforeInit = {}) {
        // Ids 1 and 2 become normal tenants, 3 and 4 special ones, which gives each handbook tab
        // two entries.
        for (int id : {1, 2, 3, 4}) tenant(id).IsSpacialTenant = id >= 3;
        room = &zone(1001);
        if (beforeInit) beforeInit(*this);
        init();
        tm.OnEnterLevel(101);
        fake.manager = &tm;
        fake.pages = &pages;
        AppLogic::BookServices::Install(&fake);
    }
    // Closed pages drop their event subscriptions before this world's tenants go.
    ~BookWorld() {
        for (auto id : {UIPageId::TenantStoryPage, UIPageId::HoodBookRewardPage, UIPageId::TenantDescDetailPage,
                        UIPageId::TenantDetailPage, UIPageId::TenantHoodBookPage, UIPageId::TenantHoodBookNewPage})
            if (pages.IsOpen(id)) pages.ui->ClosePage(id, false);
        // Removed after the pages are closed, so that closing can still reach the services.
        AppLogic::BookServices::Install(nullptr);
    }

    Tenant &row(std::int32_t id) {
        // The tables hand out const rows; the cast lets a test edit the sample row in place. An
        // unknown id throws instead of returning a null that would fail later.
        for (auto &r : tables->Tenants)
            if (r->Id == id) return const_cast<Tenant &>(*r);
        throw std::out_of_range("tenant row");
    }
    TenantStoryData &storyRow(std::int32_t id) { return const_cast<TenantStoryData &>(*tables->Stories.at(id)); }
    // Marks the tenant as signed in the archive without placing it in a room. UpdateLevelInfo must
    // follow the level change, because the model keeps level data derived from the archive.
    void obtain(std::int32_t id, std::int32_t level = 0) {
        archive(id).IsSigned = true;
        archive(id).Level = level;
        model(id).UpdateLevelInfo();
    }
    // Opens through the fake, so the opening is logged as well. The result is null when the page
    // is of another type, which callers assert on.
    template <class P> P *open(UIPageId id) { return dynamic_cast<P *>(fake.OpenPage(id, false)); }
    template <class P> P *page(UIPageId id) { return pages.Page<P>(id); }

    // A hidden parent makes an object count as off, and so does null. EXPECT_FALSE therefore also
    // holds for an object that was not found.
    static bool On(engine::GameObject *go) { return go && go->activeInHierarchy(); }
    static bool On(engine::Component *c) { return c && c->gameObject().activeInHierarchy(); }
    // The marker keeps a missing text widget apart from one that is merely empty.
    static std::string Txt(engine::Text *t) { return t ? t->text : "<none>"; }
};

// For example, cashReward(40) on a story adds 40 cash to the wallet when the story is claimed.
inline std::shared_ptr<CommonRewardInfo> cashReward(std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Cash, n);
    return r;
}

} // namespace booktest
