/*
 * Decides when a guide is due, runs its node graph and keeps the list of completed guides. Update
 * steps the routines and at short intervals looks for a guide to queue; StartGuide launches
 * RunBeginnerGuide, which wraps RunFlowGraph in blocking flags, a record transaction, events and
 * analytics. RunFlowGraph takes node after node through RunNode, and GraphEndWork restores input,
 * pausing and the time rate. The neighbours pointer supplies the game world and may be null, so
 * calls through it are checked first. Load and Save carry the completed list.
 */
#include "game/tutorial/TutorialManager.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"
#include "game/messages/GuideEvents.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"
#include "game/ui/widgets/TutorialTargets.h"
#include "game/ui/framework/UIManager.h"

#include "engine/anim/Ease.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <exception>
#include <stdexcept>

namespace AppLogic {

using Nerith::Framework::Coroutine;
using Nerith::Framework::EventBus;
using Nerith::Framework::IEnumerator;
using Nerith::Framework::YieldValue;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordManager;
using Nerith::LightWeightUI::UIPageId;
namespace Rec = Nerith::Framework::RecordHelper;

bool TutorialDebug::PauseGame = false;

namespace {

TutorialManager* g_instance = nullptr;
// Stands in for the catalogue while there is no config; being a named list, it lets the loops bind
// a reference without copying either list.
const std::vector<GuideInfo> kNoGuides;

void logWarning(const std::string& text) { engine::log(engine::LogLevel::Warning, text); }

// Steps a node's routine the way the container steps a routine (nested enumerators pushed and stepped at
// once), so an error raised anywhere inside it is caught here and ends the node, not the whole guide
// routine. The manager can also ask it to stop.
class GuardedNodeRun final : public IEnumerator {
public:
    // stop is held by reference so that a request raised between steps is seen; the flag must
    // outlive this object. A null routine leaves the stack empty, and the first MoveNext reports
    // the end.
    GuardedNodeRun(std::shared_ptr<IEnumerator> routine, const bool& stop) : stop_(stop) {
        if (routine) stack_.push_back(std::move(routine));
    }
    bool failed = false;
    std::string error;

    // Returns true when the top routine yields without a nested one. If A yields B, B is pushed
    // and stepped in the same call; when B ends it is popped and A goes on, still in that call, so
    // nesting costs no extra step.
    bool MoveNext() override {
        // Looked at before a step, so a step under way is finished first. failed stays false
        // because a stop isn't an error.
        if (stop_) return false;
        try {
            while (!stack_.empty()) {
                // The stack holds it while it runs: no count taken each step.
                IEnumerator* top = stack_.back().get();
                if (top->MoveNext()) {
                    YieldValue v = top->Current();
                    if (v.routine) {
                        stack_.push_back(std::move(v.routine));
                        continue;
                    }
                    return true;
                }
                stack_.pop_back();
            }
        } catch (const std::exception& e) {
            fail(e.what());
        } catch (...) {
            fail("unknown error");
        }
        return false;
    }
    // Nested routines were already handled in MoveNext, so the container gets an empty value and
    // just steps this again.
    YieldValue Current() const override { return {}; }

private:
    void fail(std::string what) {
        failed = true;
        error = std::move(what);
        stack_.clear();
    }
    std::vector<std::shared_ptr<IEnumerator>> stack_;
    const bool& stop_;
};

// Real time as the engine's real-time wait counts it (every frame's unscaled time).
Coroutine RealtimeWait(float seconds) {
    // Yields before adding, so the time before the first yield isn't counted. At 0.02 seconds a
    // frame, 2 seconds take about 100 steps; zero or less ends without waiting.
    float waited = 0;
    while (waited < seconds) {
        co_yield nullptr;
        waited += engine::time().unscaledDeltaTime;
    }
}

} // namespace

const std::map<std::string, std::string>& TutorialManager::OldToNewGuideIdMap() {
    static const std::map<std::string, std::string> map = {
        {"d3ce9476-bf93-4b3b-a7be-93b5e7482e75", "初次进入游戏"}, {"882f0cb1-6fe4-4f35-984d-79539cbc941e", "建造房间"},
        {"4e42ea55-8309-46d8-9b3b-c530559b37e6", "租客升级"},     {"5a4cb264-dfd0-47a6-be9c-aa5c8f412507", "大额现金"},
        {"d533b413-ea97-489d-adee-d29ad500f9bb", "电力故障"},     {"dc5b916c-ad16-4df5-9838-72cb855b083f", "电力不足1"},
        {"d834d01f-3734-4847-bea5-47d0aedf79ad", "电力不足2"},    {"e2de7021-4267-40ca-aeb4-b68556f571e9", "物业办公室"},
        {"5df3edc5-2d67-4331-b08e-c93796f52d0d", "新关卡解锁提示"}, {"dea8a76c-0475-4170-b038-4ded1f766471", "关卡解锁说明"},
        {"578b5985-49b8-4a64-ba3e-3505db7412d4", "文员室建造"},   {"a84d1c43-360b-4bf7-a119-10bd5d615239", "进入新关卡"},
    };
    return map;
}

// One counter serves all managers and each call gives a new number, so a differing stamp tells a
// reader that the completed list may have changed.
std::uint64_t TutorialManager::NextCompletedStamp() {
    static std::uint64_t clock = 0;
    return ++clock;
}

void TutorialManager::MarkCompleted(const std::string& guideId) {
    _completedGuideList.insert(guideId);
    _completedStamp = NextCompletedStamp();
}

// The hooks capture this, so the destructor has to clear them; otherwise the UI would call into a
// destroyed manager. Config falls back to the shared instance for pages that ask before Init.
TutorialManager::TutorialManager() {
    g_instance = this;
    Nerith::LightWeightUI::UIManager::IsGuideRunning = [this] { return IsGuideRunning(); };
    auto& pages = TutorialPageContext::Get();
    pages.Config = [this] { return _config ? _config : TutorialConfig::Instance(); };
    pages.RunningGuideId = [this] { return _currentGuideId; };
    pages.HasSkippedDialogue = [this] { return HasSkippedDialogue; };
    pages.SetSkippedDialogue = [this] {
        // Kept with the guide's record: the transaction of the running guide writes it at its end.
        HasSkippedDialogue = true;
    };
    pages.OnShuShuGuide = [this](const std::string& step) {
        if (_neighbours) _neighbours->OnShuShuGuide(step);
    };
    TutorialUiRef::RunningGuideId() = [this] { return _currentGuideId; };
    TutorialUiRef::TargetLevelId() = [this] { return _neighbours ? _neighbours->TargetLevelId() : 0; };
}

TutorialManager::~TutorialManager() {
    // If another manager has been built since, Instance keeps returning that one.
    if (g_instance == this) g_instance = nullptr;
    Nerith::LightWeightUI::UIManager::IsGuideRunning = {};
    TutorialPageContext::Get() = {};
    TutorialUiRef::RunningGuideId() = {};
    TutorialUiRef::TargetLevelId() = {};
}

TutorialManager* TutorialManager::Instance() { return g_instance; }

TutorialNodeServices& TutorialManager::NodeServices() const {
    static TutorialNodeServices notThere;
    return _nodeServices ? *_nodeServices : notThere;
}

void TutorialManager::Init() {
    if (!_config) _config = TutorialConfig::Instance();
    // Worked out from the completed list as it stands now. Load doesn't recompute the flag, so the
    // record has to be loaded before Init.
    _allTutorialsDone = CheckAllTutorialsDone();
    _isInitialized = true;
}

void TutorialManager::Update() {
    if (!_isInitialized) return;
    _coroutineDriverContainer.Update();
    // Unscaled time keeps the pace of the check independent of the game's time rate. At 16 ms a
    // frame the sum passes 0.1 on the seventh frame (0.112), and the excess is dropped, not
    // carried over.
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer > 0.1f) {
        _checkTimer = 0;
        TriggerTutorialEvent();
    }
}

