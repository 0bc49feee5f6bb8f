/*
 * Sets up the base for tests of behaviour graphs and schedules. SetUp plugs fakes into the actor
 * manager: a settable clock and world state, a sink and an interrupt source that record calls, a
 * graph loader reading the JSON fixtures, and scripted random draws. A test then places points and
 * queues, fetches a graph, enters an actor and runs frames until a condition holds. The random
 * hooks are global and point into the fixture, so TearDown has to clear them.
 */
#pragma once
// Behaviour graphs on the two-room floor: the fixture graphs of tests/fixtures/graphs (written by
// tools/graphgen from src/), points and queues placed in code, scripted draws, a settable sim time and a sink
// that records the special-event ends.
#include "tests/game/actor/engine/ActorFixture.h"
#include "tests/game/actor/engine/PointsFixture.h"

#include "cfg/rows/ActorAnimGroup_Random.h"
#include "engine/data/SettingsAsset.h"
#include "game/actor/engine/AiScheduleState.h"
#include "game/actor/graph/QueueNodes.h"

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace actortest {

struct FakeGraphNeighbours final : ActorGraphNeighbours {
    float time = 8;
    std::map<std::int32_t, bool> firstZoneBuilt; // by zone type
    std::set<std::int32_t> outage;                // zone ids
    bool firstGuideDone = true;
    const cfg::Hearthold::ActorTextBubbleInfo *tenantBubble = nullptr; // the one every tenant action asks for
    // Mutable because the question comes through a const method and still has to be recorded.
    mutable std::vector<std::int32_t> bubbleAsks;
    float CurrTime() const override { return time; }
    // Every guide other than this one counts as completed; only this one follows the flag.
    bool IsGuideCompleted(const std::string &id) const override { return id != "初次进入游戏" || firstGuideDone; }
    const cfg::Hearthold::ActorTextBubbleInfo *TenantActionBubble(ActorHandle, std::int32_t action) const override {
        bubbleAsks.push_back(action);
        return tenantBubble;
    }
    bool IsDevZoneInPowerOutage(std::int32_t id) const override { return outage.contains(id); }
    // A type with no entry gives nullopt, which is different from an entry holding false.
    std::optional<bool> IsFirstDevZoneOfTypeBuilt(std::int32_t type) const override {
        auto it = firstZoneBuilt.find(type);
        return it == firstZoneBuilt.end() ? std::nullopt : std::optional<bool>(it->second);
    }
};

struct RecordingSink final : ActorSpecialEventSink {
    std::vector<std::pair<ActorHandle, SpecialEventNodeType>> calls;
    void OnEndSpecialEventNode(ActorHandle a, SpecialEventNodeType t) override { calls.emplace_back(a, t); }
};

struct RecordingSource final : IInterruptSource {
    std::vector<ActorHandle> completed;
    void OnDelayInterruptComplete(ActorHandle a) override { completed.push_back(a); }
};

class GraphFixture : public ActorFixture {
protected:
    pointstest::Registries registries;
    FakeGraphNeighbours neighbours;
    RecordingSink sink;
    // Owns the loaded assets, while the manager gets raw pointers to them. Loading an address
    // again replaces its slot and destroys the earlier asset.
    std::map<std::string, std::unique_ptr<engine::data::SettingsAsset>> loaded;
    int loads = 0;
    // Taken from the front, one per integer draw; once empty, draws give their lower bound.
    std::deque<int> ints; // scripted integer draws, used before the engine's

    void SetUp() override {
        ActorFixture::SetUp();
        for (const char *name : {"Idle", "Walk", "Work"}) {
            auto &g = rows.Group<cfg::Hearthold::ActorAnimGroup_Random>(name);
            // Equal bounds leave no spread in the interval between animations.
            g.MinInterval = g.MaxInterval = 1;
            rows.Weighted(g, rows.Anim(name, "idle"), 1);
        }
        actors.SetGraphNeighbours(&neighbours);
        actors.SetSpecialEventSink(&sink);
        actors.SetGraphLookup([this](const std::string &address) -> ActorFlowGraphModel * {
            // Only the part after the last slash counts: Graphs/Ai/wander becomes wander.json in
            // the fixture folder.
            const auto file = std::filesystem::path(HH_SOURCE_DIR) / "tests/fixtures/graphs" /
                              (address.substr(address.rfind('/') + 1) + ".json");
            if (!std::filesystem::exists(file))
                return nullptr;
            ++loads;
            auto &slot = loaded[address];
            slot = engine::data::loadSettingsFile(file);
            // Gives null when the file holds another kind of asset.
            return dynamic_cast<ActorFlowGraphModel *>(slot.get());
        });
        ActorFlowRandom::Set(
            [this](int min, int max) {
                if (ints.empty())
                    return min;
                const int r = ints.front();
                ints.pop_front();
                // The upper bound is exclusive: in a draw from 0 to 4 a scripted 9 becomes 3. The
                // inner max keeps the limits in order when the range is empty, since std::clamp
                // needs low <= high.
                return std::clamp(r, min, std::max(min, max - 1));
            },
            [](float min, float) { return min; });
    }
    void TearDown() override {
        // The hooks capture this fixture and would outlive it if they stayed set.
        ActorFlowRandom::Set(nullptr, nullptr);
        ActorFixture::TearDown();
    }

    ActorFlowGraphModel *Graph(const std::string &name) { return actors.GetActorFlowGraph("Graphs/Ai/" + name); }
    // An index past the nodes of that type throws instead of returning null.
    template <class T> T *Node(ActorFlowGraphModel *g, int nth = 0) { return g->all<T>().at(static_cast<std::size_t>(nth)); }
    // A failed ASSERT ends this helper only; the calling test goes on.
    void Enter(ActorFlowGraphModel *g, ActorHandle a) { ASSERT_TRUE(g->DefaultEntry()->ControlActor(a)); }
    // Frames of the game with `nodes` (built in code, outside any graph) stepped after the actors.
    bool StepUntil(std::vector<IActorFlowNode *> nodes, const std::function<bool()> &done, int maxFrames = 2000) {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
            for (auto *n : nodes)
                n->Update(0, 1.0f / 60);
        }
        return done();
    }

    MovePoint *Move(const std::string &id, glm::vec3 at, const std::string &tag = "Room") {
        return pointstest::Place<MovePoint>(id, nullptr, at, [&](MovePoint &m) {
            m.Id = id;
            m.TagList = {{tag}};
            m.Range = 0.2f;
        });
    }
    InteractionPoint *Point(const std::string &id, glm::vec3 at, const std::string &tag, float time = 0.5f) {
        auto *p = pointstest::Place<InteractionPoint>(id, nullptr, at, [&](InteractionPoint &p) {
            p.Id = id;
            p.TagList = {{tag}};
            p.AnimGroupName = "Work";
        });
        p->InteractionTime = time;
        return p;
    }
    ActorQueue *Queue(const std::string &tag, int points) {
        auto *root = engine::world().createObject("Queue_" + tag);
        // Kept inactive while it is built, so the queue becomes active only once its tags, entry
        // and points are in place.
        root->setActive(false);
        auto *enter = engine::world().createObject("Enter", &root->transform());
        enter->transform().setPosition({-1, 0, 1.5f});
        auto *q = root->addComponent<ActorQueue>();
        q->QueueId = tag;
        q->QueueTagList = {{tag}};
        q->QueueEnterPointRandomRange = 0;
        q->QueueEnterPoint = &enter->transform();
        for (int i = 0; i < points; ++i) {
            auto *p = engine::world().createObject("P" + std::to_string(i), &root->transform());
            // Point 0, the head, lies at x = 1.5 and each later one is a unit further back: 0.5,
            // then -0.5.
            p->transform().setPosition({1.5f - static_cast<float>(i), 0, -1});
            q->QueuePointList.emplace_back(&p->transform());
        }
        root->setActive(true);
        return q;
    }
};

} // namespace actortest
