// The tenants' services in the booted game on the sample content: a price the player cannot pay opens the
// quick-purchase page of that currency, the tenants' hint toasts reach the toast page, a watch reward is
// granted once, and the tenants' reports reach analytics.
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/QuickPurchasePages.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/ToastViews.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantTables.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/platform/RecordingAnalytics.h"

#include "cfg/TbTenantStoryData.h"
#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/TenantStoryData.h"

#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include "game/record/GameRecord.h"
#include "game/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace NxGame::GameApp;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;

// Holds the engine and the shortcuts the tests share. The constructor only installs the boot
// scene; launch() does the work and returns a bool, so a test can stop on failure. The accessors
// dereference the running app without a check, so they may be used only after launch() has
// returned true.
struct BootedGame {
    engine::Harness h;

    BootedGame() { h.engine().setFirstSceneLoader(&BuildBootScene); }
    // The launch, then the game past the tutorial as `tutorial complete-all` leaves it: the guide a new game
    // plays is ended, every other completed, and the tutorial has let go of pop-ups and guides.
    bool launch() {
        const bool launched = h.stepUntil([] {
            auto *fsm = GameStateMachine::Fsm();
            auto *boot = fsm ? dynamic_cast<GameBootState *>(fsm->state(GameStateId::Boot)) : nullptr;
            return boot && boot->IsLaunchFinished();
        }, 3000);
        // A failed launch returns false here. A launched game without a tutorial manager returns
        // true at once, as there is nothing to skip.
        auto *tutorial = launched ? App::Instance()->TutorialManager() : nullptr;
        if (!tutorial) return launched;
        // The running guide is ended before the others are completed, then up to 600 frames are
        // given for the guide block to lift. Without that, later pages and toasts could be held
        // back by the tutorial.
        if (tutorial->IsGuideRunning()) tutorial->EndRunningGraph("the test starts past the tutorial");
        for (const auto &id : tutorial->EnabledGuideIds()) tutorial->TryAutoCompleteGuide(id);
        if (!h.stepUntil([&] { return !tutorial->IsGuideRunning() && !tutorial->IsBlockGuide(); }, 600)) return false;
        // The tenant guide the sample catalogue has no entry for yet: a save that holds it done.
        namespace Rec = Nerith::Framework::RecordHelper;
        Rec::GameRecord record;
        record.version = Rec::GameRecordVersion::InitialVersion;
        record.TutorialRecord.TutorialRecordVersion = Rec::TutorialRecordVersion::NewGuideId;
        // Starts from the guides completed so far, so the record that is loaded back still holds
        // them beside the added one.
        std::vector<Rec::RecordString> ids(tutorial->CompletedGuides().begin(), tutorial->CompletedGuides().end());
        ids.emplace_back("租客需求");
        record.TutorialRecord.CompletedGuideIds = std::move(ids);
        tutorial->Load(record);
        return true;
    }
    AppLogic::TenantManager &tenants() { return *App::Instance()->TenantManager(); }
    Nerith::LightWeightUI::UIManager &ui() { return *App::Instance()->UIManager(); }
    std::int64_t held(GameCurrencyType type) { return App::Instance()->AccountManager()->GetCurrencyLong(type); }
    // Leaves the balance at exactly 0. A balance already at 0 is left alone, so no cost of zero is
    // ever asked for.
    void spendAll(GameCurrencyType type) {
        if (auto n = held(type); n > 0) AppLogic::GameCurrencyUtility::Cost(GameCurrencyNum(type, n));
    }
    // The first tenant of a fresh free listing, signed into room 1001 without its fee.
    AppLogic::TenantModel *signFirstListed() {
        // Returns null when the listing is empty, room 1001 is not found or the listed id has no
        // model. The listing must be posted before its ids are read, since the post is what fills
        // it.
        auto &tm = tenants();
        tm.OnTenantFreePost();
        const auto &ids = tm.GetTenantPostByCountryId().TenantListIds;
        auto *room = tm.Sim().GetDevZoneModelByIdAllLevel(1001);
        if (ids.empty() || !room) return nullptr;
        auto *tenant = tm.GetTenantModelById(ids.front());
        if (tenant) tm.SignTenantContract(room, tenant);
        return tenant;
    }
    // Steps until the toast on screen carries textKey and, when one is given, the literal text.
    const AppLogic::IHintToastView::Info *shownToast(const std::string &textKey, const std::string &text = {}) {
        // An empty text accepts any text, but an empty textKey is still compared: it matches only
        // a toast that carries no key. The pointer returned leads into the view's own current
        // toast, so read it before stepping further.
        auto *view = AppLogic::GameMessageManager::HintToast();
        auto shows = [&] {
            const auto &info = view->CurrentInfo();
            return info && view->IsEnter() && info->DescriptionIdt == textKey && (text.empty() || info->Description == text);
        };
        // The null check comes first because the condition dereferences the view.
        if (!view || !h.stepUntil(shows, 600)) return nullptr;
        return &*view->CurrentInfo();
    }
};

