#include "PlayGame.h"
#include "PlayStore.h"

#include "game/app/App.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/messages/MessageViewServices.h"
#include "game/platform/AdEventManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

#include "engine/core/FileSystem.h"
#include "engine/sdk/StandIns.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace play;

constexpr std::int64_t kStart = 1767225600; // 2026-01-01 00:00 UTC

TEST(Play, ATenantSignedThroughTheListingPaysRentAndRenewsAfterItsLease) {
    PlayerFolder folder("sign");
    Signed s;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        const int incomeBefore = g.incomePerSettlement();
        s = signFirstListedTenant(g);
        ASSERT_GT(s.fee, 0);
        ASSERT_GT(s.rent, 0);
        // The rent reaches the settlement (the tenant's mood scales it by at least four fifths) ...
        EXPECT_GE(g.incomePerSettlement() - incomeBefore, s.rent * 4 / 5);
        // ... and the operate page shows the tenant in place of the sign button.
        EXPECT_TRUE(PlayGame::shown("SignTenantUnit"));
        EXPECT_FALSE(PlayGame::shown("NoSignTenantUnit"));
        EXPECT_EQ(PlayGame::textIn("SignTenantUnit", "TalentName"), s.name);
        // A settlement pays the raised income.
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const int income = g.incomePerSettlement();
        g.stepUntil(
            60 * 12, [&] { return PlayGame::currency(GameCurrencyType::Cash) != cash; }, "a settlement");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash) - cash, income);
    }
    // A later start past the one-hour lease: the room's selection opens the renew page.
    PlayGame g(folder.path, kStart + 3700);
    ASSERT_TRUE(g.booted());
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline earnings page");
    g.tap("btnExit");
    g.tapScene("DevZone_1001");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantRenewContractPage); }, "the renew page"));
    EXPECT_EQ(PlayGame::textIn("TenantRenewContractPage", "TalentName"), s.name);
    g.tap("btnExtend");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantRenewContractConfirmPage); }, "the renew confirmation");
    const std::int64_t price = number(PlayGame::textIn("TenantRenewContractConfirmPage", "textSingleCurrencyValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("BtnCurrencyPurchase");
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::TenantRenewContractConfirmPage); }, "the confirmation to close");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - price);
    auto *tenant = g.app().TenantManager()->GetTenantModelById(g.sim().GetDevZoneModelById(1001)->SignTenantId());
    ASSERT_NE(tenant, nullptr);
    EXPECT_FALSE(tenant->LeaseExpired());
    EXPECT_GT(tenant->SecondsToTenantLeaseExpired(), 3000);
}

// Time away: a start one hour later opens the offline earnings page, and each claim pays what it showed.
TEST(Play, TimeAwayPaysEachOfflineClaimAsThePageShowsIt) {
    struct Case {
        const char *claim;  // the button tapped
        const char *amount; // the text of what it pays
        bool costsDiamonds;
    } cases[] = {
        {"btnClaim", "txtBaseAmount", false},
        {"AdBtn", "txtAdAmount", false},
        {"@_btnDiamond", "@_txtMissedMoney", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.claim);
        PlayerFolder folder(std::string("away") + (c.costsDiamonds ? "d" : c.claim[0] == 'A' ? "a" : "p"));
        // An hour after the first start ends (past the tutorial it runs a few seconds longer than a bare boot).
        std::int64_t back = kStart + 3600;
        {
            PlayGame first(folder.path, kStart);
            ASSERT_TRUE(first.booted());
            back = static_cast<std::int64_t>(Nerith::Framework::AppTimeUtil::GetNow()) + 3600;
        }
        PlayGame g(folder.path, back);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page"));
        const std::int64_t shown = number(PlayGame::text(c.amount));
        const std::int64_t price = c.costsDiamonds ? number(PlayGame::text("@_txtDiamondPrice")) : 0;
        ASSERT_GT(shown, 0);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap(c.claim);
        g.stepUntil(
            600, [&] { return !g.pageOpen(UIPageId::OfflineEarningsPage); }, "the page to close");
        g.stepUntil(
            600, [&] { return PlayGame::currency(GameCurrencyType::Cash) >= cash + shown; }, "the claim");
        // Settlements may add their income while the claim flies in: never less, never a second claim.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
        EXPECT_GE(gained, shown);
        EXPECT_LT(gained, shown + 100);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
    }
}