// The pointer leads into the config's own list. _currentGuide keeps it for a whole run, so the
// list must not be changed meanwhile.
const GuideInfo* TutorialManager::FindGuideInfo(const std::string& guideId) const {
    if (!_config) return nullptr;
    for (const auto& g : _config->AllGuideInfos)
        if (g.GuideId == guideId) return &g;
    return nullptr;
}

// No config, or no enabled guide, counts as done; with the flag set from this, the trigger check
// stops looking.
bool TutorialManager::CheckAllTutorialsDone() const {
    for (const auto& g : _config ? _config->AllGuideInfos : kNoGuides)
        if (g.isEnabled && !IsGuideCompleted(g.GuideId)) return false;
    return true;
}

std::pair<int, int> TutorialManager::EnabledGuidesCompleted() const {
    int enabled = 0, completed = 0;
    for (const auto& g : _config ? _config->AllGuideInfos : kNoGuides) {
        if (!g.isEnabled) continue;
        ++enabled;
        if (IsGuideCompleted(g.GuideId)) ++completed;
    }
    return {completed, enabled};
}

std::vector<std::string> TutorialManager::EnabledGuideIds() const {
    std::vector<std::string> ids;
    for (const auto& g : _config ? _config->AllGuideInfos : kNoGuides)
        if (g.isEnabled) ids.push_back(g.GuideId);
    return ids;
}

std::string TutorialManager::StatusLine() const {
    auto [completed, enabled] = EnabledGuidesCompleted();
    std::string s = "tutorial: ";
    if (IsGuideRunning())
        s += "running " + _currentGuideId + " at " + (_currentNode.empty() ? std::string("start") : _currentNode);
    else
        s += "idle";
    s += ", completed " + std::to_string(completed) + "/" + std::to_string(enabled);
    s += std::string(", block pop-ups ") + (_isBlockPopPage ? "yes" : "no");
    s += std::string(", block guides ") + (_isBlockGuide ? "yes" : "no");
    return s;
}

float TutorialManager::GetFirstTroubleFixDuration() const {
    return _config ? _config->TroubleFixDuration : TutorialConfig{}.TroubleFixDuration;
}

