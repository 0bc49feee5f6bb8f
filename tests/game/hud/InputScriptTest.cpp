// The HUD driven by an input script: taps reach the top bar's buttons through the real raycast, and every
// kind of line prints its answer without stopping the run.
#include "HudFixture.h"

#include "game/framework/script/ScriptRunner.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"

#include <sstream>

namespace hudtest {
namespace {

using Nerith::Framework::ScriptRunner;

std::string pathOf(GameObject *g) {
    std::string path = g->name;
    for (Transform *t = g->transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

struct InputScriptTest : HudTest {
    std::ostringstream out, err;
    ScriptRunner runner{[this] { return h().step(), true; }, out, err};

    InputScriptTest() {
        openBoth();
        // A page's canvas takes taps through the raycaster its template brings; the page made here has none.
        top->gameObject().addComponent<GraphicRaycaster>();
        // Alone on its spot, so the raycast lands on it and not on a neighbour made at the centre.
        auto *rect = top->powerAddBtn->gameObject().rectTransform();
        rect->anchoredPosition = {300, 700};
        rect->sizeDelta = {80, 80};
        h().step();
    }
};

TEST_F(InputScriptTest, EachLinePrintsItsAnswerAndTheRunGoesOn) {
    const std::string path = pathOf(&top->powerAddBtn->gameObject());
    struct Case {
        std::string line, printed, error; // error: empty when the line is no error
        int selects;                      // power-room selections after the line
    } cases[] = {
        {"frames 60", "> frames 60\n", "", 0},
        {"tap powerAddBtn", "tap powerAddBtn: ok\n", "", 1},
        {"tap " + path, "tap " + path + ": ok\n", "", 2},
        {"tap NoSuchButton", "tap NoSuchButton: missed\n", "\"tap NoSuchButton\": nothing shown", 2},
        {"key escape", "> key escape\n", "", 2},
        {"jump 3", "> jump 3\n", "\"jump 3\": unknown command", 2},
        {"tap powerAddBtn", "tap powerAddBtn: ok\n", "", 3},
    };
    int errors = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        out.str({});
        err.str({});
        runner.run(c.line + "\n");
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
        EXPECT_EQ(fake.powerRoomSelects, c.selects);
        if (c.error.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            ++errors;
            EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        }
        EXPECT_EQ(runner.errors(), errors);
    }
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::TopInfoPage));
}

TEST_F(InputScriptTest, ATapThatLandsOnNothingClickableIsMissed) {
    // The texts at the bar's centre take no clicks: the tap lands, but nothing is clicked.
    runner.run("tap @timeText\n");
    EXPECT_EQ(out.str().find(", clicked"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tap @timeText: missed\n"), std::string::npos) << out.str();
    EXPECT_EQ(runner.errors(), 0);
    EXPECT_EQ(fake.powerRoomSelects, 0);
}

// A tap on an object the UI does not take but the scene does (the room behind it, selected there) is
// answered as taken: the line and what the player sees agree.
using Faults3 = InputScriptTest;
TEST_F(Faults3, ATapTheSceneTakesIsAnsweredAsTaken) {
    auto *cameraObject = engine::world().createObject("SelectCamera");
    cameraObject->transform().setPosition({0, 0, -10});
    auto *camera = cameraObject->addComponent<engine::Camera>();
    camera->orthographicSize = 5;
    auto *select = cameraObject->addComponent<engine::SelectByFinger>();
    select->camera = engine::Ref<engine::Camera>(camera);
    // A mark with nothing to click, where no UI lies: the garbage art over a room stands so.
    auto *mark = engine::world().createUiObject("GarbageMark", &top->transform());
    auto *rect = mark->rectTransform();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {120, 120};
    rect->sizeDelta = {60, 60};
    h().step();
    const engine::vec2 at = engine::ui::screenCenter(*mark);
    auto *room = engine::world().createObject("Room");
    room->transform().setPosition(camera->screenToWorldPoint({at.x, at.y, 10}));
    room->addComponent<engine::BoxCollider>()->size = {4, 4, 4};
    room->addComponent<engine::SelectableObject>();
    h().step();
    runner.run("tap GarbageMark\n");
    EXPECT_NE(out.str().find("selected in the scene"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tap GarbageMark: ok\n"), std::string::npos) << out.str();
    EXPECT_EQ(runner.errors(), 0);
}

// A scene object tapped by name is aimed at where the selecting camera shows its collider, not at its world
// coordinates read as a screen point.
TEST_F(Faults3, ATapOnASceneObjectByNameLandsOnItThroughTheSelectingCamera) {
    auto *cameraObject = engine::world().createObject("SelectCamera");
    cameraObject->transform().setPosition({0, 0, -10});
    auto *camera = cameraObject->addComponent<engine::Camera>();
    camera->orthographicSize = 5;
    cameraObject->addComponent<engine::SelectByFinger>();
    auto *art = engine::world().createObject("GarbageArt");
    art->transform().setPosition({3, 2, 0});
    art->addComponent<engine::BoxCollider>()->size = {1, 1, 1};
    auto *selectable = art->addComponent<engine::SelectableObject>();
    h().step();
    runner.run("tap GarbageArt\n");
    EXPECT_NE(out.str().find("tap GarbageArt: ok\n"), std::string::npos) << out.str();
    EXPECT_TRUE(selectable->selected()) << out.str();
}

} // namespace
} // namespace hudtest