// A rewarded ad whose network reports the reward twice pays once: the offline page's ad claim.
TEST(Play, ARewardedAdReportedTwicePaysItsRewardOnce) {
    PlayerFolder folder("adtwice");
    {
        PlayGame first(folder.path, kStart);
        ASSERT_TRUE(first.booted());
    }
    PlayGame g(folder.path, kStart + 3600);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page"));
    engine::sdk::FakeRewardedAds::ShowScript twice;
    twice.rewards = 2;
    auto &ads = engine::sdk::standins().ads;
    ads.shows.push_back(twice);
    const std::size_t shownBefore = ads.showCalls.size();
    const std::int64_t shown = number(PlayGame::text("txtAdAmount"));
    ASSERT_GT(shown, 0);
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("AdBtn");
    g.stepUntil(
        600, [&] { return !g.pageOpen(UIPageId::OfflineEarningsPage); }, "the page to close");
    g.stepUntil(
        600, [&] { return PlayGame::currency(GameCurrencyType::Cash) >= cash + shown; }, "the claim");
    g.wait(2);
    EXPECT_EQ(ads.showCalls.size(), shownBefore + 1) << "one video was shown";
    const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
    EXPECT_GE(gained, shown);
    EXPECT_LT(gained, shown + 100) << "the second report paid again";
}

// The main page's extra-cash offer: it slides in for a new player; its pop-up's ad pays about the amount it
// showed, once even when the network reports the reward twice, and the offer cools down. The save keeps the
// time it was taken; the cool-down itself is not kept, so a later start offers it again.
TEST(Play, TheExtraCashOfferPaysItsAdOnceAndCoolsDown) {
    const std::string slot = "UIRoot/Normal Layer/MainPage/bg/广告/AdExtraCash/Btn";
    PlayerFolder folder("extracash");
    double taken = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return PlayGame::shown("AdExtraCash") && engine::ui::findPath(slot) &&
                              engine::ui::visible(*engine::ui::findPath(slot)); },
            "the extra-cash offer to slide in"));
        g.frames(30);
        g.tap(slot);
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the extra-cash pop-up"));
        const std::int64_t shown = number(PlayGame::text("textCashAmount"));
        ASSERT_GT(shown, 0);
        engine::sdk::FakeRewardedAds::ShowScript twice;
        twice.rewards = 2;
        engine::sdk::standins().ads.shows.push_back(twice);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        g.tap("adEventBtn");
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the pop-up to close"));
        g.wait(2);
        // A fresh draw pays: within the spread of the shown amount, plus what settlements paid meanwhile.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
        EXPECT_GE(gained, shown * 96 / 100);
        EXPECT_LE(gained, shown * 104 / 100 + 10);
        EXPECT_FALSE(engine::ui::visible(*engine::ui::findPath(slot))) << "the offer cools down";
        auto *offers = AppLogic::GameAdditionalFeatureManager::Current();
        ASSERT_NE(offers, nullptr);
        EXPECT_EQ(offers->ExtraCashController()->CurrentState, AppLogic::GameAdditionalFeatureState::CoolingDown);
        taken = offers->ExtraCashLastTriggerTimeStamp();
        EXPECT_GT(taken, 0);
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    auto *offers = AppLogic::GameAdditionalFeatureManager::Current();
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->IsExtraCashUnlocked());
    EXPECT_DOUBLE_EQ(offers->ExtraCashLastTriggerTimeStamp(), taken);
    EXPECT_EQ(offers->ExtraCashController()->CurrentState, AppLogic::GameAdditionalFeatureState::WaitingTrigger);
}

bool slotShown(const std::string &path) {
    auto *slot = engine::ui::findPath(path);
    return slot && engine::ui::visible(*slot);
}