// The first PlayerLevelMoreThanOrEqual condition decides alone. A guide asking for level 3 with
// AutoFinishHigherLevel 5 is outdated from level 8 on; one without such a condition is not
// outdated at any level.
bool TutorialManager::CheckGuideIsOutDated(const GuideInfo& guide) const {
    if (!_config || !_config->AutoFinishOutDatedGuide) return false;
    for (const auto& c : guide.TriggerConditionList) {
        if (c.Type != GuideConditionType::PlayerLevelMoreThanOrEqual) continue;
        return _neighbours && _neighbours->GlobalPlayerLevel() >= c.PlayerLevel + _config->AutoFinishHigherLevel;
    }
    return false;
}

// The conditions must hold together, so an empty list passes. Without neighbours the player level
// and balances count as 0, while conditions that ask about rooms or levels fail:
// PlayerLevelLessThan 3 passes, RoomHavePet doesn't.
bool TutorialManager::CheckGuideTriggerCondition(const GuideInfo& guide) const {
    auto* n = _neighbours;
    const int playerLevel = n ? n->GlobalPlayerLevel() : 0;
    auto balance = [&](cfg::Hearthold::GameCurrencyType t) -> std::int64_t { return n ? n->Currency(t) : 0; };
    for (const auto& c : guide.TriggerConditionList) {
        bool holds = true;
        switch (c.Type) {
        case GuideConditionType::CurrencyLessThan: holds = balance(c.CurrencyType) < c.CurrencyAmount; break;
        // Equality counts: a balance of 100 meets an amount of 100, which makes this the exact
        // opposite of CurrencyLessThan.
        case GuideConditionType::CurrencyMoreThan: holds = balance(c.CurrencyType) >= c.CurrencyAmount; break;
        case GuideConditionType::DevZoneTrouble: holds = n && n->HasAnyTrouble(); break;
        case GuideConditionType::PowerValueLessThan: holds = n && n->SurplusElectricity() < c.PowerValue; break;
        case GuideConditionType::CurrentLevelId: holds = n && n->TargetLevelId() == c.LevelId; break;
        case GuideConditionType::PlayerLevelMoreThanOrEqual: holds = playerLevel >= c.PlayerLevel; break;
        case GuideConditionType::PlayerLevelLessThan: holds = playerLevel < c.PlayerLevel; break;
        case GuideConditionType::RoomHaveTenant: holds = n && n->HasAnyTenantSigned(); break;
        case GuideConditionType::CompleteGuide: holds = IsGuideCompleted(c.GuideId); break;
        case GuideConditionType::TargetAreaIsLocked: holds = n && n->AreaState(c.LevelId) != 3; break;
        case GuideConditionType::TargetLevelIsLocked: holds = n && !n->IsLevelUnlocked(c.LevelId); break;
        case GuideConditionType::TargetRoomHaveTenant: {
            auto zone = n ? n->DevZone(c.RoomId) : std::nullopt;
            holds = zone && zone->HasTenant;
            break;
        }
        case GuideConditionType::RoomHavePet: holds = n && n->AnyZoneHasPet(); break;
        // A room that can't be found fails this test; a missing zone is not taken for a zone
        // without a pet.
        case GuideConditionType::TargetRoomNotHavePet: {
            auto zone = n ? n->DevZone(c.RoomId) : std::nullopt;
            holds = zone && !zone->HasPet;
            break;
        }
        case GuideConditionType::RoomHaveTenantAndNoTrouble: {
            holds = false;
            if (n)
                for (const auto& r : n->TenantRooms())
                    if (r.HasTenant && !r.TenantSpawning && !r.InTrouble) holds = true;
            break;
        }
        // One single room has to pass the whole list; two rooms that each meet half of it don't
        // count. passes starts true, so an empty list accepts the first room, yet with no rooms at
        // all the condition fails.
        case GuideConditionType::AnyRoomMeetRequirements: {
            holds = false;
            if (!n) break;
            const bool anySigned = n->HasAnyTenantSigned();
            for (const auto& r : n->Rooms()) {
                bool passes = true;
                for (auto s : c.SelectConditionList) {
                    switch (s) {
                    case SelectConditionType::HaveTenant: passes = r.HasTenant; break;
                    case SelectConditionType::HaveTenantAndNotSpawning: passes = r.HasTenant && !r.TenantSpawning; break;
                    case SelectConditionType::NotHaveTenant: passes = !r.HasTenant; break;
                    case SelectConditionType::HavePet: passes = r.HasPet; break;
                    case SelectConditionType::NotHavePet: passes = !r.HasPet; break;
                    case SelectConditionType::NotTrouble: passes = !r.InTrouble; break;
                    case SelectConditionType::HaveTenantAndSigning: passes = anySigned; break;
                    }
                    if (!passes) break;
                }
                if (passes) {
                    holds = true;
                    break;
                }
            }
            break;
        }
        default: break;
        }
        if (!holds) return false;
    }
    return true;
}

