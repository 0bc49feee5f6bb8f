/*
 * Runs a tutorial manager frame by frame against answers that a test sets as plain fields. A test
 * fills the config through guide(), links nodes in a Graph, calls init() and then advances with
 * frame() or framesUntil(). What the manager does comes back as records: calls logged by
 * FakeNeighbours, guide events, queued event ids, save counts and the log of ProbeNode.
 */
#pragma once
// The tutorial manager on its own: a fake clock, fake neighbours, a catalogue and graphs made in code, the
// real pop-up queue and save system (with a handler that counts saves).
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/Event.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/messages/GuideEvents.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/FlowNodes.h"

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tutorialtest {

using namespace AppLogic;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;
namespace Rec = Nerith::Framework::RecordHelper;

// FakeNeighbours starts in the first state and guide() targets it by default, so a guide made with
// defaults matches the current UI state with no further setup.
constexpr int kMainPage = 1, kMainPageIdle = 2;

struct FakeNeighbours : ITutorialNeighbours {
    // Two separate answers that nothing keeps in step; a test that changes the page sets both if
    // they are to agree.
    int ui = kMainPage, exact = kMainPage;
    int playerLevel = 2;
    std::map<GameCurrencyType, std::int64_t> money;
    int level = 101, country = 1;
    std::set<int> entered;
    std::vector<Room> rooms;
    std::set<UIPageId> open;
    std::vector<bool> gameInput;   // every DisableGameInput call

    int CurrentUIState() const override { return ui; }
    int ExactUIState() const override { return exact; }
    int GlobalPlayerLevel() const override { return playerLevel; }
    // A currency that was never set reads as 0, and the lookup adds no entry for it.
    std::int64_t Currency(GameCurrencyType t) const override {
        auto it = money.find(t);
        return it == money.end() ? 0 : it->second;
    }
    int TargetLevelId() const override { return level; }
    int TargetCountryId() const override { return country; }
    bool HasAnyTrouble() const override { return false; }
    float SurplusElectricity() const override { return 0; }
    bool HasEnteredLevel(int id) const override { return entered.count(id) > 0; }
    bool AnyZoneHasPet() const override { return false; }
    std::optional<Room> DevZone(int id) const override {
        for (const auto& r : rooms)
            if (r.Id == id) return r;
        return std::nullopt;
    }
    std::vector<Room> Rooms() const override { return rooms; }
    // No filtering by tenant: each room in the list is reported as a tenant room, while
    // HasAnyTenantSigned stays false whatever the list holds.
    std::vector<Room> TenantRooms() const override { return rooms; }
    bool HasAnyTenantSigned() const override { return false; }
    int AreaState(int) const override { return 3; }
    bool IsLevelUnlocked(int) const override { return true; }
    bool IsPageOpen(UIPageId id) const override { return open.count(id) > 0; }
    // True only when the page was not open yet: opening the same page twice answers true, then
    // false. Closing works the same way the other way round.
    bool TryOpenPage(UIPageId id) override { return open.insert(id).second; }
    bool TryClosePage(UIPageId id) override { return open.erase(id) > 0; }
    void DisableGameInput(bool disable) override { gameInput.push_back(disable); }

    // Both the count and the newest index: the first spawn gives index 1, the second 2, and a
    // despawn frees no index. Before any spawn LatestCreatedActor answers index 0.
    int spawned = 0;
    std::vector<std::string> actorCalls;
    ActorHandle SpawnActor(int aiId, glm::vec3, glm::quat) override {
        actorCalls.push_back("spawn " + std::to_string(aiId));
        return ActorHandle(++spawned, 1);
    }
    ActorHandle LatestCreatedActor() const override { return ActorHandle(spawned, 1); }
    void DespawnActor(ActorHandle h) override { actorCalls.push_back("despawn " + std::to_string(h.Index())); }
    // Only logged; the actor's stored position stays as it is, so a test that needs an arrival
    // sets actorPosition itself.
    void MoveActor(ActorHandle h, glm::vec3, const std::string&, const std::string&) override {
        actorCalls.push_back("move " + std::to_string(h.Index()));
    }
    // Where each actor stands and faces, its navigation state and clip speed, by index.
    std::map<int, glm::vec3> actorPosition;
    std::map<int, glm::quat> actorRotation;
    std::map<int, int> navState;
    std::map<int, float> animSpeed;
    void SetActorPosition(ActorHandle h, glm::vec3 p) override { actorPosition[h.Index()] = p; }
    void SetActorRotation(ActorHandle h, glm::quat r) override { actorRotation[h.Index()] = r; }
    // An actor without an entry is in state 0; likewise its clip speed below defaults to 1.
    int ActorNavState(ActorHandle h) const override {
        auto it = navState.find(h.Index());
        return it == navState.end() ? 0 : it->second;
    }
    float ActorAnimSpeed(ActorHandle h) const override {
        auto it = animSpeed.find(h.Index());
        return it == animSpeed.end() ? 1.f : it->second;
    }
    void SetActorAnimSpeed(ActorHandle h, float speed) override { animSpeed[h.Index()] = speed; }

    CameraView camera{{0, 0, 0}, 10};
    mutable int glideFrames = 0;   // how long a glide keeps the camera busy, in reads
    std::optional<CameraView> MainCamera() const override { return camera; }
    // Each read while gliding uses up one count, which is why the field is mutable. Starting at 2,
    // the reads give true, true, false; the test for zero comes first, so the count never goes
    // negative.
    bool IsCameraGliding() const override { return glideFrames > 0 && glideFrames--; }
    // Arrives at once and leaves glideFrames alone; a test that wants the camera busy sets that
    // count separately.
    void FocusCamera(glm::vec3 offset, float size, float) override { camera = {offset, size}; }
    void SetCamera(glm::vec3 offset, float size) override { camera = {offset, size}; }

    // A dialog page whose lines take a given number of frames.
    struct Page : ITutorialDialogPage {
        int frames = 3;
        std::vector<std::string> shown;
        // All lines are recorded together before the first wait, and frames is the length of the
        // whole dialog, not of one line: two lines with frames at 3 still yield three times.
        Nerith::Framework::Coroutine StartDialog(const TutorialDialog& config) override {
            for (const auto& line : config.DialogList) shown.push_back(line.IDT);
            for (int i = 0; i < frames; ++i) co_yield nullptr;
        }
    } dialogPage;
    // Hands out the same member page each time, so the shown lines of successive dialogs add up
    // unless the test clears them.
    ITutorialDialogPage* OpenDialogPage() override {
        open.insert(UIPageId::Tutorial_Dialog);
        return &dialogPage;
    }
    void CloseDialogPage() override { open.erase(UIPageId::Tutorial_Dialog); }
};

// A graph made in code: nodes are added in list order and linked by the caller.
struct Graph {
    // The Graph owns the model, and guide() passes on only a pointer to it, so the Graph must
    // outlive its use by the manager.
    std::unique_ptr<TutorialFlowGraphModel> model = std::make_unique<TutorialFlowGraphModel>();
    template <class T> std::shared_ptr<T> add() {
        auto n = std::make_shared<T>();
        // The node goes into both lists as one shared object, so links set through the returned
        // pointer are seen from either.
        model->embedded.push_back(n);
        model->nodes.push_back(n);
        return n;
    }
};

// Allows each save and accepts each record, so it never holds up the record system it counts for.
struct SaveCounter : Rec::IRecorderHandler {
    int saves = 0;
    void Load(const Rec::GameRecord&) override {}
    void Save(Rec::GameRecord&) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const Rec::GameRecord&) override { return true; }
};

