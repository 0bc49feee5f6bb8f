#pragma once
// The complete game booted as `hearthold --fast` boots it (the real scene root with every live service, the
// sample content, a fresh player folder unless one is given, the simulated clock), driven only by what a
// player does: taps on shown objects and on the scene through the real input path, the back key, time
// passing and a later start on the same player folder.
#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/PopUpCloser.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialScriptCommands.h"
#include "game/ui/framework/UIManager.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace play {

using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::App;

// A player folder kept across starts, removed at the end of the test.
struct PlayerFolder {
    std::filesystem::path path;
    explicit PlayerFolder(const std::string &name)
        : path(std::filesystem::temp_directory_path() / ("hh-play-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~PlayerFolder() { std::filesystem::remove_all(path); }
};

// How a start begins once the launch page has closed: a new game plays its first guide, so scenarios about
// anything else first end the tutorial as the input script's `tutorial complete-all` does (on a later start
// the line finds every guide completed and answers at once), and a new game's unlock pop-ups are closed as
// `close-popups` closes them.
enum class Tutorial { CompleteAll, Play };

class PlayGame {
public:
    // A start of the game on the player folder with the device clock at utcSeconds.
    // A start against outside services: `beforeLaunch` points the game at them before the first frame, and
    // every wait then lets real time pass, since their answers come on their own threads.
    struct Outside {
        std::function<void()> beforeLaunch;
        // Each frame of the launch, for what a player answers before the game shows (steps in game time).
        std::function<void(PlayGame &)> duringLaunch;
    };
    explicit PlayGame(const std::filesystem::path &folder, std::int64_t utcSeconds = 1767225600,
                      Tutorial tutorial = Tutorial::CompleteAll, const Outside &outside = {})
        : newGame_(!std::filesystem::exists(folder / "Save")), h_(config(folder, utcSeconds)), runner_([this] { return frame(); }, out_, out_),
          realTime_(static_cast<bool>(outside.beforeLaunch)) {
        h_.engine().setFirstSceneLoader(&NxGame::GameApp::BuildBootScene);
        if (outside.beforeLaunch)
            outside.beforeLaunch();
        AppLogic::RegisterTutorialScriptCommands(runner_);
        runner_.registerScriptCommand("close-popups", [this](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &) {
            return Nerith::Framework::ScriptAnswer::Done("close-popups: " + std::to_string(closePopups()) + " closed");
        });
        // A later start brings the away time's earnings; a scenario about anything else leaves them there.
        if (!newGame_)
            expectPopUpAtEnd("OfflineEarning");
        booted_ = stepUntil(
            3000,
            [&] {
                if (outside.duringLaunch)
                    outside.duringLaunch(*this);
                return LaunchPageClosed();
            },
            "the launch page to close");
        if (booted_ && tutorial == Tutorial::CompleteAll) {
            const std::string answer = script("tutorial complete-all");
            EXPECT_NE(answer.find("tutorial complete-all: ok"), std::string::npos) << answer;
            // A new game then flies the icons of the features its level unlocks: the player lets them land.
            if (newGame_)
                closePopups();
            closeTowerUnlockPopUp();
        }
    }
    // A new game opens the tower at once: its unlock pop-up comes on the main page after the tutorial and the
    // player sends it away with the back key.
    void closeTowerUnlockPopUp() {
        auto *tower = app().TowerEventManager();
        if (!tower || (!tower->WaitsForUnlockPage() && !pageOpen(UIPageId::TowerEventUnLockPage)))
            return;
        if (!stepUntil(
                240, [&] { return pageOpen(UIPageId::TowerEventUnLockPage); }, "the tower's unlock pop-up"))
            return;
        backKey();
        stepUntil(
            60, [&] { return !pageOpen(UIPageId::TowerEventUnLockPage); }, "the unlock pop-up to close");
    }
    // A pop-up of the queue (by its ID, "ShopPack_3") the scenario means to leave up at its end.
    void expectPopUpAtEnd(const std::string &id) { expectedAtEnd_.push_back(id); }
    // Quitting writes the final save, as closing the game does. A scenario ends with no pop-up of the queue up
    // that it did not ask for (a guide is not one): one left there came unasked or would not close.
    ~PlayGame() {
        auto *queue = AppLogic::TriggeredEventManager::Instance();
        const auto *shown = booted_ && queue ? queue->ActiveEvent() : nullptr;
        if (shown && !dynamic_cast<const AppLogic::TriggeredEventTutorial *>(shown) &&
            std::find(expectedAtEnd_.begin(), expectedAtEnd_.end(), shown->ID()) == expectedAtEnd_.end())
            ADD_FAILURE() << "the scenario ends with a pop-up up that it did not expect: " << shown->ID();
        h_.quit();
        h_.step();
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
    }

    bool booted() const { return booted_; }
    App &app() const { return *App::Instance(); }
    AppLogic::SimManager &sim() const { return *app().SimManager(); }

    // Steps until pred holds; a failed bound fails the test, naming what was waited for.
    // frameSeconds > 1/60 steps a long wait in coarser frames (a slow phone's), so it costs fewer frames.
    bool stepUntil(int maxFrames, const std::function<bool()> &pred, const std::string &what = "the condition",
                   double frameSeconds = 1.0 / 60) {
        if (realTime_ ? stepUntilReal(pred) : h_.stepUntil(pred, maxFrames, frameSeconds))
            return true;
        ADD_FAILURE() << "waited " << maxFrames << " frames for " << what;
        return false;
    }
    // Time passing on the game clock.
    void wait(double seconds, double frameSeconds = 1.0 / 60) { h_.stepFor(seconds, frameSeconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A tap at the centre of the shown object (a UI path or a bare name), through the input system.
    bool tap(const std::string &target) {
        runLine("tap " + target);
        const bool ok = out_.str().find("tap " + target + ": ok") != std::string::npos;
        EXPECT_TRUE(ok) << "tap " << target << " missed:\n" << out_.str();
        out_.str({});
        return ok;
    }
    void backKey() { runLine("key escape"); }
    // Closes the shown pop-up, then each one shown next, as the input script's `close-popups` does: the
    // queue's own close, then the back key on what is left on the pop-up layer, one by one as a player would.
    int closePopups() {
        return NxGame::GameApp::ClosePopUps([this] { return frame(); });
    }
    // A line of the executable's input script (lines a test registers on runner()), and what it printed.
    std::string script(const std::string &line) {
        out_.str({});
        runLine(line);
        std::string printed = out_.str();
        out_.str({});
        return printed;
    }
    Nerith::Framework::ScriptRunner &runner() { return runner_; }
    engine::Harness &harness() { return h_; }
    // A finger tap on a scene object's collider, where the selection camera sees it.
    bool tapScene(const std::string &name) {
        auto *select = app().MainCameraSelect.get();
        auto *target = engine::world().find(name);
        auto *collider = target ? target->getComponentInChildren<engine::BoxCollider>() : nullptr;
        engine::Camera *camera = select ? select->camera.get() : nullptr;
        if (select && !camera)
            camera = select->gameObject().getComponent<engine::Camera>();
        if (!collider || !camera) {
            ADD_FAILURE() << "no scene object " << name << " to tap";
            return false;
        }
        const engine::vec3 at = camera->worldToScreenPoint(collider->bounds().center);
        engine::ui::tapScreen({at.x, at.y}, [this] { frame(); });
        return true;
    }

    // What the player sees.
    bool pageOpen(UIPageId id) const { return app().UIManager()->IsPageOpen(id); }
    // The text of a shown object by name or path; empty when none is shown.
    static std::string text(const std::string &target) {
        engine::GameObject *found = nullptr;
        if (target.find('/') != std::string::npos)
            found = engine::ui::findPath(target);
        else
            engine::world().forEachObject(
                [&](engine::GameObject &g) {
                    if (!found && g.name == target && engine::ui::visible(g))
                        found = &g;
                },
                false);
        return found && engine::ui::visible(*found) ? engine::ui::textOf(*found) : std::string();
    }
    // The text of the shown object named child inside the shown object named parent.
    static std::string textIn(const std::string &parent, const std::string &child) {
        std::string out;
        engine::world().forEachObject(
            [&](engine::GameObject &g) {
                if (!out.empty() || g.name != parent || !engine::ui::visible(g))
                    return;
                std::function<void(engine::Transform &)> walk = [&](engine::Transform &t) {
                    for (int i = 0; i < t.childCount() && out.empty(); ++i) {
                        auto &c = t.child(i)->gameObject();
                        if (c.name == child && engine::ui::visible(c))
                            out = engine::ui::textOf(c);
                        else
                            walk(c.transform());
                    }
                };
                walk(g.transform());
            },
            false);
        return out;
    }
    static bool shown(const std::string &name) {
        bool found = false;
        engine::world().forEachObject(
            [&](engine::GameObject &g) { found = found || (g.name == name && engine::ui::visible(g)); }, false);
        return found;
    }
    static std::int64_t currency(GameCurrencyType type) {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GetCurrencyLong(type) : 0;
    }
    int incomePerSettlement() const { return sim().Income().GetPlayerIncomeTotalWithBuff(); }

    static bool LaunchPageClosed() {
        auto *app = App::Instance();
        if (!app || !app->InitCompleted || !NxGame::GameApp::AppLaunchStepStatistic::IsEnd())
            return false;
        if (app->UIManager()->IsPageOpen(UIPageId::AppLaunchPage))
            return false;
        auto *fade = app->CameraFadeInOutImage.get();
        return !fade || !fade->gameObject().activeInHierarchy();
    }

private:
    static engine::HarnessConfig config(const std::filesystem::path &folder, std::int64_t utcSeconds) {
        engine::HarnessConfig c;
        c.persistentDataPath = folder;
        c.utcSeconds = utcSeconds;
        return c;
    }
    bool frame() {
        h_.step();
        if (realTime_)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return true;
    }
    // Frames a real moment apart, for at most 20 s of wall time.
    bool stepUntilReal(const std::function<bool()> &pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            frame();
        }
        return true;
    }
    void runLine(const std::string &line) { runner_.run(line + "\n"); }

    // No save in the folder yet: the start is a new game (read before the harness boots the game).
    bool newGame_ = false;
    engine::Harness h_;
    std::ostringstream out_;
    Nerith::Framework::ScriptRunner runner_;
    bool booted_ = false;
    bool realTime_ = false;
    std::vector<std::string> expectedAtEnd_;
};

// Text with its rich-text tags taken out: what the player reads.
inline std::string plain(std::string s) {
    for (auto open = s.find('<'); open != std::string::npos; open = s.find('<')) {
        auto close = s.find('>', open);
        if (close == std::string::npos)
            break;
        s.erase(open, close - open + 1);
    }
    return s;
}

// The number in a shown text (its digits), -1 for none.
inline std::int64_t number(const std::string &shownText) {
    std::string digits;
    for (char c : plain(shownText))
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// Builds a zone from its build page, as the scene tap and the build button do, and waits out its timer.
inline void buildZone(PlayGame &g, int zone) {
    const std::string name = "DevZone_" + std::to_string(zone);
    g.tapScene(name);
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page of " + name);
    const std::int64_t cost = number(PlayGame::text("tmpBuildCostValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("btnBuild");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - cost) << name;
    g.tap("btnClose");
    g.stepUntil(
        60 * 120, [&] { return g.sim().GetDevZoneModelById(zone)->IsBuilt(); }, name + " to be built");
}

// The main page's extra-cash offer taken through its ad, as a player taps it.
inline void watchExtraCashAd(PlayGame &g) {
    const std::string slot = "UIRoot/Normal Layer/MainPage/bg/广告/AdExtraCash/Btn";
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return engine::ui::findPath(slot) && engine::ui::visible(*engine::ui::findPath(slot)); },
        "the extra-cash offer to slide in"));
    g.frames(30);
    g.tap(slot);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the extra-cash pop-up"));
    g.tap("adEventBtn");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the pop-up to close"));
}

// A zone's operate page (1001 unless named), opened by a tap on the room in the scene.
inline void openOperatePage(PlayGame &g, int zone = 1001) {
    g.tapScene("DevZone_" + std::to_string(zone));
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page");
}

// A facility upgraded from its zone's operate page: the facility's cell, then the upgrade button; the back
// key closes the page again, ending the zone's focus.
inline void upgradeFacility(PlayGame &g, int zone, int facility) {
    openOperatePage(g, zone);
    const auto &list = g.sim().GetDevZoneModelById(zone)->FacilityModelList;
    std::size_t at = 0;
    while (at < list.size() && list[at]->Id() != facility)
        ++at;
    ASSERT_LT(at, list.size()) << facility;
    ASSERT_TRUE(g.tap("SimObjectCell" + std::to_string(at)));
    const int level = g.sim().GetFacilityModelById(facility)->Level();
    ASSERT_TRUE(g.tap("BtnUpgrade"));
    EXPECT_EQ(g.sim().GetFacilityModelById(facility)->Level(), level + 1) << facility;
    g.backKey();
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page to close");
}

// The listing's first tenant signed into room 1001 for its cash fee; answers the fee and the rent shown.
struct Signed {
    std::int64_t fee = 0, rent = 0;
    std::string name;
};
inline Signed signFirstListedTenant(PlayGame &g) {
    Signed s;
    openOperatePage(g);
    g.tap("SignBtn");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantApplicationListPage); }, "the listing page");
    g.tap("@_btnPostRentalListing");
    g.stepUntil(
        60, [&] { return PlayGame::shown("@_btnFreePost"); }, "the posting panel");
    g.tap("@_btnFreePost");
    g.stepUntil(
        600, [&] { return PlayGame::shown("@_btnSignBtn"); }, "a listed tenant");
    g.tap("@_btnSignBtn");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantContractPage); }, "the contract page");
    s.fee = number(PlayGame::textIn("BtnCurrencyPurchase", "Value"));
    s.rent = number(PlayGame::text("RentDesc"));
    s.name = PlayGame::textIn("PartyB", "@_txtPartyBName");
    EXPECT_EQ(plain(PlayGame::text("InComeDesc")),
              "Rent paid every " + std::to_string(g.sim().GetCurrentRealTimeCd()) + "s");
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("BtnCurrencyPurchase");
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::TenantContractPage); }, "the contract page to close");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - s.fee);
    return s;
}