// The guide may name either the current or the exact state, and one match is enough. Without
// neighbours no guide matches, so none is queued.
bool TutorialManager::MatchesUIState(const GuideInfo& guide) const {
    if (!_neighbours) return false;
    const int target = static_cast<int>(guide.TargetUIStateId);
    return target == _neighbours->CurrentUIState() || target == _neighbours->ExactUIState();
}

// Walks the catalogue in its order and queues at most one guide, so an earlier entry wins over a
// later one. Nothing happens while a guide runs or an upgrade animation plays.
void TutorialManager::TriggerTutorialEvent() {
    if (_allTutorialsDone || IsGuideRunning() || (_neighbours && _neighbours->IsUpgradeAniming())) return;
    for (const auto& guide : _config ? _config->AllGuideInfos : kNoGuides) {
        // _isBlockGuide stays up for about four seconds past a guide's end; in that time only
        // GuideId_buildRoom may follow.
        if (_isBlockGuide && guide.GuideId != GuideId_buildRoom) continue;
        if (!guide.isEnabled || IsGuideCompleted(guide.GuideId)) continue;
        // Tested before the UI state and the conditions, so an outdated guide is closed wherever
        // the player is. The scan then goes on, and a later guide can still be queued in the same
        // pass.
        if (CheckGuideIsOutDated(guide)) {
            RecordManager::BeginTransaction(ETransactionName::Tutorial);
            MarkCompleted(guide.GuideId);
            _allTutorialsDone = CheckAllTutorialsDone();
            RecordManager::EndTransaction(ETransactionName::Tutorial);
            continue;
        }
        if (!MatchesUIState(guide) || !CheckGuideTriggerCondition(guide)) continue;
        if (auto* queue = TriggeredEventManager::Instance())
            queue->AddTriggeredEvent(TriggeredEventTutorial::New(PopupGuideInfo{guide.GuideId, guide.isEnabled}));
        return;
    }
}

// True means the routine was handed over, not that the guide runs: _currentGuideId is set inside
// RunBeginnerGuide, which repeats the completed and running checks at its first step.
bool TutorialManager::StartGuide(const std::string& guideId) {
    if (!FindGuideInfo(guideId)) {
        logWarning("开始引导失败：找不到引导 " + guideId);
        return false;
    }
    if (IsGuideCompleted(guideId)) {
        logWarning("开始引导失败：引导 " + guideId + " 已完成");
        return false;
    }
    if (IsGuideRunning()) {
        logWarning("开始引导失败：引导 " + _currentGuideId + " 正在进行，" + guideId + " 不开始");
        return false;
    }
    _coroutineDriverContainer.StartCoroutine(RunBeginnerGuide(guideId));
    return true;
}

void TutorialManager::StartFlowGraph(const TutorialFlowGraphModel* graph, std::function<void()> onComplete) {
    _coroutineDriverContainer.StartCoroutine(RunFlowGraph(graph), std::move(onComplete));
}

// A graph that is already linked is used as it is; otherwise the address is loaded, so
// Tutorial/Guide_CoreGameplay becomes GameConfigs/Tutorial/Guide_CoreGameplay. Null is a valid
// answer: RunFlowGraph then runs no node and goes straight to its end work.
const TutorialFlowGraphModel* TutorialManager::GraphOf(const GuideInfo& guide) const {
    if (auto* g = guide.TutorialFlowGraph.asset.get()) return g;
    const std::string& address = guide.TutorialFlowGraph.address.address;
    if (address.empty()) return nullptr;
    auto ref = engine::resources::load<TutorialFlowGraphModel>("GameConfigs/" + address);
    if (!ref) logWarning("引导 " + guide.GuideId + " 的流程图不存在: " + address);
    return ref.get();
}

void TutorialManager::SendAnalytics(const std::string& guideId, bool start) const {
    struct Pair {
        const char* id;
        const char* startA;
        const char* startB;
        const char* endA;
        const char* endB;
    };
    static const Pair pairs[] = {
        {"初次进入游戏", "Tuto_Map1_Start", "首次进入游戏强制引导-开始", "Tuto_Map1_Finish", "首次进入游戏强制引导-完成"},
        {"进入新关卡", "Tuto_Map2_Start", "进入关卡2强制引导-开始", "Tuto_Map2_Finish", "进入关卡2强制引导-完成"},
        {"初次进入关卡3", "Tuto_Map3_Start", "进入关卡3强制引导-开始", "Tuto_Map3_Finish", "进入关卡3强制引导-完成"},
    };
    // For the first entry's start, OnKeyTutorial gets both texts joined, while OnAFCustomEventOnce
    // gets just Tuto_Map1_Start. Guides not in the table send nothing.
    for (const auto& p : pairs) {
        if (guideId != p.id) continue;
        const std::string a = start ? p.startA : p.endA;
        AnalyticsManager::OnKeyTutorial(a + (start ? p.startB : p.endB));
        AnalyticsManager::OnAFCustomEventOnce(a);
    }
}

