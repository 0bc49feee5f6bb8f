#include "PlayGame.h"

#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/TutorialManager.h"
#include "cfg/rows/AiInfo.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorManager.h"
#include "game/tutorial/nodes/ActorNodes.h"
#include "game/tutorial/nodes/FeatureNodes.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimStaff.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>

// The power-cut guide: once the first tenant has moved in, the camera frames the room, its power goes, the
// secretary says so, the player taps the room, the manager walks from his office to the room's repair spot and
// brings the power back, and the lesson ends with its reward of cash, diamonds and a new tenant; the save keeps the guide
// done and the tenant.

namespace play {
namespace {

constexpr const char *kGuide = "电力故障";
constexpr int kGiftedTenant = 5;   // Zoe, a tenant the player's level does not unlock yet

TEST(Play, ThePowerCutGuideCutsTheFirstTenantsRoomAndRewardsTheTapOnIt) {
    PlayerFolder folder("power-cut-guide");
    std::int64_t diamonds = 0, cashBeforeReward = 0;
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        for (const char *done : {"初次进入游戏", "建造房间", "新关卡解锁提示"})
            EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
        g.script("close-popups");
        auto &tutorial = *g.app().TutorialManager();
        EXPECT_FALSE(tutorial.IsGuideRunning()) << "no tenant yet: the guide waits";

        // The first tenant signs for room 1001 through its listing; the player goes back to the building.
        signFirstListedTenant(g);
        ASSERT_TRUE(g.sim().GetDevZoneModelById(1001)->IsSignTalent());
        for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
            g.backKey();
            g.frames(10);
        }
        // The tenant comes by car and walks in first.
        ASSERT_TRUE(g.stepUntil(
            60 * 60, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the power cut"));
        EXPECT_NE(g.script("tutorial").find("running 电力故障 at DialogNode"), std::string::npos);
        EXPECT_TRUE(g.sim().GetDevZoneModelById(1001)->IsInPowerOutage());
        EXPECT_EQ(tutorial.GuideTargetDevZoneId, 1001);
        g.frames(60 * 5);   // the line has typed out
        EXPECT_EQ(PlayGame::text("DialogueText").find("Boss, a room has lost its power!"), 0u);
        ASSERT_TRUE(g.tap("NextButton"));

        // The one tap allowed lands on the dark room.
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::Tutorial_Input); }, "the click area over the room"));
        EXPECT_NE(g.script("tutorial").find("at WaitClickNode"), std::string::npos);
        diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        cashBeforeReward = PlayGame::currency(GameCurrencyType::Cash);
        const AppLogic::ActorHandle manager = g.sim().Staff().GetManagerActor();
        ASSERT_TRUE(manager.IsValid()) << "the manager waits in his office";
        const glm::vec3 office = manager.Position();
        auto *repairSpot = engine::world().find("DevZone_1001/区域位置/Points/1001_Repair");
        ASSERT_NE(repairSpot, nullptr);
        ASSERT_TRUE(g.tap("TutorialClickArea"));
        AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
        EXPECT_EQ(manager.PowerRepairTarget(), room) << "the tap sends the manager";
        EXPECT_TRUE(room->IsTroubleMaintains);
        float nearest = 1e9f;
        ASSERT_TRUE(g.stepUntil(
            60 * 40,
            [&] {
                nearest = std::min(nearest, glm::distance(manager.Position(), repairSpot->transform().position()));
                return !room->IsInPowerOutage();
            },
            "the manager's repair"));
        EXPECT_GT(glm::distance(office, repairSpot->transform().position()), 5.f);
        EXPECT_LT(nearest, 1.f) << "the manager repaired it on the spot";
        EXPECT_EQ(manager.PowerRepairTarget(), nullptr);
        ASSERT_TRUE(g.stepUntil(
            60 * 10, [&] { return tutorial.IsGuideCompleted(kGuide); }, "the guide to end with the power back"));
        EXPECT_TRUE(g.pageOpen(UIPageId::SingleRewardDialogPage) || g.pageOpen(UIPageId::RewardsDialogPage))
            << "the reward is shown";
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
        EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashBeforeReward + 500);
        // One page a reward: the player closes the cash's and the diamonds', then meets the new tenant.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(g.stepUntil(
                120, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage); }, "a currency's reward page"));
            EXPECT_FALSE(PlayGame::shown("@PhotoTenantText"));
            ASSERT_TRUE(g.tap("@BtnClose"));
            g.frames(60);
        }
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage) && PlayGame::shown("@PhotoTenantText"); },
            "the new tenant's reward page"));
        EXPECT_EQ(plain(PlayGame::text("@PhotoTenantText")), "Zoe moved into your building!");
        ASSERT_TRUE(g.tap("@BtnClose"));
        g.wait(5);
        // The tutorial lets go; the tenant lesson that follows a power cut may have begun.
        const std::string state = g.script("tutorial");
        EXPECT_TRUE(state.find("tutorial: idle") != std::string::npos ||
                    state.find("running 租客需求") != std::string::npos)
            << state;
        EXPECT_TRUE(g.app().TenantManager()->CheckTenantUnLock(kGiftedTenant)) << "the reward's tenant is given";
    }
    PlayGame again(folder.path, 1767225600 + 600, Tutorial::Play);
    ASSERT_TRUE(again.booted());
    const auto &ids = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord()->TutorialRecord.CompletedGuideIds;
    ASSERT_TRUE(ids);
    bool saved = false;
    for (const auto &id : *ids)
        if (id && *id == kGuide) saved = true;
    EXPECT_TRUE(saved) << "the save keeps the guide done";
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
    EXPECT_TRUE(again.app().TenantManager()->CheckTenantUnLock(kGiftedTenant)) << "and the given tenant";
}

} // namespace
} // namespace play

