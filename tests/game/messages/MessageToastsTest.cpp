// The toast views, the pet-coin panel and the bullet bars: the sample toast pages, and a toast built with
// real clips for the enter, stay and exit timing.
#include "SamplePageFixture.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GameMessageUIConfig.h"
#include "game/messages/MessageViewServices.h"
#include "game/messages/ToastViews.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::AnimationClipInfo;
using Nerith::Framework::SimpleAnimation;
using Nerith::LightWeightUI::UIPageId;
using pagetest::SamplePages;
namespace UiUtility = Nerith::Framework::UiUtility;

// Builds a clip with one linear curve that takes the CanvasGroup alpha from 0 to 1 over the given
// seconds. The caller owns the clip; AnimationClipInfo is given the bare pointer, so the
// unique_ptr has to stay alive while the toast is animated.
std::unique_ptr<engine::AnimationClip> fadeClip(float length) {
    auto c = std::make_unique<engine::AnimationClip>();
    c->length = length;
    c->curves.push_back({"", "CanvasGroup", "alpha", engine::Curve::linear(0, 0, length, 1)});
    return c;
}

// A stub zone with fixed answers apart from its name. The income has a fraction so that rounding
// shows: with the buff of 2.0 it becomes 201.4 and the tip must carry 201.
struct Zone final : ITipSettlementZone {
    std::string name;
    bool IsRoomType() const override { return true; }
    std::string IncomeDescriptionIdt() const override { return "Tip_Room_Income"; }
    double TotalIncomeWithBuff() const override { return 100.7; }
    std::string NameIdt() const override { return name; }
    std::string TenantTalentName() const override { return "Tenant_Name"; }
};

// The message manager, the tip queue, the view services and the config instance are all reached
// through statics, so the fixture clears them on both sides of a test. The hooks it installs
// capture this, and the config pointer refers to a member.
struct MessageToasts : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    GameMessageUIConfig config;
    // Owns the sprites handed out by Sprite(), keyed by address, so they live as long as the
    // fixture.
    std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;
    // What GetCurrency answers for every currency type. The hook reads it at the moment of the
    // call, so a test can change it after construction.
    std::int64_t balance = 0;

    MessageToasts() {
        GameMessageManager::ResetForTests();
        BulletBarController::TipMessages().clear();
        GameMessageUIConfig::SetInstanceForTests(&config);
        auto &s = MessageViewServices::Get();
        // Drops whatever hooks were set before, so the ones assigned below are the ones in force.
        s = {};
        s.FindSprite = [this](const std::string &address) { return Sprite(address); };
        // Turns type and icon kind into a sprite address, such as "NormalPetCoin/0" for kind 0,
        // which a test can then look up with Sprite().
        s.CurrencySprite = [this](GameCurrencyType t, CurrencyIconKind k) {
            return Sprite(std::string(cfg::Hearthold::EnumName(t)) + "/" + std::to_string(int(k)));
        };
        s.GetCurrency = [this](GameCurrencyType) { return balance; };
        s.PetCoinsPerDraw = [](GameCurrencyType) { return 10; };
        // Two different factors, so a test can tell which one was applied: room tips are
        // multiplied by 2.0, cash tips by 1.5.
        s.IncomeBuffValue = [] { return 2.0; };
        s.DoubleIncomeBuffFactor = [] { return 1.5; };
    }
    // This body runs before the members are destroyed, so the hooks and the config pointer are
    // gone before the sprites, the balance and the config they refer to.
    ~MessageToasts() override {
        GameMessageManager::ResetForTests();
        BulletBarController::TipMessages().clear();
        MessageViewServices::Get() = {};
        GameMessageUIConfig::SetInstanceForTests(nullptr);
    }
    // Makes a sprite the first time an address is asked for and returns the same pointer from then
    // on. Tests rely on this to compare sprites by identity.
    engine::Sprite *Sprite(const std::string &address) {
        auto &slot = sprites[address];
        if (!slot)
            slot = std::make_unique<engine::Sprite>();
        return slot.get();
    }
    // Opens both toast pages from their templates, as the service does at start-up.
    void OpenToastPages() {
        GameMessageManager::Init();
        // ASSERT needs a void function and on failure returns from this helper, not from the test
        // that called it.
        ASSERT_TRUE(pages.IsOpen(UIPageId::HintToastPage));
        ASSERT_TRUE(pages.IsOpen(UIPageId::AccomplishedToastPage));
    }
    // Needs the hint toast page to be open already, as it reads the controller under that page.
    // The pointers are borrowed: the controller keeps the bars.
    std::vector<BulletBar *> Bars() {
        auto *controller =
            pages.ui->GetPage(UIPageId::HintToastPage)->gameObject().getComponentInChildren<BulletBarController>(true);
        std::vector<BulletBar *> out;
        for (auto &bar : controller->BulletBars_Tips)
            out.push_back(bar.get());
        return out;
    }
    // Each bar that is not available adds 1, because the negated bool converts to 0 or 1.
    static int Busy(const std::vector<BulletBar *> &bars) {
        int n = 0;
        for (auto *bar : bars)
            n += !bar->IsAvaliable();
        return n;
    }
    static IHintToastView::Info Hint(std::string text, std::string icon = "") {
        IHintToastView::Info info;
        info.Description = std::move(text);
        info.IconPath = std::move(icon);
        return info;
    }
};