// guideId is taken by value because the routine lives on over many frames, when the caller's
// string may be gone.
Coroutine TutorialManager::RunBeginnerGuide(std::string guideId) {
    // Completed or refused between the request and this first step: nothing runs.
    if (IsGuideCompleted(guideId) || IsGuideRunning()) co_return;
    _isBlockPopPage = true;
    _isBlockGuide = true;
    _currentGuideId = guideId;
    _coreGuideRunning = guideId == GuideId_CoreGameplay;
    _currentGuide = FindGuideInfo(guideId);
    _currentNode.clear();
    SendAnalytics(guideId, true);
    // Stays open while the graph runs and is closed after the guide is marked, so the completion
    // falls inside the same transaction as the guide's other record changes.
    RecordManager::BeginTransaction(ETransactionName::Tutorial);
    GuideStartEvent start;
    start.GuideId = guideId;
    EventBus::Global().Publish(start);
    co_yield RunFlowGraph(_currentGuide ? GraphOf(*_currentGuide) : nullptr);
    // Reached whether the graph finished, had a failing node, was ended early or was missing, so a
    // guide that breaks is not offered again.
    MarkCompleted(guideId);
    _allTutorialsDone = CheckAllTutorialsDone();
    // Cleared before the end event, so a listener asking for the running guide id gets an empty
    // one.
    _currentGuideId.clear();
    _coreGuideRunning = false;
    _currentGuide = nullptr;
    _currentNode.clear();
    RecordManager::EndTransaction(ETransactionName::Tutorial);
    GuideEndEvent end;
    end.GuideId = guideId;
    EventBus::Global().Publish(end);
    SendAnalytics(guideId, false);
    co_yield RealtimeWait(2);
    // Pop-ups return two seconds after the end, other guides after four.
    _isBlockPopPage = false;
    co_yield RealtimeWait(2);
    _isBlockGuide = false;
}

void TutorialManager::LogNodeError(const ITutorialNode* node, const std::string& what) const {
    engine::log(engine::LogLevel::Error, "引导 " + (_currentGuideId.empty() ? std::string("(无)") : _currentGuideId) +
                                             " 的节点 " + (node ? node->ClassName() : std::string("Init")) +
                                             " 出错: " + what);
}

// A yielded routine can't hand back a result, so failure is reported through a flag shared with
// RunFlowGraph, which uses the same one for the whole graph.
Coroutine TutorialManager::RunNode(ITutorialNode* node, std::shared_ptr<bool> failed) {
    if (!node->UseCoroutine()) {
        try {
            node->Run(*this);
        } catch (const std::exception& e) {
            LogNodeError(node, e.what());
            *failed = true;
        }
        co_return;
    }
    std::shared_ptr<IEnumerator> routine;
    // The call itself can throw before there is a routine to step, as the base AsyncRun does, so
    // it needs its own guard.
    try {
        routine = node->AsyncRun(*this).enumerator();
    } catch (const std::exception& e) {
        LogNodeError(node, e.what());
        *failed = true;
        co_return;
    }
    auto guarded = std::make_shared<GuardedNodeRun>(std::move(routine), _endGraphRequested);
    co_yield std::shared_ptr<IEnumerator>(guarded);
    if (guarded->failed) {
        LogNodeError(node, guarded->error);
        *failed = true;
    }
}

ITutorialNode* TutorialManager::NextNode(ITutorialNode* node) {
    try {
        return node->GetNextNode();
    } catch (const std::exception& e) {
        LogNodeError(node, e.what());
        return nullptr;
    }
}

// Each way out of the loop leads to GraphEndWork, so the input blocked at the start is released
// again after a failing node, an early end or a missing graph.
Coroutine TutorialManager::RunFlowGraph(const TutorialFlowGraphModel* graph) {
    // Read once at the start: a graph started while no guide runs must not write its nodes into
    // _currentNode.
    const bool mainGraph = !_currentGuideId.empty();
    DisableGameInput(true);
    DisableUIInput(true);
    ITutorialNode* node = nullptr;
    // A request left over from an earlier graph would otherwise end this one before its first
    // node.
    _endGraphRequested = false;
    if (graph) {
        try {
            graph->Init(*this);
            node = graph->GetEntryNode();
        } catch (const std::exception& e) {
            LogNodeError(nullptr, e.what());
        }
    }
    auto failed = std::make_shared<bool>(false);
    while (node && !_endGraphRequested) {
        if (mainGraph) _currentNode = node->ClassName();
        // A node that fails ends its graph; the guide then ends as usual.
        co_yield RunNode(node, failed);
        // The request can arrive while the node runs; a node that was cut short must not be asked
        // for its successor.
        if (*failed || _endGraphRequested) break;
        node = NextNode(node);
    }
    if (_endGraphRequested)
        engine::log(engine::LogLevel::Info, "引导 " + _currentGuideId + " 在节点 " +
                                                (node ? node->ClassName() : std::string("Init")) + " 结束: " +
                                                _endGraphReason);
    _endGraphRequested = false;
    GraphEndWork();
}

// Just raises the flag. GuardedNodeRun sees it before its next step, the loop then stops, and
// RunBeginnerGuide marks the guide completed as after a normal end.
void TutorialManager::EndRunningGraph(const std::string& why) {
    if (!IsGuideRunning()) return;
    _endGraphRequested = true;
    _endGraphReason = why;
}