namespace play {
namespace {
// A guide graph made in code: nodes in list order, linked by the caller.
struct CodeGraph {
    std::unique_ptr<AppLogic::TutorialFlowGraphModel> model = std::make_unique<AppLogic::TutorialFlowGraphModel>();
    template <class T> std::shared_ptr<T> add() {
        auto n = std::make_shared<T>();
        model->embedded.push_back(n);
        model->nodes.push_back(n);
        return n;
    }
};

// A guide's staging in the running building: the exclamation mark lit over the first room and the secretary
// hidden, then both put back.
TEST(Play, AGuideLightsTheExclamationMarkAndHidesTheSecretaryUntilItPutsThemBack) {
    PlayerFolder folder("guide-staging");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    auto secretaryDrawn = [] {
        int drawn = 0, renderers = 0;
        engine::world().forEachObject([&](engine::GameObject &o) {
            // The walking secretary, not the spare copy her pool keeps.
            if (o.tag != "SecretaryActor" || !o.activeInHierarchy()) return;
            for (auto *r : o.getComponentsInChildren<engine::MeshRenderer>(true)) {
                ++renderers;
                if (r->enabled()) ++drawn;
            }
        });
        return std::pair{drawn, renderers};
    };
    ASSERT_GT(secretaryDrawn().second, 0) << "the first level's secretary walks the building";
    auto *mark = engine::world().find("新手引导/感叹号位置");
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->transform().childCount(), 1);
    EXPECT_FALSE(mark->transform().child(0)->gameObject().activeSelf());

    auto run = [&](bool on) {
        CodeGraph graph;
        auto entry = graph.add<AppLogic::TutorialEntryNode>();
        auto light = graph.add<AppLogic::SetExclamationMarkNode>();
        auto hide = graph.add<AppLogic::SetHideSecretaryActorNode>();
        light->_isOpen = on;
        hide->hideActor = on;
        entry->Output = light;
        light->Output = hide;
        bool done = false;
        g.app().TutorialManager()->StartFlowGraph(graph.model.get(), [&] { done = true; });
        ASSERT_TRUE(g.stepUntil(10, [&] { return done; }, "the staging graph"));
    };
    run(true);
    EXPECT_TRUE(mark->transform().child(0)->gameObject().activeSelf());
    EXPECT_EQ(secretaryDrawn().first, 0);
    run(false);
    EXPECT_FALSE(mark->transform().child(0)->gameObject().activeSelf());
    EXPECT_EQ(secretaryDrawn().first, secretaryDrawn().second);
}

} // namespace
} // namespace play

namespace play {
namespace {

// A guide's own actor in the running building: cast at the repairmen's door, walked into the lobby at twice
// his clip speed, waited for, and sent away.
TEST(Play, AGuideCastsAnActorWalksHimAtItsSpeedWaitsForHimAndSendsHimAway) {
    PlayerFolder folder("guide-actor");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(30);
    auto *door = engine::world().find("RepairmanAiSpawnPoint");
    ASSERT_NE(door, nullptr);
    CodeGraph graph;
    auto entry = graph.add<AppLogic::TutorialEntryNode>();
    auto spawn = graph.add<AppLogic::SpawnActorNode>();
    auto walk = graph.add<AppLogic::MoveActorNode>();
    auto arrive = graph.add<AppLogic::WaitActorMoveCompleteNode>();
    auto gone = graph.add<AppLogic::DespawnActorNode>();
    spawn->aiId = 3;
    spawn->position = door->transform().position();
    spawn->actorRefId = walk->actorRefId = arrive->actorRefId = gone->actorRefId = "helper";
    walk->targetPosition = {10, 0, 2};
    walk->AnimPlaySpeed = 2;
    entry->Output = spawn;
    spawn->Output = walk;
    walk->Output = arrive;
    arrive->Output = gone;
    bool done = false;
    auto &tutorial = *g.app().TutorialManager();
    tutorial.StartFlowGraph(graph.model.get(), [&] { done = true; });
    ASSERT_TRUE(g.stepUntil(
        60 * 5, [&] { return tutorial.HasActor("helper") && tutorial.GetActor("helper").GetActorNavState() == AppLogic::ActorNavState::Moving; },
        "the walk to begin"));
    const AppLogic::ActorHandle helper = tutorial.GetActor("helper");
    EXPECT_EQ(helper.AiInfo()->Id, 3);
    g.frames(2);
    EXPECT_FLOAT_EQ(helper.GetPlayAnimSpeed(), 2.f) << "the walk plays at the node's speed";
    ASSERT_TRUE(g.stepUntil(60 * 40, [&] { return done; }, "the arrival and the despawn"));
    EXPECT_FALSE(tutorial.HasActor("helper"));
    EXPECT_EQ(AppLogic::ActorManager::Instance->Find(helper), nullptr) << "the actor left the building";
}

} // namespace
} // namespace play
