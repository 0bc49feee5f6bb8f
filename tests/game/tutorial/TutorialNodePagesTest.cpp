// Guide nodes that need the tutorial's own pages under a real page manager: the mask hole over the operate
// page's selected facility, and the sample power-cut guide played from its asset to its reward of currencies and a tenant.
#include "NodeServicesFixture.h"
#include "PresentationFixture.h"

#include "game/tutorial/nodes/SimNodes.h"

#include "engine/data/SettingsAsset.h"
#include "engine/ui/EventSystem.h"

#include <cstdlib>

namespace tutorialtest {
namespace {

struct Services final : FakeNodeServices {
    std::optional<std::string> cell;
    std::optional<std::string> SelectedFacilityCellId() const override { return cell; }
};

struct PagedTutorial : NodeTutorial {
    Services paged;
    presentationtest::Screen screen{&h};
    PagedTutorial() { m->SetNodeServices(&paged); }
};

TEST(TutorialSimNodes, TheMaskHoleGoesOverTheSelectedFacilitysCell) {
    PagedTutorial t;
    auto* cell = presentationtest::ui("Cell", &t.screen.content->transform(), {200, 300, 150, 120});
    TutorialUiRef::RegisterObject(*cell, "FacilityCell12");
    Graph g;
    auto hole = g.add<DevZoneOperateShowMaskNode>();
    hole->IgnoreFocusAnim = true;
    chain(g, hole);
    t.paged.cell = "FacilityCell12";
    ASSERT_EQ(t.runToEnd(g), 1);
    auto* mask = t.screen.page<Tutorial_Mask>(UIPageId::Tutorial_Mask);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->ShownHoles(), 1);
    EXPECT_EQ(mask->ShownBubble(), -1) << "this node shows no bubble";

    // With the operate page closed the node fails, which ends its graph.
    t.paged.cell.reset();
    Graph closed;
    auto after = closed.add<ProbeNode>();
    std::vector<std::string> log;
    after->log = &log;
    after->name = "after";
    chain(closed, closed.add<DevZoneOperateShowMaskNode>(), after);
    ASSERT_GE(t.runToEnd(closed), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"init after"}));
}

TEST(TutorialTroubleNodes, TheSamplePowerCutGuidePlaysFromItsAssetToItsReward) {
    PagedTutorial t;
    const char* data = std::getenv("HH_DATA_DIR");
    ASSERT_TRUE(data);
    auto asset = engine::data::loadSettingsFile(std::string(data) + "/Resources/GameConfigs/Tutorial/Guide_DevZoneTrouble.json");
    auto* graph = dynamic_cast<TutorialFlowGraphModel*>(asset.get());
    ASSERT_TRUE(graph);
    EXPECT_EQ(t.h.log().count(engine::LogLevel::Warning), 0) << "every node of the graph is known";

    auto& s = t.paged;
    s.zones.resize(2);
    s.zones[0].Id = 1001;
    s.zones[0].HasTenant = true;
    s.zones[0].TroubleIds = {1};
    s.zones[1].Id = 1002;
    s.positions[100] = {2, 0, 2};
    auto& box = *engine::world().createObject("DevZoneBounds");
    box.transform().setLocalScale({5, 3, 4});
    box.addComponent<TutorialBounds>()->Id = "DevZoneBounds1001";
    box.getComponent<TutorialBounds>()->RegisterId();

    bool done = false;
    t.m->StartFlowGraph(graph, [&] { done = true; });
    ASSERT_GE(t.framesUntil([&] { return !t.n.dialogPage.shown.empty(); }, 60), 0);
    EXPECT_EQ(t.n.dialogPage.shown, (std::vector<std::string>{"Guide_Power_01"}));
    EXPECT_EQ(t.m->GuideTargetDevZoneId, 1001);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"focus 1001", "outage 1001 1"}));

    // The click area over the recorded room's box; the player's tap on it moves on.
    auto* input = t.screen.page<Tutorial_Input>(UIPageId::Tutorial_Input);
    ASSERT_GE(t.framesUntil([&] { return (input = t.screen.page<Tutorial_Input>(UIPageId::Tutorial_Input)) &&
                                         t.screen.manager->IsPageOpen(UIPageId::Tutorial_Input); }, 60), 0);
    TutorialButton* area = nullptr;
    for (auto& b : input->_buttons)
        if (b && b->gameObject().activeSelf()) area = b.get();
    ASSERT_NE(area, nullptr);
    engine::PointerEventData tap;
    area->onPointerClick(tap);
    ASSERT_GE(t.framesUntil([&] { return s.calls.size() == 3; }, 10), 0);
    EXPECT_EQ(s.calls.back(), "repair 1001");

    // The camera stays on the manager until the repair ends; then the reward.
    t.frames(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(t.n.camera.Offset, glm::vec3(2, 1, 2)) << "the manager, with the follow's offset";
    s.finishRepair(1001);
    ASSERT_GE(t.framesUntil([&] { return done; }, 5), 0);
    EXPECT_EQ(std::vector<std::string>(s.calls.begin() + 3, s.calls.end()),
              (std::vector<std::string>{"add Cash 500", "cash event 新手引导发放 500", "add Diamond 10",
                                        "gem event 新手引导发放 10", "add item { TenantId:5,}",
                                        "reward pages 2 1 0"}));
}

} // namespace
} // namespace tutorialtest