void TutorialManager::GraphEndWork() {
    if (_neighbours) _neighbours->TryClosePage(UIPageId::Tutorial_Dialog);
    for (auto& control : TutorialUiControl::AllControls()) control.Release();
    TutorialUiControl::Clear();
    // This flag, _pauseGame_Dialog and _pauseGame are lowered before UpdatePauseGameState runs, so
    // a dialog cut off half-way doesn't keep the game paused.
    TutorialDebug::PauseGame = false;
    _pauseGame_Dialog = false;
    DisableGameInput(false);
    DisableUIInput(false);
    _pauseGame = false;
    UpdatePauseGameState();
    _pauseSimTime = false;
    SetGameTimeRate(1);
    // Branches the nodes left running end with the graph; only the camera follow goes on.
    for (const auto& id : _nodeRoutines)
        if (id != _cameraFollowEnumeratorGuid) _coroutineDriverContainer.StopCoroutine(id);
    _nodeRoutines.clear();
    // Moved out first: should an action register another one, the list being walked doesn't
    // change, and the newcomer waits for the next graph's end.
    auto actions = std::move(_graphEndActions);
    _graphEndActions.clear();
    for (auto& action : actions) action();
}

// For branches started by nodes. The id is remembered so that GraphEndWork can stop the branch,
// and ids of finished routines are dropped on the way to keep the list short.
engine::Guid TutorialManager::StartCoroutine(std::shared_ptr<IEnumerator> routine, std::function<void()> onComplete) {
    auto id = _coroutineDriverContainer.StartCoroutine(std::move(routine), std::move(onComplete));
    _nodeRoutines.erase(std::remove_if(_nodeRoutines.begin(), _nodeRoutines.end(),
                                       [&](const engine::Guid& g) { return !_coroutineDriverContainer.IsRunning(g); }),
                        _nodeRoutines.end());
    _nodeRoutines.push_back(id);
    return id;
}

// Not remembered in _nodeRoutines, so it goes on after the graph ends.
engine::Guid TutorialManager::StartDetached(std::shared_ptr<IEnumerator> routine) {
    return _coroutineDriverContainer.StartCoroutine(std::move(routine));
}

void TutorialManager::StopCoroutine(const engine::Guid& id) { _coroutineDriverContainer.StopCoroutine(id); }

bool TutorialManager::IsCoroutineRunning(const engine::Guid& id) const { return _coroutineDriverContainer.IsRunning(id); }

// pred is asked before any wait, so one that already holds costs no frame. Running out of time is
// logged and the wait simply ends, without failing the node.
Coroutine TutorialManager::BoundedWait(std::function<bool()> pred, std::string nodeName) {
    float waited = 0;
    while (!pred()) {
        if (waited >= kBoundedWaitSeconds) {
            logWarning("引导 " + _currentGuideId + " 的节点 " + nodeName + " 等待超过 " +
                       std::to_string(static_cast<int>(kBoundedWaitSeconds)) + " 秒，继续下一步");
            co_return;
        }
        co_yield nullptr;
        const float dt = engine::time().unscaledDeltaTime;
        // A frame longer than one second counts as nothing, so a long stall can't use up the
        // limit: frames of 0.5, 3 and 0.5 seconds add up to 1.
        waited += dt > 1.f ? 0.f : dt;
    }
}

void TutorialManager::SetGameTimeRate(float rate) { Nerith::Framework::AppTimeUtil::ScaleTime(rate); }

void TutorialManager::ResumeGame() {
    _pauseGame = false;
    UpdatePauseGameState();
}

void TutorialManager::UpdatePauseGameState() {
    using Nerith::Framework::AppTimeUtil;
    using Nerith::Framework::PauseGameCause;
    if (IsPauseGame())
        AppTimeUtil::PauseGame(PauseGameCause::Tutorial);
    else
        AppTimeUtil::StartGame(PauseGameCause::Tutorial);
}

void TutorialManager::SetDialogPause(bool pause) {
    _pauseGame_Dialog = pause;
    UpdatePauseGameState();
}

void TutorialManager::DisableUIInput(bool block) {
    if (!_neighbours) return;
    if (block)
        _neighbours->TryOpenPage(UIPageId::Tutorial_DisableUIInput);
    else
        _neighbours->TryClosePage(UIPageId::Tutorial_DisableUIInput);
}

void TutorialManager::DisableGameInput(bool disable) {
    if (_neighbours) _neighbours->DisableGameInput(disable);
}

// Waits for the glide to finish and then two frames more; without neighbours just the two frames
// pass.
Coroutine TutorialManager::MoveCameraPosition(TutorialMoveCameraPosition config) {
    if (_neighbours) _neighbours->FocusCamera(config.Position, config.CameraSize, config.Duration);
    while (_neighbours && _neighbours->IsCameraGliding()) co_yield nullptr;
    co_yield nullptr;
    co_yield nullptr;
}

Coroutine TutorialManager::SetCameraPosition(TutorialCameraPosition config) {
    if (_neighbours) _neighbours->SetCamera(config.Position, config.CameraSize);
    co_return;
}