// The cash one settlement pays: from one settlement to the next.
std::int64_t settlementGain(PlayGame &g) {
    auto settled = [&] {
        const std::int64_t before = PlayGame::currency(GameCurrencyType::Cash);
        g.stepUntil(
            400, [&] { return PlayGame::currency(GameCurrencyType::Cash) != before; }, "a settlement");
        return PlayGame::currency(GameCurrencyType::Cash);
    };
    const std::int64_t first = settled();
    return settled() - first;
}

// The offers follow the player's progress: a new game slides the extra-cash slot in at once, the extra-exp
// slot only once a tenant is signed. The double-buff page's free activation doubles what a settlement pays; a
// start after the buff's time has run out pays the base again. Double intimacy, from the page's other tab,
// doubles the tenant's experience the same way.
TEST(Play, OffersFollowPlay) {
    const std::string cashSlot = "UIRoot/Normal Layer/MainPage/bg/广告/AdExtraCash/Btn";
    const std::string expSlot = "UIRoot/Normal Layer/MainPage/bg/广告/AdExtraExp/Btn";
    PlayerFolder folder("offers");
    std::int64_t base = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return slotShown(cashSlot); }, "the extra-cash slot to slide in"));
        EXPECT_FALSE(slotShown(expSlot)) << "no tenant is signed yet";
        signFirstListedTenant(g);
        // Back to the main page, whose offers then show what they wait for.
        for (int i = 0; i < 4 && (g.pageOpen(UIPageId::TenantApplicationListPage) || g.pageOpen(UIPageId::DevZoneOperatePage)); ++i) {
            g.backKey();
            g.frames(30);
        }
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return slotShown(expSlot); }, "the extra-exp slot once a tenant is signed"));

        // The buff page's ad button, tapped on the page the double-income entry opens; a due free activation
        // stores the time without a video.
        auto buffButton = [&](const std::string &tab, const std::string &button, AppLogic::DoubleBuff &buff) {
            if (!g.pageOpen(UIPageId::DoubleIncomePage)) {
                g.tap("DoubleIncomeEntry");
                ASSERT_TRUE(g.stepUntil(
                    60, [&] { return g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page"));
                g.frames(30);
            }
            if (!tab.empty()) g.tap(tab);
            const int before = buff.ActivationCount;
            g.tap(button);
            ASSERT_TRUE(g.stepUntil(
                600, [&] { return buff.ActivationCount == before + 1; }, "the buff's activation"));
        };
        // A public room's tip shows as paid without the buff, times its multiplier with it.
        auto &tipFactor = AppLogic::MessageViewServices::Get().DoubleIncomeBuffFactor;
        EXPECT_EQ(tipFactor(), 1.0);
        base = settlementGain(g);
        ASSERT_GT(base, 0);
        buffButton("", "_btnAd", *g.app().DoubleIncomeManager());
        EXPECT_EQ(g.app().DoubleIncomeManager()->BuffFactor(), 2.f);
        EXPECT_EQ(tipFactor(), 2.0);
        EXPECT_EQ(settlementGain(g), 2 * base);

        // Double intimacy adds its share to the signed tenant's experience.
        const auto tenants = g.app().TenantManager()->GetValidTenantModels();
        ASSERT_EQ(tenants.size(), 1u);
        const std::int64_t rate = tenants[0]->GetCurrentExpAddValue(100);
        ASSERT_GT(rate, 0);
        buffButton("_tabDoubleIntimacy", "_btnAdIntimacy", *g.app().DoubleIntimacyManager());
        EXPECT_EQ(tenants[0]->GetCurrentExpAddValue(100), 2 * rate);
    }
    PlayGame later(folder.path, kStart + 1000);
    ASSERT_TRUE(later.booted());
    EXPECT_FALSE(later.app().DoubleIncomeManager()->IsActive());
    EXPECT_EQ(later.app().DoubleIncomeManager()->ActivationCount, 1);
    EXPECT_EQ(settlementGain(later), base);
}

// A new game: the power room and zone 1002 built from their build pages, then a facility of zone 1001
// upgraded from its operate page; the cash falls by the shown cost and the level is in the save.
TEST(Play, ANewGameBuildsZonesAndUpgradesAFacilityByTap) {
    PlayerFolder folder("build");
    int facility = 0, level = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        buildZone(g, 1006);
        buildZone(g, 1002);
        openOperatePage(g);
        g.tap("SimObjectCell1");
        facility = g.sim().GetDevZoneModelById(1001)->FacilityModelList.at(1)->Id();
        level = g.sim().GetFacilityModelById(facility)->Level();
        const std::int64_t cost = number(PlayGame::text("TextSelectedTargetCostValue"));
        ASSERT_GT(cost, 0);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        g.tap("BtnUpgrade");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - cost);
        EXPECT_EQ(g.sim().GetFacilityModelById(facility)->Level(), level + 1);
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(again.sim().GetFacilityModelById(facility)->Level(), level + 1);
}