// Member order matters for teardown: the subscriptions go before the event list they write to, the
// manager before the queue, config and neighbours it uses, and the harness last.
struct Tutorial {
    engine::Harness h;
    FakeNeighbours n;
    TutorialConfig config;
    AppLogic::TriggeredEventManager queue;
    std::unique_ptr<TutorialManager> m = std::make_unique<TutorialManager>();
    SaveCounter counter;
    std::vector<std::string> events;   // "start ID" / "end ID" in publish order
    Nerith::Framework::ScopedSubscription startSub, endSub;

    Tutorial() {
        queue.Init();
        // Config and neighbours are handed over before the manager is registered as a record
        // handler, so it has both by the time Load runs.
        m->SetConfig(&config);
        m->SetNeighbours(&n);
        Rec::RecordManager::AddRecorderHandler(m.get());
        Rec::RecordManager::AddRecorderHandler(&counter);
        Rec::RecordManager::Load();
        recordGuideEvents();
    }
    // The handlers registered above are members, so pending writes are waited for before any
    // member is destroyed.
    ~Tutorial() { Rec::RecordManager::WaitForPendingWrites(); }
    // Fills events; in TutorialFixture.cpp, so the tests' units leave the bus out.
    void recordGuideEvents();

    // The returned reference is to the stored copy, so edits reach the config. Finish them before
    // adding another guide, as a growing list may move its entries.
    GuideInfo& guide(const std::string& id, Graph* graph = nullptr, int uiState = kMainPage) {
        GuideInfo g;
        g.GuideId = id;
        g.isEnabled = true;
        g.TargetUIStateId = static_cast<NxGame::GameApp::UIStateId>(uiState);
        if (graph) g.TutorialFlowGraph.asset = engine::Ref<TutorialFlowGraphModel>(graph->model.get());
        config.AllGuideInfos.push_back(g);
        return config.AllGuideInfos.back();
    }
    // Kept out of the constructor so that a test can add guides and set answers first.
    void init() { m->Init(); }
    // One frame of the engine, then the manager's own step, as App runs it.
    void frame(double dt = 1.0 / 60) {
        h.step(1, dt);
        m->Update();
    }
    void frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // Frames until pred holds (at most max); the count taken, or -1.
    int framesUntil(const std::function<bool()>& pred, int max = 2000) {
        // The condition is tested before each frame, so one that already holds returns 0 and runs
        // nothing. With max at 2 it is tested after 0, 1 and 2 frames.
        for (int i = 0; i <= max; ++i) {
            if (pred()) return i;
            frame();
        }
        return -1;
    }
    std::vector<std::string> requested() const {
        std::vector<std::string> ids;
        for (auto* e : queue.WaitingEvents()) ids.push_back(e->ID());
        // The active event comes last, after those still waiting, so this is not the order in
        // which they run.
        if (auto* a = queue.ActiveEvent()) ids.push_back(a->ID());
        return ids;
    }
};

// A node that records what is done with it, and may fail.
struct ProbeNode final : TutorialOutputNode {
    // Not owned; several probes can share one log to show their order, and a null log records
    // nothing.
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool fail = false;
    bool UseCoroutine() const override { return false; }
    void Init(TutorialManager&) override {
        if (log) log->push_back("init " + name);
    }
    void Run(TutorialManager&) override {
        if (log) log->push_back("run " + name);
        // Thrown after logging, so a failed run still appears in the log.
        if (fail) throw std::runtime_error("probe failed");
    }
};

} // namespace tutorialtest