// Reads the text widget itself, so it shows what is drawn and not just what was queued. A missing
// view or widget gives a marker string, which makes a failed comparison readable.
std::string toastText() {
    auto *view = dynamic_cast<AppLogic::HintToast *>(AppLogic::GameMessageManager::HintToast());
    auto *text = view ? view->DescriptionText() : nullptr;
    return text ? text->text : "<no toast text>";
}

// The quick-purchase page of a price's currency, and the amount it was handed.
struct QuickPage {
    UIPageId id;
    // A plain function pointer is enough because the lambdas below capture nothing. Each returns
    // -1 when the page is not of the expected class, which can never equal a price, as prices are
    // asserted to be above 0.
    std::int64_t (*required)(Nerith::LightWeightUI::UIPage *);
};
QuickPage quickPageOf(GameCurrencyType type) {
    switch (type) {
    case GameCurrencyType::Cash:
        return {UIPageId::QuickCashPage, [](Nerith::LightWeightUI::UIPage *p) {
                    auto *page = dynamic_cast<AppLogic::QuickCashPage *>(p);
                    return page ? page->requireCashAmount : std::int64_t{-1};
                }};
    case GameCurrencyType::Diamond:
        return {UIPageId::QuickDiamondPage, [](Nerith::LightWeightUI::UIPage *p) {
                    auto *page = dynamic_cast<AppLogic::QuickDiamondPage *>(p);
                    return page ? page->requireDiamondAmount : std::int64_t{-1};
                }};
    // Every currency other than cash and diamonds is expected on the contract page, so a price in
    // a new currency with its own page needs a case here.
    default:
        return {UIPageId::QuickContractPage, [](Nerith::LightWeightUI::UIPage *p) {
                    auto *page = dynamic_cast<AppLogic::QuickContractPage *>(p);
                    return page ? page->requireContractAmount : std::int64_t{-1};
                }};
    }
}

TEST(TenantServices, APriceThePlayerCannotPayOpensThatCurrencysQuickPageWithThePrice) {
    using cfg::Hearthold::RentType;
    // One way to meet a price: road labels failures, price finds the amount and may also prepare
    // the game for it, and pay tries the purchase and tells whether it went through.
    struct Case {
        const char *road;
        std::function<GameCurrencyNum(BootedGame &)> price;
        std::function<bool(BootedGame &)> pay;
    };
    auto listingPrice = [](RentType rent) {
        // The rent type is captured by value because the returned function runs after listingPrice
        // has ended. A missing row or cost gives a default price instead of a null dereference.
        return [rent](BootedGame &g) {
            const auto *row = g.tenants().Tables().RentType(rent);
            return row && row->Cost ? *row->Cost : GameCurrencyNum{};
        };
    };
    // Links the two halves of the signing case: its price posts a listing and stores the tenant
    // here, and its pay signs that same tenant. So price must run before pay.
    AppLogic::TenantModel *listed = nullptr;
    const Case cases[] = {
        {"basic listing bought at once", listingPrice(RentType::BasicRent),
         [](BootedGame &g) { return g.tenants().OnTenantFreeCurrencyPurchasePost(); }},
        {"advanced listing", listingPrice(RentType::AdvancedRent),
         [](BootedGame &g) { return g.tenants().OnTenantCostCurrencyPurchasePost(); }},
        {"signing fee",
         [&listed](BootedGame &g) {
             g.tenants().OnTenantFreePost();
             const auto &ids = g.tenants().GetTenantPostByCountryId().TenantListIds;
             listed = ids.empty() ? nullptr : g.tenants().GetTenantModelById(ids.front());
             return listed ? listed->SigningFee() : GameCurrencyNum{};
         },
         [&listed](BootedGame &g) {
             return g.tenants().SignTenantContractWithPay(g.tenants().Sim().GetDevZoneModelByIdAllLevel(1001), listed);
         }},
    };
    BootedGame g;
    ASSERT_TRUE(g.launch());
    std::set<GameCurrencyType> currencies;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        // The price is asked before the money is spent, because the signing case makes its listing
        // at this point.
        const GameCurrencyNum price = c.price(g);
        ASSERT_GT(price.Num, 0);
        currencies.insert(price.Type);
        const QuickPage page = quickPageOf(price.Type);
        // With nothing held, any price above 0 is out of reach, whatever a new game starts with.
        g.spendAll(price.Type);
        // Proves that the page seen after the payment was opened by it and not left from an
        // earlier case.
        ASSERT_FALSE(g.ui().IsPageOpen(page.id));

        EXPECT_FALSE(c.pay(g));
        g.h.step(5);
        ASSERT_TRUE(g.ui().IsPageOpen(page.id));
        EXPECT_EQ(page.required(g.ui().GetPage(page.id)), price.Num);
        EXPECT_EQ(g.held(price.Type), 0);
        // Two cases may share a currency, so the page is closed again or the next case would find
        // it already open.
        UIStateMachine::ClosePage(page.id, false);
        g.h.step(5);
    }
    // The sample prices cover more than one currency, so the page is chosen by the price.
    EXPECT_GE(currencies.size(), 2u);
}