// Follows two toasts through one view with the time scale at 0. The first is still up after 0.99 s
// and has begun to leave by 1.01 s; the second has to wait for the 0.2 s exit clip and for a Tick.
TEST_F(MessageToasts, AHintToastStaysJustOverItsDisplayTimeOfUnscaledTimeAlsoWhilePaused) {
    auto enter = fadeClip(0.2f), exit = fadeClip(0.2f);
    auto *go = engine::world().createUiObject("HintToast");
    // The object stays inactive until the canvas group, the clips, the mask child and the toast
    // are all in place. Once it is switched on, the toast is expected to have registered itself
    // with the manager and hidden itself.
    go->setActive(false);
    go->addComponent<engine::CanvasGroup>();
    auto *anim = go->addComponent<SimpleAnimation>();
    anim->Clips = {AnimationClipInfo{GameMessageUi::kEnterClip, enter.get(), 0, {}},
                   AnimationClipInfo{GameMessageUi::kExitClip, exit.get(), 0, {}}};
    auto *mask = engine::world().createUiObject("@Mask");
    mask->transform().setParent(&go->transform(), false);
    auto *toast = go->addComponent<HintToast>();
    go->setActive(true);
    ASSERT_EQ(GameMessageManager::HintToast(), toast);
    EXPECT_FALSE(go->activeSelf()); // hidden until a toast comes

    engine::time().timeScale = 0;
    // The first toast enters at once, without a Tick, since the view is free. The second finds it
    // busy and is queued.
    GameMessageManager::AddHintToast(Hint("first"));
    GameMessageManager::AddHintToast(Hint("second", "icon"));
    EXPECT_TRUE(toast->IsEnter());
    EXPECT_TRUE(mask->activeSelf());
    h.stepFor(0.99, 0.01);
    EXPECT_TRUE(toast->IsEnter());
    // Two more steps of 0.01 pass the one-second mark: 0.99 + 0.02 = 1.01.
    h.step(2, 0.01);
    EXPECT_FALSE(toast->IsEnter());
    EXPECT_TRUE(toast->IsPlayAnim()); // the exit clip plays: the next toast waits
    GameMessageManager::Tick();
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);
    EXPECT_TRUE(go->activeSelf());

    // Longer than the 0.2 s exit clip, so both the toast and its mask must be off afterwards.
    h.stepFor(0.25, 0.01);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(mask->activeSelf());
    // The freed view stays hidden until this Tick hands it the waiting toast.
    GameMessageManager::Tick();
    EXPECT_EQ(toast->CurrentInfo()->Description, "second");
    EXPECT_TRUE(toast->IsEnter());
    // The time scale belongs to the engine and not to the fixture, so it is put back by hand.
    engine::time().timeScale = 1;
}

