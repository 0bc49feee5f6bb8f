// The shop's extra-cash and free-diamond buttons over their controllers' states and the ad's state.
#include "game/shop/ShopAdButtons.h"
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

struct Parts {
    engine::GameObject *root, *icon, *loading;
    engine::Text *hint, *free;
    engine::Button *button;
    engine::ToneEffect *grey;
};

template <class B> Parts make(B *&out, bool cash) {
    auto *root = engine::world().createObject("Offer", nullptr);
    auto child = [&](const char *name) -> engine::GameObject * {
        return engine::world().createObject(name, &root->transform());
    };
    engine::GameObject *hint = child("Hint"), *free = child("Free");
    Parts p{root, child("Icon"), child("Loading"), hint->template addComponent<engine::Text>(),
            free->template addComponent<engine::Text>(), root->template addComponent<engine::Button>(),
            root->template addComponent<engine::ToneEffect>()};
    out = root->template addComponent<B>();
    out->btnClick = p.button;
    out->imgAdIcon = p.icon;
    out->rectLoadingStyle = p.loading;
    out->textFree = p.free;
    out->greyScaleEffect = p.grey;
    if constexpr (std::is_same_v<B, AppLogic::AdEventBtnShopExtraCash>) out->textHint = p.hint;
    else out->cdLeftText = p.hint;
    (void)cash;
    return p;
}

class ShopWidgets : public ::testing::Test {
protected:
    engine::Harness h;
    int cashState = 200, diamondState = 200, uses = 0;
    void SetUp() override {
        auto &hooks = AppLogic::ShopPageHooks::Installed();
        hooks.ExtraCashState = [this] { return cashState; };
        hooks.FreeDiamondState = [this] { return diamondState; };
        hooks.ExtraCashUsesToday = [this] { return uses; };
        hooks.ExtraCashMaxUses = [] { return 3; };
        hooks.ExtraCashCdSecondsLeft = [] { return 90.0; };
    }
    void TearDown() override { AppLogic::ShopPageHooks::Installed() = {}; }
};

TEST_F(ShopWidgets, TheExtraCashButtonShowsUsesLeftTheAdsStateTheCoolDownAndTheRunOut) {
    AppLogic::AdEventBtnShopExtraCash *b = nullptr;
    const Parts p = make(b, true);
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
    h.step();
    EXPECT_STREQ(b->Style(), "cooling");
    EXPECT_EQ(p.hint->text, AppLogic::FormatUtility::FormatTimeLocalize(90.0, "0"));
}

TEST_F(ShopWidgets, TheFreeDiamondButtonIsPressableUntilTakenThenCountsToTheNextDay) {
    AppLogic::AdEventBtnShopExtraDiamond *b = nullptr;
    const Parts p = make(b, false);
    int taken = 0;
    AppLogic::ShopPageHooks::Installed().TriggerFreeDiamond = [&] { return ++taken, diamondState = 300, true; };
    b->CurrentAdEventState = AdEventState::Ready;
    b->UpdateBtnStyle();
    EXPECT_TRUE(p.button->interactable());
    EXPECT_TRUE(p.free->gameObject().activeSelf());
    EXPECT_FALSE(b->InCd());
    b->OnBtnClick();
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(b->InCd());
    EXPECT_FALSE(p.button->interactable());
    EXPECT_TRUE(p.grey->greyScale());
    h.step();
    EXPECT_FALSE(p.hint->text.empty()) << "the time to the next day";
}

} // namespace
