// The phone frame on recording services: which pages Home, Close and Back shut and how, the open-pages list,
// the zoom origin, the background and the clock.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/phone/PhoneUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppLogic::PhoneUI;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

// Sounds and closes share one log, so a single comparison checks their order too. A close without
// animation or clip name still ends in a space, as in "close TenantDetailPage ", and expected
// strings must keep it.
struct Recorder final : AppLogic::PhoneFrameServices {
    std::vector<std::string> log;
    int hour = 7, minute = 5;
    // Null until a test sets it, which is how a page finds no icon to grow from.
    engine::Transform *button = nullptr;
    void ClosePage(UIPageId page, bool anim, const std::string &name) override {
        log.push_back("close " + std::string(Nerith::LightWeightUI::UIPageIdName(page)) + (anim ? " anim " : " ") +
                      name);
    }
    void PlaySound(AudioClipName n) override {
        // Every clip other than the open one is logged as the close sound.
        log.push_back(n == AudioClipName::sfx_ui_phone_app_open ? "open sound" : "close sound");
    }
    int SimTimeHour() const override { return hour; }
    int SimTimeMinute() const override { return minute; }
    engine::Transform *GetMainButtonTransform(int) override { return button; }
};

// The destructor body runs before the members are destroyed, so the static services pointer is
// cleared while rec still exists.
struct PhoneFrame : ::testing::Test {
    engine::Harness h;
    Recorder rec;
    PhoneFrame() { PhoneUI::SetServices(&rec); }
    ~PhoneFrame() override { PhoneUI::SetServices(nullptr); }

    // The Image is the button's face, whose colour the home button check reads.
    engine::Button *button(engine::GameObject &parent, const char *name) {
        auto *go = engine::world().createUiObject(name, &parent.transform());
        go->addComponent<engine::Image>();
        return go->addComponent<engine::Button>();
    }
    // A page's frame, made shown as the page framework shows a page.
    PhoneUI *page(UIPageId id, std::function<void()> back = {}, int btnIndex = -1) {
        auto *go = engine::world().createUiObject(std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        // Stays inactive while the references are filled and Init hands over the back action and
        // page id, so activation finds everything in place.
        go->setActive(false);
        auto *f = go->addComponent<PhoneUI>();
        f->PhoneCloseBtn = engine::Ref<engine::Button>(button(*go, "PhoneCloseBtn"));
        f->PhoneHomeBtn = engine::Ref<engine::Button>(button(*go, "PhoneHomeBtn"));
        f->PhoneBackBtn = engine::Ref<engine::Button>(button(*go, "PhoneBackBtn"));
        auto *bg = engine::world().createUiObject("PhoneBGImage", &go->transform());
        f->PhoneBGImage = engine::Ref<engine::Image>(bg->addComponent<engine::Image>());
        auto *clock = engine::world().createUiObject("TimeCountText", &go->transform());
        f->TimeCountText = engine::Ref<engine::Text>(clock->addComponent<engine::Text>());
        auto *root = engine::world().createUiObject("AnimationRootRect", &go->transform());
        // A 1000 by 2000 root with a 100 by 100 icon leaves 900 by 1900 of travel, the divisors
        // used in the zoom test.
        root->rectTransform()->sizeDelta = {1000, 2000};
        auto *icon = engine::world().createUiObject("IcomImageRect", &root->transform());
        icon->rectTransform()->sizeDelta = {100, 100};
        f->AnimationRootRect = engine::Ref<engine::RectTransform>(root->rectTransform());
        f->IcomImageRect = engine::Ref<engine::RectTransform>(icon->rectTransform());
        f->PhoneBtnIndex = btnIndex;
        f->Init(std::move(back), id);
        go->setActive(true);
        return f;
    }
};

TEST_F(PhoneFrame, HomeClosesTheNewestWithItsClipAndTheRestWithoutAndCloseAlsoShutsTheHomeScreen) {
    auto *home = page(UIPageId::IPonePage);
    // Drops whatever opening the page logged, so the comparisons cover the button calls alone.
    rec.log.clear();
    home->OnHome();
    EXPECT_TRUE(rec.log.empty()) << "Home with no app page open is silent";
    home->OnClose();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"close sound", "close IPonePage anim "}));

    // Opened oldest first and closed newest first: GameHelpPage goes with the CloseToMenu clip,
    // the two beneath it without animation, and one sound serves all three.
    page(UIPageId::TenantHoodBookNewPage);
    page(UIPageId::TenantDetailPage);
    auto *c = page(UIPageId::GameHelpPage);
    rec.log.clear();
    c->OnHome();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"close sound", "close GameHelpPage anim CloseToMenu",
                                                 "close TenantDetailPage ", "close TenantHoodBookNewPage "}));
    // The recorder's ClosePage merely logs and leaves the pages active, so it is the frame that
    // empties the list.
    EXPECT_TRUE(PhoneUI::PhonePagesOpened().empty());
}