TEST_F(MessageToasts, TheSampleHintToastShowsItsTextAndItsIconAgainAfterOneWithout) {
    OpenToastPages();
    auto *toast = dynamic_cast<HintToast *>(GameMessageManager::HintToast());
    ASSERT_NE(toast, nullptr);
    auto *clips = toast->gameObject().getComponent<SimpleAnimation>();
    ASSERT_NE(clips, nullptr);
    // The template's clips must be found under exactly these names, which mean enter and exit.
    EXPECT_NE(clips->GetClipInfo("进入"), nullptr);
    EXPECT_NE(clips->GetClipInfo("退出"), nullptr);

    toast->SetData(Hint("plain", "A/with.png"));
    // The toast without an icon comes between two with one: it must hide the image object, and the
    // next SetData must switch it on again as well as change its sprite.
    toast->SetData(Hint("no icon"));
    EXPECT_FALSE(toast->PropertyIcon()->gameObject().activeSelf());
    EXPECT_EQ(toast->DescriptionText()->text, "no icon");
    toast->SetData(Hint("icon again", "B/icon.png"));
    EXPECT_TRUE(toast->PropertyIcon()->gameObject().activeSelf());
    EXPECT_EQ(toast->PropertyIcon()->sprite.get(), Sprite("B/icon.png"));

    // With both a key and a plain description set, the text of the key wins.
    IHintToastView::Info keyed;
    keyed.DescriptionIdt = "Common_Guest_Info_NoGuest";
    keyed.Description = "not shown";
    toast->SetData(keyed);
    EXPECT_EQ(toast->DescriptionText()->text, UiUtility::GetText("Common_Guest_Info_NoGuest"));
}

TEST_F(MessageToasts, AnAccomplishedToastShowsKeysOrTheFunctionsTextAtItsHeight) {
    OpenToastPages();
    auto *toast = dynamic_cast<AccomplishedToast *>(GameMessageManager::AccomplishedToast());
    ASSERT_NE(toast, nullptr);
    IAccomplishedToastView::Info info;
    info.Title = "Done";
    info.Description = "carried, not shown";
    info.Func = [] { return std::string("from the function"); };
    // With true as the second argument the toast sits at -500; the toast added through the manager
    // further down sits at -290.
    toast->SetData(info, true);
    EXPECT_EQ(toast->TitleText()->text, "Done");
    EXPECT_EQ(toast->DescriptionText()->text, "from the function");
    EXPECT_FLOAT_EQ(toast->gameObject().rectTransform()->anchoredPosition.y, -500);
    // The same info is used again with its old Title and Description. The title key now wins over
    // "Done", and without a function the description is blank, although Description is still
    // filled.
    info.Func = nullptr;
    info.TitleIdt = "General_Tips";
    GameMessageManager::AddAccomplishedToast(info);
    EXPECT_EQ(toast->TitleText()->text, UiUtility::GetText("General_Tips"));
    EXPECT_EQ(toast->DescriptionText()->text, "");
    // The template's height: just below the top bar.
    EXPECT_FLOAT_EQ(toast->gameObject().rectTransform()->anchoredPosition.y, -290);
    EXPECT_TRUE(toast->IsEnter());
}

TEST_F(MessageToasts, PetCoinsCountUpFromTheBalanceBeforeTheGainInTenthsOfASecond) {
    OpenToastPages();
    auto *panel =
        pages.ui->GetPage(UIPageId::HintToastPage)->gameObject().getComponentInChildren<GetPetCoinToast>(true);
    ASSERT_NE(panel, nullptr);
    // Read before any coins are shown, because the panel resizes this rect to show progress; later
    // widths are checked as shares of it.
    const float full = panel->ProgressRect()->sizeDelta.x;
    ASSERT_GT(full, 0);
    EXPECT_EQ(panel->Group()->alpha, 0);

    // The balance already includes the gain: 10 held after gaining 3 means the count starts at 10
    // - 3 = 7, out of 10 coins per draw.
    balance = 10;
    GameMessageManager::ShowPetCoinGet(GameCurrencyType::NormalPetCoin, nullptr, 3);
    EXPECT_EQ(panel->NumText()->text, "7/10");
    EXPECT_FLOAT_EQ(panel->ProgressRect()->sizeDelta.x, 0.7f * full);
    auto shown = [&](const char *path) { return panel->transform().find(path)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown("@_normalBoxImage"));
    EXPECT_FALSE(shown("@_advaneBoxImage"));
    EXPECT_EQ(panel->transform().find("@_coinImage")->gameObject().getComponent<engine::Image>()->sprite.get(),
              Sprite("NormalPetCoin/0"));

    // Each new text, with the time it appeared.
    std::vector<std::pair<std::string, double>> texts;
    const double start = engine::time().realtimeSinceStartup();
    // 250 steps of 0.01 cover 2.5 s, enough for the count and the fade out. Sampling after each
    // step fixes a change to about one step, well within the 0.03 allowed.
    for (int i = 0; i < 250; ++i) {
        h.step(1, 0.01);
        if (texts.empty() || texts.back().first != panel->NumText()->text)
            texts.emplace_back(panel->NumText()->text, engine::time().realtimeSinceStartup() - start);
    }
    // The four texts are 7, 8, 9 and 10 out of 10. The check stops the test if there are fewer,
    // since the lines below index up to 3. The first change comes after about 1.1 s and the next
    // two follow 0.1 s apart.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].first, "8/10");
    EXPECT_EQ(texts[3].first, "10/10");
    EXPECT_NEAR(texts[1].second, 1.1, 0.03);
    EXPECT_NEAR(texts[3].second - texts[1].second, 0.2, 0.03);
    EXPECT_FLOAT_EQ(panel->ProgressRect()->sizeDelta.x, full);
    EXPECT_FLOAT_EQ(panel->Group()->alpha, 0); // faded in and out again
}