// An upgrade the player cannot pay: the hint toast names the missing cash and the quick cash page opens;
// buying cash there with diamonds lets the same tap complete the upgrade.
TEST(Play, AnUpgradeWithoutEnoughCashIsBoughtThroughTheQuickCashPage) {
    PlayerFolder folder("short");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    buildZone(g, 1006);
    openOperatePage(g);
    g.tap("SimObjectCell2");
    AppLogic::FacilityModel *kitchen = g.sim().GetDevZoneModelById(1001)->FacilityModelList.at(2);
    const int level = kitchen->Level();
    const std::int64_t cost = number(PlayGame::text("TextSelectedTargetCostValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    ASSERT_GT(cost, cash) << "the sample's kitchenette should cost more than a new game holds";
    g.tap("BtnUpgrade");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::QuickCashPage) && !PlayGame::text("@DescriptionText").empty(); },
        "the quick cash page and the hint toast"));
    EXPECT_EQ(PlayGame::text("@DescriptionText"), "more cash");
    EXPECT_EQ(kitchen->Level(), level);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash);

    const std::int64_t bag = number(PlayGame::text("@textCashValue"));
    const std::int64_t price = number(PlayGame::textIn("@_btnBuy", "@_txtPrice"));
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    ASSERT_GE(cash + bag, cost);
    g.tap("@_btnBuy");
    // The reward dialog shows what was bought; closing it ends the purchase, and the page closes once enough.
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage); }, "the reward dialog"));
    EXPECT_EQ(number(PlayGame::text("@AmountText")), bag);
    g.tap("@BtnClose");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::QuickCashPage); }, "the quick cash page to close once enough"));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
    const std::int64_t bought = PlayGame::currency(GameCurrencyType::Cash);
    // Settlements may pay while the page closes.
    EXPECT_GE(bought - cash, bag);
    EXPECT_LT(bought - cash, bag + 20);

    g.tap("BtnUpgrade");
    EXPECT_EQ(kitchen->Level(), level + 1);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), bought - cost);
}

// Diamonds bought through a store: the top bar's diamond button opens the quick diamond page, a card's buy
// button pays through the store and grants the card's diamonds once; the store handing the same order over
// again grants nothing, and the save keeps the one grant.
TEST(Play, DiamondsBoughtFromTheStoreAreGrantedOncePerOrder) {
    PlayerFolder folder("store");
    std::int64_t afterFirst = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        PlayStore store;
        const std::string addDiamonds = "UIRoot/Top Layer/TopInfoPage/InfoArea_right/FirstLine/ResourceBar_Diamond/addBtn";
        g.tap(addDiamonds);
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::QuickDiamondPage); }, "the quick diamond page"));
        const std::int64_t pack = number(PlayGame::textIn("card1", "@textGiftDiamondsValue"));
        const std::int64_t firstBonus = number(PlayGame::textIn("card1", "@TextDiscountDiamondsValue"));
        ASSERT_GT(pack, 0);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap("UIRoot/Popup Layer/QuickDiamondPage/MainLayer/@_goodsContainerList/card1/@_btnBuy");
        ASSERT_EQ(store.bought.size(), 1u);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + pack + firstBonus);
        afterFirst = PlayGame::currency(GameCurrencyType::Diamond);
        // The reward dialog shows the grant; closing it ends the purchase.
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return PlayGame::shown("@BtnClose"); }, "the reward dialog"));
        g.tap("@BtnClose");
        g.stepUntil(
            120, [&] { return !PlayGame::shown("@BtnClose"); }, "the reward dialog to close");

        // The store answers the next purchase with the order it delivered already.
        if (!g.pageOpen(UIPageId::QuickDiamondPage)) {
            g.tap(addDiamonds);
            ASSERT_TRUE(g.stepUntil(
                60, [&] { return g.pageOpen(UIPageId::QuickDiamondPage); }, "the quick diamond page again"));
        }
        store.repeatLastOrder = true;
        g.tap("UIRoot/Popup Layer/QuickDiamondPage/MainLayer/@_goodsContainerList/card1/@_btnBuy");
        ASSERT_EQ(store.bought.size(), 2u);
        g.frames(30);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), afterFirst);
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), afterFirst);
}