TEST_F(PhoneFrame, APageIsListedOnceAndLeavesTheListHoweverItCloses) {
    auto *a = page(UIPageId::TenantHoodBookNewPage);
    auto *b = page(UIPageId::TenantDetailPage);
    // Hiding takes the page out and showing it again appends it at the end, so the list runs from
    // oldest to newest opening and the reopened page now comes last.
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(PhoneUI::PhonePagesOpened(),
              (std::vector<UIPageId>{UIPageId::TenantDetailPage, UIPageId::TenantHoodBookNewPage}));
    // No frame method or service is called here; deactivation alone must drop the entry.
    b->gameObject().setActive(false); // the device back key, a page's own close
    EXPECT_EQ(PhoneUI::PhonePagesOpened(), std::vector<UIPageId>{UIPageId::TenantHoodBookNewPage});
    EXPECT_EQ(PhoneUI::StatusLine(), "phone apps: TenantHoodBookNewPage");
}

TEST_F(PhoneFrame, BackRunsThePagesActionAndOnTheHomeScreenNothing) {
    int backs = 0;
    auto *home = page(UIPageId::IPonePage);
    auto *app = page(UIPageId::TenantTaskPage, [&] { ++backs; });
    home->PhoneBackBtn->onClick.invoke();
    EXPECT_EQ(backs, 0);
    // Two pages are shown but one is listed: the home screen does not count as an open app page.
    EXPECT_EQ(PhoneUI::PhonePagesOpened().size(), 1u);
    app->PhoneBackBtn->onClick.invoke();
    EXPECT_EQ(backs, 1);
    // The back action merely counts, so the frame itself has removed the page from the list.
    EXPECT_TRUE(PhoneUI::PhonePagesOpened().empty());
}

TEST_F(PhoneFrame, OnlyTheHomeScreenHasABackgroundAndTheClockReadsTwoDigitsEach) {
    auto *home = page(UIPageId::IPonePage);
    auto *app = page(UIPageId::TenantDetailPage);
    EXPECT_EQ(home->PhoneBGImage->color, engine::Color::white());
    EXPECT_EQ(app->PhoneBGImage->color, engine::Color::clear());
    EXPECT_EQ(app->TimeCountText->text, "07:05");
    // New hours and minutes reach the text at the next step, not when the service's values change.
    rec.hour = 13;
    rec.minute = 40;
    h.step(1);
    EXPECT_EQ(app->TimeCountText->text, "13:40");
    auto *face = app->PhoneHomeBtn->gameObject().getComponent<engine::Image>();
    // Read before disabling, so the last check proves that the template's own colour comes back
    // and not some fixed one.
    const engine::Color authored = face->color;
    app->SetHomeBtnEnable(false);
    EXPECT_FALSE(app->PhoneHomeBtn->interactable());
    EXPECT_EQ(face->color, (engine::Color{0.42f, 0.42f, 0.42f, 1}));
    app->SetHomeBtnEnable(true);
    EXPECT_EQ(face->color, authored) << "enabled, the button keeps its template's face";
}

TEST_F(PhoneFrame, APageGrowsOutOfItsIconAndOpensInPlaceWithoutOne) {
    // The index is valid here, but the service returns no button transform, so the pivot stays at
    // the centre.
    auto *inPlace = page(UIPageId::TenantDetailPage, {}, 0);
    EXPECT_EQ(inPlace->AnimationRootRect->pivot, (engine::vec2{0.5f, 0.5f})) << "no home screen open";
    auto *icon = engine::world().createUiObject("AppIcon");
    icon->transform().setPosition({225, 475, 0});
    rec.button = &icon->transform();
    auto *zoomed = page(UIPageId::TenantHoodBookNewPage, {}, 3);
    const engine::vec2 pos = zoomed->IcomImageRect->anchoredPosition;
    const engine::vec2 pivot = zoomed->AnimationRootRect->pivot;
    // The pivot is the icon's position as a share of the travel left to it. An anchored x of 225
    // would give 225 / 900 = 0.25.
    EXPECT_FLOAT_EQ(pivot.x, pos.x / 900);
    EXPECT_FLOAT_EQ(pivot.y, pos.y / 1900);
    // Moving the root by pivot times size cancels the pivot change, so the page itself stays put.
    // With a pivot of 0.25 it moves 250, and its left edge lies at 250 - 0.25 * 1000 = 0.
    EXPECT_FLOAT_EQ(zoomed->AnimationRootRect->anchoredPosition.x, pivot.x * 1000);
}

} // namespace