TEST_F(MessageToasts, SixRoomTipsFillFiveBarsAndTheSixthWaitsForTheNextTip) {
    OpenToastPages();
    auto bars = Bars();
    ASSERT_EQ(bars.size(), 5u);
    // Sized once before the loop, so the addresses put into the events stay valid while the tips
    // are shown or queued.
    std::vector<Zone> zones(7);
    for (int i = 0; i < 6; ++i) {
        zones[std::size_t(i)].name = "Zone_" + std::to_string(i);
        RoomTypeTipSettlementEvent e;
        e.DevZoneModel = &zones[std::size_t(i)];
        Nerith::Framework::EventBus::Global().Publish(e);
    }
    EXPECT_EQ(Busy(bars), 5);
    EXPECT_EQ(BulletBarController::TipMessages().size(), 1u);
    EXPECT_EQ(bars[0]->Tip()->Arg1Idt, "Zone_0");
    EXPECT_EQ(bars[0]->Tip()->Value, 201); // floor(2 × 100.7)
    EXPECT_EQ(bars[0]->DescriptionText()->text,
              UiUtility::GetText("Tip_Room_Income", UiUtility::GetText("Zone_0"), UiUtility::GetText("Tenant_Name")));

    h.stepFor(0.6, 0.05);
    EXPECT_NEAR(bars[0]->AnimationRoot()->anchoredPosition.x, 0, 0.01); // slid in
    // 0.6 + 2.4 makes 3.0 s since the tips arrived, by which time all five bars are free again.
    h.stepFor(2.4, 0.05); // two seconds shown, half a second out
    EXPECT_EQ(Busy(bars), 0);
    // A free bar does not fetch the waiting tip by itself; it is still queued here.
    EXPECT_EQ(BulletBarController::TipMessages().size(), 1u);

    NonRoomTypeTipSettlementEvent cash;
    cash.TipSettlementValue = 11;
    // This new tip sets the queue moving. The older one goes first, so Zone_5 takes bar 0 and the
    // cash tip bar 1.
    Nerith::Framework::EventBus::Global().Publish(cash);
    EXPECT_EQ(Busy(bars), 2);
    EXPECT_EQ(bars[0]->Tip()->Arg1Idt, "Zone_5");
    EXPECT_EQ(bars[1]->Tip()->Value, 16); // floor(1.5 × 11)
    EXPECT_EQ(bars[1]->DescriptionText()->text, UiUtility::GetText("Common_Tips_Cash_Public"));
}

// The limit counts, not the number of bars on the page: of five tips three are shown and two wait,
// although two bars are free.
TEST_F(MessageToasts, ABarLimitOfThreeUsesOnlyTheFirstThreeBars) {
    config.MaxBulletBarCount = 3;
    OpenToastPages();
    auto bars = Bars();
    for (int i = 0; i < 5; ++i) {
        NonRoomTypeTipSettlementEvent cash;
        // The values start at 0, and that tip counts too: three shown and two waiting add up to
        // all five.
        cash.TipSettlementValue = i;
        Nerith::Framework::EventBus::Global().Publish(cash);
    }
    EXPECT_EQ(Busy(bars), 3);
    EXPECT_TRUE(bars[3]->IsAvaliable());
    EXPECT_TRUE(bars[4]->IsAvaliable());
    EXPECT_EQ(BulletBarController::TipMessages().size(), 2u);
}

} // namespace