TEST(TenantServices, TheTenantsHintToastsReachTheToastPageWithTheirTextAndId) {
    BootedGame g;
    ASSERT_TRUE(g.launch());
    // A keyed toast shows its key's text under its message id.
    g.tenants().ShowNoTenantTips();
    const auto *info = g.shownToast("Common_Guest_Info_NoGuest");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->MessageId, 111111);
    EXPECT_EQ(toastText(), Nerith::Framework::UiUtility::GetText("Common_Guest_Info_NoGuest"));
    // Lets the first toast leave the screen before the second is caused. The view is known to
    // exist, as shownToast has just found a toast on it.
    g.h.stepUntil([] { return !AppLogic::GameMessageManager::HintToast()->IsEnter(); }, 600);

    // A toast formatted by the tenants shows as formatted, not as its key's bare text.
    auto *tenant = g.signFirstListed();
    ASSERT_NE(tenant, nullptr);
    // The table gives minutes and the call takes seconds: 10 minutes would be passed as 600. It is
    // asked before the card is used, as the gain could change once the tenant has grown.
    const std::int64_t exp =
        tenant->GetCurrentExpAddValue(std::int64_t{g.tenants().Tables().TenantExpCadCashMins} * 60);
    ASSERT_GT(exp, 0);
    // The card must be in the account before it can be spent on the tenant.
    AppLogic::GameCurrencyUtility::Add(GameCurrencyNum(GameCurrencyType::TenantExpCard, 1));
    g.tenants().AddTenantExpByCard(tenant, 1);
    // Builds the expected text independently of the tenants' code. The placeholder is three
    // characters long, so with an amount of "5" the text "a {0} b" becomes "a 5 b".
    std::string formatted = Nerith::Framework::UiUtility::GetText("Exp_Card_Tips_Exp_Up");
    ASSERT_NE(formatted.find("{0}"), std::string::npos);
    formatted.replace(formatted.find("{0}"), 3, AppLogic::FormatUtility::FormatMoney(exp));
    // The key is empty on purpose: a toast formatted beforehand carries only its literal text.
    info = g.shownToast("", formatted);
    ASSERT_NE(info, nullptr) << "shown: " << toastText();
    EXPECT_FALSE(info->MessageId.has_value());
    EXPECT_EQ(toastText(), formatted);
}

