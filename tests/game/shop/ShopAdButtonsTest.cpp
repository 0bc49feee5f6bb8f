// The shop's extra-cash and free-diamond buttons over their controllers' states and the ad's state.
#include "game/shop/ShopAdButtons.h"
#include "game/shop/PetCommonGachaItem.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/format/FormatUtility.h"
#include "game/shop/ShopPage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <gtest/gtest.h>

namespace {

using AppLogic::AdEventState;
using AppLogic::ShopOfferState;

// Handles to the pieces of one hand-built offer, kept beside the widget so that a test can read
// back what the widget wrote into them.
struct Parts {
    engine::GameObject *root, *icon, *loading;
    engine::Text *hint, *free;
    engine::Button *button;
    engine::ToneEffect *grey;
};

// Builds the objects and hands them to the widget's public fields, then returns the same pointers
// to the test. B is deduced from the pointer passed as out, so the caller picks the widget by
// declaring a variable of its type; out points at the new component on return.
template <class B> Parts make(B *&out, bool cash) {
    auto *root = engine::world().createObject("Offer", nullptr);
    auto child = [&](const char *name) -> engine::GameObject * {
        return engine::world().createObject(name, &root->transform());
    };
    engine::GameObject *hint = child("Hint"), *free = child("Free");
    // The braces fill Parts in declaration order. The icon and loading pointers share a type, as
    // do the two texts, so swapping either pair in one place alone would still compile and make
    // the checks read the wrong object.
    Parts p{root, child("Icon"), child("Loading"), hint->template addComponent<engine::Text>(),
            free->template addComponent<engine::Text>(), root->template addComponent<engine::Button>(),
            root->template addComponent<engine::ToneEffect>()};
    out = root->template addComponent<B>();
    out->btnClick = p.button;
    out->imgAdIcon = p.icon;
    out->rectLoadingStyle = p.loading;
    out->textFree = p.free;
    out->greyScaleEffect = p.grey;
    // The two widgets name their hint text differently. With if constexpr the branch not taken is
    // not instantiated, so each widget needs only its own field; a plain if would not compile for
    // either.
    if constexpr (std::is_same_v<B, AppLogic::AdEventBtnShopExtraCash>) out->textHint = p.hint;
    else out->cdLeftText = p.hint;
    (void)cash;
    return p;
}

// The hooks read the three integers through this at the moment they are called, so a test moves a
// controller to another state by assigning a member, with no hook to install again.
class ShopWidgets : public ::testing::Test {
protected:
    engine::Harness h;
    // Both controllers start at 200, the state in which the tests below find a button that can be
    // pressed. In the extra-cash table 300 gives the cooling style and 100 the run-out one.
    int cashState = 200, diamondState = 200, uses = 0;
    void SetUp() override {
        // Installed returns a reference to one shared set of hooks, which is why it is taken by
        // reference here: filling a copy would leave the widgets without these states.
        auto &hooks = AppLogic::ShopPageHooks::Installed();
        hooks.ExtraCashState = [this] { return cashState; };
        hooks.FreeDiamondState = [this] { return diamondState; };
        hooks.ExtraCashUsesToday = [this] { return uses; };
        hooks.ExtraCashMaxUses = [] { return 3; };
        hooks.ExtraCashCdSecondsLeft = [] { return 90.0; };
    }
    // The lambdas hold the fixture's address, and some tests add lambdas over their own locals.
    // Clearing the whole set keeps a later test from calling into objects that no longer exist.
    void TearDown() override { AppLogic::ShopPageHooks::Installed() = {}; }
};

TEST_F(ShopWidgets, TheExtraCashButtonShowsUsesLeftTheAdsStateTheCoolDownAndTheRunOut) {
    AppLogic::AdEventBtnShopExtraCash *b = nullptr;
    const Parts p = make(b, true);
    // The hint is uses left over the maximum: with 1 used of 3 it reads 3 - 1 = 2, so "2/3". A
    // null hint skips the text check for the cooling row, whose text is a countdown and is checked
    // after the loop.
    struct Case {
        int state, used;
        AdEventState ad;
        const char *style;
        bool press, grey, loading;
        const char *hint;
    } cases[] = {
        {200, 1, AdEventState::Ready, "ready", true, false, false, "2/3"},
        {200, 1, AdEventState::SDKLoading, "loading", false, false, true, "2/3"},
        {200, 1, AdEventState::NoAds, "no ads", true, false, false, "2/3"},
        {200, 3, AdEventState::Ready, "run out", false, true, false, "0/3"},  // every use of today spent
        {300, 1, AdEventState::Ready, "cooling", false, true, false, nullptr},
        {100, 0, AdEventState::Ready, "run out", false, true, false, "3/3"},
    };
    // One widget goes through all the rows, so each row also proves that the one before is undone:
    // the loading mark that SDKLoading turns on has to be off again for NoAds, which can be
    // pressed.
    for (const auto &c : cases) {
        cashState = c.state;
        uses = c.used;
        b->CurrentAdEventState = c.ad;
        b->UpdateBtnStyle();
        EXPECT_STREQ(b->Style(), c.style) << c.state << " " << c.used;
        EXPECT_EQ(p.button->interactable(), c.press) << c.style;
        EXPECT_EQ(p.grey->greyScale(), c.grey) << c.style;
        EXPECT_EQ(p.loading->activeSelf(), c.loading) << c.style;
        if (c.hint) EXPECT_EQ(p.hint->text, c.hint) << c.style;
    }
    // Cooling, the hint counts down each frame; the button follows the controller by itself.
    cashState = 300;
    // The last row left the button at "run out". Only the controller's state has changed since,
    // and UpdateBtnStyle is not called, so a single frame has to bring the new style.
    h.step();
    EXPECT_STREQ(b->Style(), "cooling");
    // The expected text comes from the same formatter, fed the 90 seconds the hook reports, so the
    // test does not depend on the wording of the countdown.
    EXPECT_EQ(p.hint->text, AppLogic::FormatUtility::FormatTimeLocalize(90.0, "0"));
}

TEST_F(ShopWidgets, TheFreeDiamondButtonIsPressableUntilTakenThenCountsToTheNextDay) {
    AppLogic::AdEventBtnShopExtraDiamond *b = nullptr;
    const Parts p = make(b, false);
    int taken = 0;
    // The comma expression counts the call, moves the controller to 300 and yields its last
    // operand, true. The state therefore changes inside the click, before OnBtnClick returns.
    AppLogic::ShopPageHooks::Installed().TriggerFreeDiamond = [&] { return ++taken, diamondState = 300, true; };
    b->CurrentAdEventState = AdEventState::Ready;
    b->UpdateBtnStyle();
    EXPECT_TRUE(p.button->interactable());
    EXPECT_TRUE(p.free->gameObject().activeSelf());
    EXPECT_FALSE(b->InCd());
    // No frame runs between the click and the checks after it, so the click handler itself has to
    // restyle the button.
    b->OnBtnClick();
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(b->InCd());
    EXPECT_FALSE(p.button->interactable());
    EXPECT_TRUE(p.grey->greyScale());
    h.step();
    EXPECT_FALSE(p.hint->text.empty()) << "the time to the next day";
}

// A pod box with both buttons' costs and bars (full width 200) and the ten-draw discount, over what the player holds.
TEST_F(ShopWidgets, APodBoxShowsWhatTheDrawsCostHowMuchIsAffordableAndTheTenDrawDiscount) {
    using AppLogic::PetCommonGachaItem;
    // The buttons play their click.
    if (!Nerith::Framework::GameAssetHelper::IsInit()) Nerith::Framework::GameAssetHelper::Init();
    auto *root = engine::world().createObject("Pod", nullptr);
    // These have to be UI objects: the static_casts below take their transforms as RectTransform
    // without any check at run time.
    auto child = [&](const char *name) { return engine::world().createUiObject(name, &root->transform()); };
    auto *oneText = child("OneCost")->addComponent<engine::Text>();
    auto *tenText = child("TenCost")->addComponent<engine::Text>();
    auto *discountText = child("Discount")->addComponent<engine::Text>();
    auto *oneBar = static_cast<engine::RectTransform *>(&child("OneBar")->transform());
    auto *tenBar = static_cast<engine::RectTransform *>(&child("TenBar")->transform());
    oneBar->sizeDelta = tenBar->sizeDelta = {200, 20};
    auto *label = child("Label"), *freeLabel = child("Free"), *badge = child("Badge");
    // The component goes on last so it takes the bar's full size when it wakes.
    auto *one = child("OneBtn")->addComponent<engine::Button>();
    auto *ten = child("TenBtn")->addComponent<engine::Button>();
    PetCommonGachaItem *pod = nullptr;
    {
        auto *holder = engine::world().createUiObject("Item", &root->transform());
        // The holder stays inactive while the fields are filled, so the component wakes at
        // setActive(true) with its texts, bars and buttons in place. On an active holder it would
        // wake before they were set.
        holder->setActive(false);
        pod = holder->addComponent<PetCommonGachaItem>();
        pod->_oneGachaCostText = oneText;
        pod->_tenGachaCostText = tenText;
        pod->_tenGachaDiscountText = discountText;
        pod->_tenGachaDiscountObj = badge;
        pod->_oneGachaProgressRectTransform = oneBar;
        pod->_tenGachaProgressRectTransform = tenBar;
        pod->_oneGachaBtnText = label;
        pod->_oneGachaBtnFreeText = freeLabel;
        pod->_oneGachaBtn = one;
        pod->_tenGachaBtn = ten;
        holder->setActive(true);
    }
    // The hooks capture these locals by reference, so each table row and each guide pass only has
    // to assign them before asking the pod to update.
    std::int64_t held = 0;
    bool petGuide = false;
    std::vector<std::string> draws;
    auto &hooks = AppLogic::ShopPageHooks::Installed();
    hooks.HeldCurrency = [&](cfg::Hearthold::GameCurrencyType) { return held; };
    hooks.IsGuideRunning = [&](const std::string &id) { return petGuide && id == "宠物引导"; };
    // Each draw is noted as kind, count and charge: a free single draw of kind 1 becomes "1 one
    // free".
    hooks.PetGacha = [&](int kind, bool tenDraws, bool free) {
        draws.push_back(std::to_string(kind) + (tenDraws ? " ten" : " one") + (free ? " free" : ""));
        return 0;
    };
    // A cost turns red only when less is held than it asks: 40 against 100 is red, 100 against 100
    // is plain. A bar is 200 * held / cost, stopped at 200, so 40 of 100 gives 80 and 1000 of 100
    // still gives 200. The discount compares the ten-draw price with ten single draws and drops
    // the fraction: 250 against 300 saves 16.67%, shown as "16%".
    struct Case {
        // Here tenth is the price of all ten draws together, not of one of them.
        std::int32_t once, tenth;
        std::int64_t held;
        std::string oneText, tenText;
        float oneBar, tenBar;
        const char *discount; // null: no badge
    } cases[] = {
        {100, 900, 40, "<color=#E8463A>100</color>", "<color=#E8463A>900</color>", 80, 200 * 40 / 900.f, "10%"},
        {100, 900, 100, "100", "<color=#E8463A>900</color>", 200, 200 * 100 / 900.f, "10%"},
        {100, 1000, 1000, "100", "1000", 200, 200, nullptr},
        {30, 250, 0, "<color=#E8463A>30</color>", "<color=#E8463A>250</color>", 0, 0, "16%"},
    };
    for (const auto &c : cases) {
        held = c.held;
        // The width has to be worked out from the full size taken at waking, not from the current
        // one: the first row shrinks the one-draw bar to 80 and the second needs 200 again.
        pod->SetData({1, cfg::Hearthold::GameCurrencyType::Diamond, c.once, c.tenth});
        EXPECT_EQ(oneText->text, c.oneText) << c.once << " " << c.held;
        EXPECT_EQ(tenText->text, c.tenText) << c.tenth << " " << c.held;
        EXPECT_FLOAT_EQ(oneBar->sizeDelta.x, c.oneBar) << c.held;
        EXPECT_FLOAT_EQ(tenBar->sizeDelta.x, c.tenBar) << c.held;
        EXPECT_FLOAT_EQ(oneBar->sizeDelta.y, 20);
        EXPECT_EQ(badge->activeSelf(), c.discount != nullptr) << c.tenth;
        if (c.discount) EXPECT_EQ(discountText->text, c.discount);
    }
    // Only the pet guide makes the one draw free; the ten draws still charge.
    for (bool guide : {false, true}) {
        petGuide = guide;
        pod->UpdateUI();
        EXPECT_EQ(freeLabel->activeSelf(), guide);
        EXPECT_EQ(label->activeSelf(), !guide);
        // The clicks go through the buttons' own events, so the pod's wiring is tested as well as
        // its choice of draw.
        one->onClick.invoke();
        ten->onClick.invoke();
    }
    EXPECT_EQ(draws, (std::vector<std::string>{"1 one", "1 ten", "1 one free", "1 ten"}));
    // Another guide gives no free draw.
    petGuide = false;
    // This hook answers true for every id but the pet guide's, so a pod that asked about a
    // different guide would wrongly show the free label.
    hooks.IsGuideRunning = [](const std::string &id) { return id != "宠物引导"; };
    pod->UpdateUI();
    EXPECT_FALSE(freeLabel->activeSelf());
}

} // namespace
