#include "PlayGame.h"

#include "engine/audio/AudioClip.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include "game/framework/events/EventBus.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/WeakGuideManager.h"

// A new game plays its first guide: behind a cover the secretary talks, the player taps through her lines,
// a finger points at the settings button and the one tap it allows opens the settings page; the guide then
// returns to the main page, the game is the player's again and the save keeps the guide done.

namespace play {
namespace {

constexpr const char *kFirstGuide = "初次进入游戏";

AppLogic::TutorialManager &tutorial(PlayGame &g) { return *g.app().TutorialManager(); }

AppLogic::Tutorial_Dialog *dialog(PlayGame &g) {
    return dynamic_cast<AppLogic::Tutorial_Dialog *>(g.app().UIManager()->GetPage(UIPageId::Tutorial_Dialog));
}

TEST(Play, ANewGameTalksThroughItsFirstGuideAndLetsOneTapThroughToTheSettings) {
    PlayerFolder folder("first-guide");
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's dialog"));
        EXPECT_TRUE(g.pageOpen(UIPageId::Tutorial_DisableUIInput));
        EXPECT_NE(g.script("tutorial").find("tutorial: running 初次进入游戏 at DialogNode"), std::string::npos);
        EXPECT_EQ(PlayGame::text("speakerNameText"), "Secretary");
        {
            // The secretary stands in the speaker picture, and her line types with a sound.
            auto *d = dialog(g);
            ASSERT_NE(d, nullptr);
            ASSERT_NE(d->SpeakerTexture(), nullptr);
            ASSERT_TRUE(d->dialogModelCamera);
            EXPECT_EQ(d->dialogModelCamera->targetTexture.get(), d->SpeakerTexture());
            ASSERT_EQ(d->Models.size(), 8u);
            std::vector<int> shown;
            for (int i = 0; i < 8; ++i)
                if (d->Models[i] && d->Models[i]->activeInHierarchy())
                    shown.push_back(i);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0] % 2, 1) << "a secretary model";
            const auto *typing = d->LineSoundClip();
            ASSERT_NE(typing, nullptr);
            const auto *audio = Nerith::Framework::Audio::AudioConfig::Instance();
            bool isTyping = false;
            for (auto n : {Nerith::Framework::Audio::AudioClipName::sfx_ui_dialog_01,
                           Nerith::Framework::Audio::AudioClipName::sfx_ui_dialog_02,
                           Nerith::Framework::Audio::AudioClipName::sfx_ui_dialog_03,
                           Nerith::Framework::Audio::AudioClipName::sfx_ui_dialog_04})
                isTyping |= audio->GetAudioClip(n) == typing;
            EXPECT_TRUE(isTyping);
            // The talk opened with its clip; the blocker under it has its click sound.
            ASSERT_TRUE(d->DialogOpenAnim);
            auto *blocker = dynamic_cast<AppLogic::Tutorial_DisableUIInput *>(
                g.app().UIManager()->GetPage(UIPageId::Tutorial_DisableUIInput));
            ASSERT_NE(blocker, nullptr);
            EXPECT_TRUE(blocker->_clickAudio);
        }

        // A tap meant for the top bar lands on the talk: it shows the whole line at once; the next moves on.
        g.frames(10);
        ASSERT_NE(dialog(g), nullptr);
        EXPECT_TRUE(dialog(g)->IsTyping());
        const std::string cover = g.script("tap TopInfoPage");
        EXPECT_NE(cover.find("clicked UIRoot/Top Layer/Tutorial_Dialog/NextButton"), std::string::npos) << cover;
        g.frames(2);
        EXPECT_FALSE(dialog(g)->IsTyping());
        EXPECT_EQ(dialog(g)->LineIndex(), 0);
        EXPECT_EQ(PlayGame::text("DialogueText").find("Welcome to your first building"), 0u);
        ASSERT_TRUE(g.tap("NextButton"));
        g.frames(2);
        EXPECT_EQ(dialog(g)->LineIndex(), 1);
        EXPECT_EQ(PlayGame::text("DialogueText").find("First, a look at the settings"), 0u);
        ASSERT_TRUE(g.tap("NextButton"));
        ASSERT_TRUE(g.tap("NextButton"));