void TutorialManager::StartCameraFollow(TutorialCameraFollow config, std::function<glm::vec3()> target) {
    StopCameraFollow();
    _cameraFollowEnumeratorGuid = _coroutineDriverContainer.StartCoroutine(
        CameraFollow(std::move(config), std::move(target), [] { return false; }));
}

void TutorialManager::StopCameraFollow() {
    if (_coroutineDriverContainer.IsRunning(_cameraFollowEnumeratorGuid))
        _coroutineDriverContainer.StopCoroutine(_cameraFollowEnumeratorGuid);
}

// Blends from where the camera stood to the moving target. With a start at x 4, a target at 10 and
// no offset, d is 6: the camera is at 4 for t 0, at 7 for t 0.5 and at 10 for t 1. If the target
// has moved to 12 by t 0.5, the camera is at 9. After Duration it stays locked on until stop
// returns true or the routine is stopped.
Coroutine TutorialManager::CameraFollow(TutorialCameraFollow config, std::function<glm::vec3()> target,
                                        std::function<bool()> stop) {
    auto start = _neighbours ? _neighbours->MainCamera() : std::nullopt;
    if (!start || !target) co_return;
    const glm::vec3 d = target() + config.Offset - start->Offset;
    const float s = config.CameraSize - start->Size;
    float elapsed = 0;
    for (;;) {
        if (stop && stop()) {
            if (!config.AnalyticsParam.empty() && _neighbours) _neighbours->OnShuShuGuide(config.AnalyticsParam);
            co_return;
        }
        // A Duration of zero or less jumps to the end of the blend and avoids the division.
        const float raw = config.Duration > 0 ? std::clamp(elapsed / config.Duration, 0.f, 1.f) : 1.f;
        const float t = engine::evaluate(config.EaseType, raw);
        if (_neighbours) _neighbours->SetCamera(target() + config.Offset - d * (1 - t), config.CameraSize - s * (1 - t));
        co_yield nullptr;
        elapsed += engine::time().deltaTime;
    }
}

void TutorialManager::CreateActor(int aiId, glm::vec3 position, glm::quat rotation, const std::string& id) {
    if (!_neighbours) return;
    _actorHandleMap[id] = _neighbours->SpawnActor(aiId, position, rotation);
}

// Throws for an unknown id, which ends the calling node and its graph if the node doesn't catch
// it; BoundActor is the milder lookup that logs and returns null.
ActorHandle TutorialManager::GetActor(const std::string& id) const {
    auto it = _actorHandleMap.find(id);
    if (it == _actorHandleMap.end()) throw std::out_of_range("无法找到ID为" + id + "的角色");
    return it->second;
}

ActorHandle TutorialManager::GetLatestCreatedActorAndAssignId(const std::string& id) {
    ActorHandle h = _neighbours ? _neighbours->LatestCreatedActor() : ActorHandle{};
    _actorHandleMap[id] = h;
    return h;
}

const ActorHandle* TutorialManager::BoundActor(const std::string& id, const char* failure) const {
    auto it = _actorHandleMap.find(id);
    if (it != _actorHandleMap.end()) return &it->second;
    engine::log(engine::LogLevel::Error, std::string(failure) + "：无法找到ID为" + id + "的角色");
    return nullptr;
}

void TutorialManager::DestroyActor(const std::string& id) {
    if (!BoundActor(id, "销毁actor失败")) return;
    if (_neighbours) _neighbours->DespawnActor(_actorHandleMap[id]);
    _actorHandleMap.erase(id);
}

void TutorialManager::MoveActor(const std::string& id, glm::vec3 position, const std::string& moveAnim,
                                const std::string& idleAnim) {
    if (auto* h = BoundActor(id, "移动actor失败"); h && _neighbours) _neighbours->MoveActor(*h, position, moveAnim, idleAnim);
}

void TutorialManager::RotateActor(const std::string& id, glm::quat rotation) {
    if (auto* h = BoundActor(id, "旋转actor失败"); h && _neighbours) _neighbours->SetActorRotation(*h, rotation);
}

void TutorialManager::SetActorPosition(const std::string& id, glm::vec3 position) {
    if (auto* h = BoundActor(id, "设置actor位置失败"); h && _neighbours) _neighbours->SetActorPosition(*h, position);
}

// An unknown id or missing neighbours count as arrived, so a node waiting for the move isn't
// stuck.
bool TutorialManager::IsActorMoveComplete(const std::string& id) const {
    auto* h = BoundActor(id, "检查actor移动状态失败");
    return !h || !_neighbours || _neighbours->IsActorMoveComplete(*h);
}

int TutorialManager::GetActorNavState(const std::string& id) const {
    auto* h = BoundActor(id, "检查actor移动状态失败");
    return h && _neighbours ? _neighbours->ActorNavState(*h) : 0;
}

float TutorialManager::GetPlayAnimSpeed(const std::string& id) const {
    auto* h = BoundActor(id, "检查actor移动状态失败");
    return h && _neighbours ? _neighbours->ActorAnimSpeed(*h) : 0;
}