// A build page's requirement line is a way there: on a room that lacks power, a tap on the line takes the
// build page to the power room.
TEST(Play, TheBuildPagesRequirementLineTakesThePlayerToThePowerRoom) {
    PlayerFolder folder("req");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    g.tapScene("DevZone_1002");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page of room 1002"));
    EXPECT_EQ(plain(PlayGame::text("textRequirement")), "Needs: more electricity");
    g.tap("textRequirement");
    EXPECT_TRUE(g.stepUntil(
        60, [&] { return g.sim().SelectedDevZone && g.sim().SelectedDevZone->Id() == 1006; }, "the power room"));
    EXPECT_TRUE(g.pageOpen(UIPageId::DevZoneBuildPage));
    EXPECT_EQ(PlayGame::text("tmpDevZoneName"), "Power room");
}

// The power room built: its operate page's meter shows the generated power and the share used, as the top
// bar shows them.
TEST(Play, ThePowerMeterOfTheOperatePageMatchesTheTopBar) {
    PlayerFolder folder("power");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    buildZone(g, 1006);
    g.tapScene("DevZone_1006");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the power room's page"));
    // The top bar counts its numbers up to the new values.
    g.wait(2);
    const std::int64_t generated = number(PlayGame::textIn("powerGeneratedText", "Value"));
    const std::int64_t used = number(PlayGame::textIn("powerCostText", "Value"));
    ASSERT_GT(generated, 0);
    EXPECT_EQ(number(PlayGame::text("@_txtPower")), generated);
    EXPECT_EQ(number(PlayGame::text("@_txtPowerProgress")), used * 100 / generated);
}

// Shown objects named name inside the first shown card whose name plate reads tenant.
int shownInCard(const std::string &tenant, const std::string &name) {
    int count = -1;
    engine::world().forEachObject(
        [&](engine::GameObject &card) {
            if (count >= 0 || card.name != "TenantHoodBookNewItem" || !engine::ui::visible(card))
                return;
            int found = 0;
            bool named = false;
            std::function<void(engine::Transform &)> walk = [&](engine::Transform &t) {
                for (int i = 0; i < t.childCount(); ++i) {
                    auto &c = t.child(i)->gameObject();
                    if (!engine::ui::visible(c))
                        continue;
                    named = named || (c.name == "@_txtName" && engine::ui::textOf(c) == tenant);
                    found += c.name == name;
                    walk(c.transform());
                }
            };
            walk(card.transform());
            if (named)
                count = found;
        },
        false);
    return count;
}

// The handbook lists the signed tenant first with the level its stars show, and its card opens the tenant's
// detail with the experience the tenant has gained since the signing.
TEST(Play, TheHandbookListsTheSignedTenantWithItsLevelAndExperience) {
    PlayerFolder folder("book");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    Signed s = signFirstListedTenant(g);
    g.tap("BtnClose");
    g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page to close");
    auto *tenant = g.app().TenantManager()->GetTenantModelById(g.sim().GetDevZoneModelById(1001)->SignTenantId());
    ASSERT_NE(tenant, nullptr);
    g.stepUntil(
        60 * 30, [&] { return tenant->CurrentExp() > 0; }, "the tenant's first experience");
    g.tap("BtnTenantHoodBook");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook"));
    EXPECT_EQ(PlayGame::textIn("TenantHoodBookNewItem", "@_txtName"), s.name);
    EXPECT_EQ(shownInCard(s.name, "Current"), tenant->CurrentLevel());
    EXPECT_EQ(shownInCard(s.name, "Max"), tenant->MaxLevel);
    g.tap("@m_btnShowTenantDetail");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantDetailPage); }, "the tenant's detail"));
    const std::string shown = PlayGame::text("TextProgressText");
    EXPECT_EQ(shown, tenant->GetCurrentExpPerfect());
    EXPECT_NE(shown, "0.0%") << "the experience since the signing shows";
}