// The world map opened by its button on the main page.
inline bool openWorldMap(PlayGame &g) {
    return g.tap("MapEntry") &&
           g.stepUntil(
               600, [&] { return g.pageOpen(UIPageId::LevelSystemPage) && !g.pageOpen(UIPageId::TransitionPage); },
               "the world map");
}

// Level 102 as a player reaches it from level 101: the map's button, the area's unlock and the pop-up's buy,
// which enters it; true once its main page shows.
inline bool enter102ByTaps(PlayGame &g) {
    g.frames(30);
    if (!openWorldMap(g))
        return false;
    g.wait(1);
    if (!g.tap("unlockButton_102"))
        return false;
    g.wait(2);
    if (!g.tap("_unlockButton_102") ||
        !g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::LevelUnlockPopPage); }, "the level pop-up"))
        return false;
    g.wait(1);
    return g.tap("buyBtn") && g.stepUntil(
                                  900,
                                  [&] {
                                      return g.sim().TargetLevelId() == 102 && g.pageOpen(UIPageId::MainPage) &&
                                             !g.pageOpen(UIPageId::CloudLoadPage) &&
                                             !g.app().LevelSystem()->IsEntering();
                                  },
                                  "level 102 to show");
}

// A completed guide made not completed again, as a save from before it knows it: the tutorial's own record
// written and read back without it.
inline void forgetGuide(const std::string &id) {
    auto *tutorial = AppLogic::TutorialManager::Instance();
    Nerith::Framework::RecordHelper::GameRecord record;
    tutorial->Save(record);
    auto &ids = record.TutorialRecord.CompletedGuideIds;
    if (ids)
        ids->erase(std::remove_if(ids->begin(), ids->end(), [&](const auto &done) { return done && *done == id; }),
                   ids->end());
    tutorial->Load(record);
}

} // namespace play