void TutorialManager::SetPlayAnimSpeed(const std::string& id, float speed) {
    if (auto* h = BoundActor(id, "检查actor移动状态失败"); h && _neighbours) _neighbours->SetActorAnimSpeed(*h, speed);
}

Coroutine TutorialManager::Dialog(TutorialDialog config) {
    co_yield Nerith::Framework::WaitForSecondsRealtime_Tutorial::Get(config.DelayTime);
    // Comes after the delay, so the dialog's pause doesn't begin before the dialog is due.
    SetDialogPause(!config.IsContinueGame);
    // The page gets at least one line; an empty config shows a notice that no dialog was set up.
    if (config.DialogList.empty()) {
        TutorialDialog::Dialog line;
        line.IDT = "没有配置对话！！！";
        config.DialogList.push_back(line);
    }
    if (auto* page = _neighbours ? _neighbours->OpenDialogPage() : nullptr) co_yield page->StartDialog(config);
    if (_neighbours) _neighbours->CloseDialogPage();
    SetDialogPause(false);
    if (!config.AnalyticsParam.empty() && _neighbours) _neighbours->OnShuShuGuide(config.AnalyticsParam);
}

void TutorialManager::TryAutoCompleteGuide(const std::string& guideId) {
    // A running guide is left to RunBeginnerGuide, which marks it at its own end.
    if (IsGuideCompleted(guideId) || IsGuideRunning(guideId)) return;
    CompleteInTransaction(guideId);
    GuideEndEvent end;
    end.GuideId = guideId;
    EventBus::Global().Publish(end);
    engine::log(engine::LogLevel::Info, "自动完成引导：" + guideId);
}

// The transaction object ends with this function, so the transaction is over before
// TryAutoCompleteGuide publishes the end event.
void TutorialManager::CompleteInTransaction(const std::string& guideId) {
    Rec::RecordTransaction transaction(ETransactionName::Tutorial);
    MarkCompleted(guideId);
}

void TutorialManager::OnDevZoneUpgradeForGuide(int devZoneType) {
    if (devZoneType == 3) TryAutoCompleteGuide(GuideId_devZoneTrouble);   // PropertyOffice
    if (devZoneType == 14) TryAutoCompleteGuide(GuideId_Garbage);         // CleanRoom
}

// Closes GuideId_BackToOldLevel without running it, once GuideId_EntryNewLevel is completed; the
// first check keeps the event from being sent again on later entries.
void TutorialManager::OnLevelEntry() {
    if (!IsGuideCompleted(GuideId_EntryNewLevel) || IsGuideCompleted(GuideId_BackToOldLevel)) return;
    if (!_neighbours || _neighbours->TargetCountryId() != 1) return;
    MarkCompleted(GuideId_BackToOldLevel);
    GuideEndEvent end;
    end.GuideId = GuideId_BackToOldLevel;
    EventBus::Global().Publish(end);
}

void TutorialManager::Load(const Rec::GameRecord& record) {
    _completedGuideList.clear();
    // Clearing the list is a change too, so it takes a new stamp even if the record holds no
    // guide.
    _completedStamp = NextCompletedStamp();
    HasSkippedDialogue = false;
    const auto& r = record.TutorialRecord;
    switch (r.TutorialRecordVersion) {
    case Rec::TutorialRecordVersion::NoVersion:
        // A save from before the tutorial: its player has played past every guide.
        if (record.version != Rec::GameRecordVersion::NoVersion) {
            const TutorialConfig* config = _config ? _config : TutorialConfig::Instance();
            for (const auto& g : config->AllGuideInfos) MarkCompleted(g.GuideId);
        }
        return;
    case Rec::TutorialRecordVersion::Init:
    case Rec::TutorialRecordVersion::NewGuideId: break;
    default:
        logWarning("教程存档版本未知: " + std::to_string(static_cast<int>(r.TutorialRecordVersion)) +
                   "，按当前版本读取");
        break;
    }
    const bool old = r.TutorialRecordVersion == Rec::TutorialRecordVersion::Init;
    if (r.CompletedGuideIds)
        for (const auto& id : *r.CompletedGuideIds) {
            if (!id || id->empty()) continue;
            if (old)
                if (auto it = OldToNewGuideIdMap().find(*id); it != OldToNewGuideIdMap().end()) {
                    MarkCompleted(it->second);
                    continue;
                }
            // Reached for current ids and for old ones the map doesn't know, which are kept
            // unchanged.
            MarkCompleted(*id);
        }
    HasSkippedDialogue = r.HasSkippedDialogue;
}

void TutorialManager::Save(Rec::GameRecord& record) {
    auto& r = record.TutorialRecord;
    // The list is written with the ids now in use, and this version tells Load not to run them
    // through the old map.
    r.TutorialRecordVersion = Rec::TutorialRecordVersion::NewGuideId;
    r.CompletedGuide = std::nullopt;
    std::vector<Rec::RecordString> ids;
    for (const auto& id : _completedGuideList) ids.emplace_back(id);
    r.CompletedGuideIds = std::move(ids);
    r.HasSkippedDialogue = HasSkippedDialogue;
}

} // namespace AppLogic