// The cash of level 101 in the save on the device, as the next start reads it; -1 while none reads.
std::int64_t savedCash(const std::filesystem::path &folder) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::PosixFileSystem().readAll(folder / "Save" / "SaveData.sav");
    } catch (const engine::FileSystemError &) {
        return -1;
    }
    auto record = Nerith::Framework::RecordHelper::DeserializeGameRecord(bytes);
    const auto &levels = record ? record->AccountSystemRecord.SimLevelCurrencyRecord : std::nullopt;
    const auto *level = levels ? levels->find(101) : nullptr;
    const auto *cash = level && level->Int64CurrencyRecord
                           ? level->Int64CurrencyRecord->find(static_cast<int>(GameCurrencyType::Cash))
                           : nullptr;
    return cash ? *cash : -1;
}

// Whether the hint toast shows the text.
bool toastShows(const std::string &text) {
    return PlayGame::textIn("HintToast", "@DescriptionText") == text;
}

// The device fills up while the player builds: the player is told once that progress is not being saved, the
// save on the device stays whole, and once space returns the build lands in the save the next start reads.
TEST(Play, AFullDeviceTellsThePlayerOnceAndTheBuildIsSavedWhenSpaceReturns) {
    PlayerFolder folder("full");
    std::filesystem::create_directories(folder.path);
    if (::mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    struct Unmount {
        std::filesystem::path dir;
        ~Unmount() { ::umount2(dir.c_str(), MNT_DETACH); }
    } unmount{folder.path};
    const std::string told = "storage full: progress is not being saved";
    std::int64_t before = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return savedCash(folder.path) == PlayGame::currency(GameCurrencyType::Cash); }, "a save"));
        before = savedCash(folder.path);
        // Fill the device to its last byte: blocks, then single bytes.
        const std::vector<std::uint8_t> block(4096, 7);
        for (auto [name, size] : {std::pair{"filler", block.size()}, std::pair{"filler2", std::size_t{1}}}) {
            std::FILE *filler = std::fopen((folder.path / name).c_str(), "wb");
            ASSERT_NE(filler, nullptr);
            while (std::fwrite(block.data(), 1, size, filler) == size && std::fflush(filler) == 0) {
            }
            std::fclose(filler);
        }
        g.tapScene("DevZone_1006");
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the power room's build page"));
        g.tap("btnBuild");
        ASSERT_LT(PlayGame::currency(GameCurrencyType::Cash), before);
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return toastShows(told); }, "the storage full toast"));
        g.tap("btnClose");
        // Shown once a run, however long the device stays full and the game keeps trying.
        int shownAgain = 0;
        bool showing = true;
        for (int i = 0; i < 60 * 30; ++i) {
            g.frames(1);
            const bool now = toastShows(told);
            shownAgain += now && !showing;
            showing = now;
        }
        EXPECT_EQ(shownAgain, 0);
        ASSERT_TRUE(g.sim().GetDevZoneModelById(1006)->IsBuilt());
        EXPECT_EQ(savedCash(folder.path), before) << "the save on the device stays whole";
        std::filesystem::remove(folder.path / "filler");
        std::filesystem::remove(folder.path / "filler2");
        EXPECT_TRUE(g.stepUntil(
            60 * 15, [&] { return savedCash(folder.path) != before; }, "the save to land"));
        EXPECT_FALSE(std::filesystem::exists(folder.path / "Save" / "temp"));
    }
    PlayGame again(folder.path, kStart + 600);
    ASSERT_TRUE(again.booted());
    EXPECT_TRUE(again.sim().GetDevZoneModelById(1006)->IsBuilt());
}

} // namespace