TEST(TenantServices, AWatchRewardInCashIsGrantedOnce) {
    BootedGame g;
    ASSERT_TRUE(g.launch());
    auto *tenant = g.signFirstListed();
    ASSERT_NE(tenant, nullptr);
    const auto *story = cfg::TableManager::Tables().TbTenantStoryData().GetOrDefault(1);
    ASSERT_TRUE(story && story->WatchReward && story->WatchReward->GameCurrencyReward);
    const GameCurrencyNum reward = *story->WatchReward->GameCurrencyReward;
    ASSERT_EQ(reward.Type, GameCurrencyType::Cash);

    // Read after the signing, so the difference below is the reward alone. With 500 held and a
    // reward of 40, one grant gives 540, while a double grant would give 580 and fail.
    const std::int64_t before = g.held(GameCurrencyType::Cash);
    g.tenants().UnlockWatchStoryById(tenant, story->StoryId, *story);
    EXPECT_EQ(g.held(GameCurrencyType::Cash), before + reward.Num);
    EXPECT_TRUE(g.tenants().CheckWatchStoryIsUnlockById(tenant->Id, story->StoryId));
}

TEST(TenantServices, SigningAndLevellingATenantToItsTopReachAnalytics) {
    hh::testsupport::RecordingAnalytics analytics;   // outlives the game, which reports as it closes
    BootedGame g;
    ASSERT_TRUE(g.launch());
    // Has to be in place before the signing, or that report would not reach the recording.
    AppLogic::SdkAnalyticsManager::Init(&analytics);

    auto *tenant = g.signFirstListed();
    ASSERT_NE(tenant, nullptr);
    const auto *signed_ = analytics.last("event", "signtenant");
    ASSERT_NE(signed_, nullptr);
    EXPECT_EQ(signed_->text("tenant_id"), std::to_string(tenant->Id));

    // Enough cards for every level at once: each level is reported, then the top-level counts.
    const int startLevel = tenant->CurrentLevel();
    AppLogic::GameCurrencyUtility::Add(GameCurrencyNum(GameCurrencyType::TenantExpCard, 100000));
    g.tenants().AddTenantExpByCard(tenant, 100000);
    ASSERT_TRUE(tenant->IsMaxLevel());
    EXPECT_EQ(analytics.count("event", "upgradetenant"), tenant->CurrentLevel() - startLevel);
    const auto *upgraded = analytics.last("event", "upgradetenant");
    ASSERT_NE(upgraded, nullptr);
    // The last report must carry the level reached at the end, which shows that the reports follow
    // the climb up to the top.
    EXPECT_EQ(upgraded->text("tenant_level"), std::to_string(tenant->CurrentLevel()));
    const auto *counts = analytics.last("set");
    ASSERT_NE(counts, nullptr);
    ASSERT_TRUE(counts->has("tenant_maxd_total"));
    // Only this tenant has been levelled to the top, so the total is 1. Values are compared as
    // text.
    EXPECT_EQ(counts->text("tenant_maxd_total"), "1");
    using Q = cfg::Hearthold::TenantQualityType;
    // The maxed tenant counts under its own quality alone, and the other slots must be sent as "0"
    // rather than left out.
    const std::pair<Q, const char *> qualities[] = {
        {Q::D, "tenant_maxd_d"}, {Q::C, "tenant_maxd_c"}, {Q::B, "tenant_maxd_b"}, {Q::A, "tenant_maxd_a"}};
    for (const auto &[q, key] : qualities)
        EXPECT_EQ(counts->text(key), tenant->Quality == q ? "1" : "0") << key;
}

} // namespace

// Reports three cards of each kind in turn and reads all three slots every time, so an amount put
// in the wrong slot, or in two at once, fails.
TEST(TenantServices, ACardPackIsReportedWithItsAmountInItsOwnKindsSlot) {
    hh::testsupport::RecordingAnalytics analytics;
    BootedGame g;
    ASSERT_TRUE(g.launch());
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    using T = GameCurrencyType;
    const std::pair<T, const char *> kinds[] = {
        {T::CardPackBase, "cardpack_level1"}, {T::CardPackRare, "cardpack_level2"}, {T::CardPackLegend, "cardpack_level3"}};
    for (const auto &[kind, slot] : kinds) {
        g.tenants().Services().ReportCardPack("租客图鉴获取", kind, 3);
        // Takes the newest report. If the second kind were not reported, the first kind's call
        // would still be the last one, with "3" in cardpack_level1, and the slot checks would
        // fail.
        const auto *call = analytics.last("event", "newcardpackget");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->text("res_source"), "租客图鉴获取");
        EXPECT_EQ(call->text("obtained_amount"), "3");
        for (const auto &other : kinds)
            EXPECT_EQ(call->text(other.second), other.first == kind ? "3" : "0") << slot << " " << other.second;
    }
}