        // The finger over the settings button: the click area is the one place that answers.
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::Tutorial_Input); }, "the click area"));
        EXPECT_FALSE(g.pageOpen(UIPageId::Tutorial_Dialog));
        EXPECT_TRUE(PlayGame::shown("FingerUi_Up"));
        EXPECT_FALSE(g.pageOpen(UIPageId::SettingPage));
        bool settingsOpened = false;
        auto opened = Nerith::Framework::EventBus::Global().Subscribe<Nerith::LightWeightUI::PageOpenEvent>(
            [&](const Nerith::LightWeightUI::PageOpenEvent &e) {
                if (e.Page && e.Page->ID == UIPageId::SettingPage) settingsOpened = true;
            });
        ASSERT_TRUE(g.tap("TutorialClickArea"));
        ASSERT_TRUE(g.stepUntil(
            60 * 5, [&] { return tutorial(g).IsGuideCompleted(kFirstGuide); }, "the first guide to end"));
        opened.Dispose();
        // The tap reached the real button: the settings opened and stay up for the player to see, the guide's
        // pages gone; the back key closes them.
        EXPECT_TRUE(settingsOpened);
        g.frames(30);
        EXPECT_TRUE(g.pageOpen(UIPageId::SettingPage));
        EXPECT_FALSE(g.pageOpen(UIPageId::Tutorial_Input));
        EXPECT_NE(g.script("tutorial").find("completed 1/18"), std::string::npos);
        g.backKey();
        EXPECT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::SettingPage); }, "the settings to close"));
    }
    PlayGame again(folder.path, 1767225600 + 60, Tutorial::Play);
    ASSERT_TRUE(again.booted());
    again.wait(3);
    EXPECT_TRUE(tutorial(again).IsCoreGameplayGuideCompleted()) << "the save keeps the guide done";
    EXPECT_FALSE(again.pageOpen(UIPageId::Tutorial_Dialog));
}

TEST(Play, AFingerHintPointsAtAFacilityUpgradeUntilThePlayerLeavesTheRoom) {
    PlayerFolder folder("weak-guide");
    PlayGame g(folder.path, 1767225600);
    ASSERT_TRUE(g.booted());
    // A new room whose furniture the player can afford: its operate page points at the upgrade.
    buildZone(g, 1006);
    g.script("close-popups");
    g.tapScene("DevZone_1006");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::WeakGuidePage); }, "the finger hint"));
    auto *weak = g.app().WeakGuideManager();
    EXPECT_EQ(weak->StatusLine().rfind("weak guide: step 1/", 0), 0u) << weak->StatusLine();
    EXPECT_NE(weak->StatusLine().find("FacilityUpgradeBtn"), std::string::npos) << weak->StatusLine();
    // The frame shows after the step's short delay, with its finger, over the real upgrade button.
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return PlayGame::shown("FingerLayer_1"); }, "the finger"));
    EXPECT_EQ(PlayGame::shown("CopiedBtn"), true);
    // The back key leaves the room's page; its hint goes with it, and the main page points at its tasks.
    g.backKey();
    g.frames(5);
    EXPECT_FALSE(g.pageOpen(UIPageId::DevZoneOperatePage));
    EXPECT_EQ(weak->StatusLine().find("FacilityUpgradeBtn"), std::string::npos) << weak->StatusLine();
    EXPECT_EQ(weak->StatusLine(), "weak guide: step 1/1 MainPage_TaskEntry");
}

// The task page's "Go" leads to a room's page: the main page's hint on its task entry, under that page, keeps
// its finger hidden while the page covers the entry.
TEST(Play, AFingerHintHidesWhileAPageCoversItsTarget) {
    PlayerFolder folder("weak-guide-covered");
    PlayGame g(folder.path, 1767225600);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.tap("TaskEntry"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TaskPage); }, "the task page"));
    g.frames(30);
    for (int i = 0; i < 3 && !PlayGame::shown("GoToBtn"); ++i) {
        g.script("tap ClaimBtn");
        g.frames(30);
        if (g.pageOpen(UIPageId::DoubleTaskRewardPage))
            g.script("tap UIRoot/Popup Layer/DoubleTaskRewardPage/MainLayer/ClaimBtn");
        g.frames(30);
    }
    ASSERT_TRUE(g.tap("GoToBtn"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage) || g.pageOpen(UIPageId::DevZoneBuildPage); },
        "the room's page"));
    auto *weak = g.app().WeakGuideManager();
    for (int i = 0; i < 240; ++i) {
        g.frames(1);
        if (PlayGame::shown("CopiedBtn")) {
            ADD_FAILURE() << "a finger shows over the room's page: " << weak->StatusLine();
            break;
        }
    }
    EXPECT_EQ(weak->StatusLine(), "weak guide: step 1/1 MainPage_TaskEntry") << "the hint waits under the page";
}

} // namespace
} // namespace play
