#pragma once
// TutorialManager: the scripted tutorial. It keeps the guide catalogue and the completed guides (saved),
// walks the catalogue every 0.1 s of real time and asks the pop-up queue for the first guide that is due,
// and runs a started guide's graph on its own routine container, stepped once a frame from Update, while
// pop-ups, other guides and saves wait. It is also the context the guide's nodes drive the game through.
#include "game/framework/routines/CoroutineDriver.h"
#include "game/framework/settings/GuideIds.h"
#include "game/record/RecordManager.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialNeighbours.h"
#include "game/tutorial/TutorialParams.h"

#include "engine/core/Guid.h"

#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

class ITutorialNode;
class TutorialFlowGraphModel;
class TutorialNodeServices;

// Forces the tutorial pause while set; every graph's end clears it.
struct TutorialDebug {
    static bool PauseGame;
};

class TutorialManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    using Coroutine = Nerith::Framework::Coroutine;
    static constexpr const char *GuideId_CoreGameplay = Nerith::Framework::GuideIds::CoreGameplay;
    static constexpr const char *GuideId_buildRoom = Nerith::Framework::GuideIds::BuildRoom;
    static constexpr const char *GuideId_devZoneTrouble = Nerith::Framework::GuideIds::DevZoneTrouble;
    static constexpr const char *GuideId_Garbage = Nerith::Framework::GuideIds::Garbage;
    static constexpr const char *GuideId_EntryNewLevel = Nerith::Framework::GuideIds::EntryNewLevel;
    static constexpr const char *GuideId_BackToOldLevel = Nerith::Framework::GuideIds::BackToOldLevel;
    // Node waits on a condition give up after this much real time.
    static constexpr float kBoundedWaitSeconds = 60;
    static const std::map<std::string, std::string>& OldToNewGuideIdMap();

    TutorialManager();
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    static TutorialManager* Instance();
    // The features' answers; not owned. Null: no condition holds, nothing is blocked.
    void SetNeighbours(ITutorialNeighbours* neighbours) { _neighbours = neighbours; }
    ITutorialNeighbours* Neighbours() const { return _neighbours; }
    // What the building, trouble, pet and feature nodes act on; not owned. Null: every answer is "not there".
    void SetNodeServices(TutorialNodeServices* services) { _nodeServices = services; }
    TutorialNodeServices& NodeServices() const;
    // Tests give the settings directly; otherwise Init reads the asset.
    void SetConfig(const TutorialConfig* config) { _config = config; }
    const TutorialConfig* Config() const { return _config; }

    void Init();
    void Update();
    void TriggerTutorialEvent();
    // False when it starts nothing: an unknown, completed or refused guide (logged).
    bool StartGuide(const std::string& guideId);
    void StartFlowGraph(const TutorialFlowGraphModel* graph, std::function<void()> onComplete);
    void OnLevelEntry();
    void TryAutoCompleteGuide(const std::string& guideId);
    // A dev zone of that row type finished an upgrade.
    void OnDevZoneUpgradeForGuide(int devZoneType);

    bool IsGuideRunning() const { return !_currentGuideId.empty(); }
    bool IsGuideRunning(const std::string& guideId) const { return IsGuideRunning() && _currentGuideId == guideId; }
    bool IsGuideCompleted(const std::string& guideId) const { return _completedGuideList.count(guideId) > 0; }
    bool IsCoreGameplayGuideCompleted() const { return IsGuideCompleted(GuideId_CoreGameplay); }
    // Asked every frame by the street's ambience: kept beside the running guide's id instead of compared with it.
    bool IsCoreGameplayGuideRunning() const { return _coreGuideRunning; }
    bool IsBuildRoomGuideCompleted() const { return IsGuideCompleted(GuideId_buildRoom); }
    bool IsDevZoneTroubleGuideCompleted() const { return IsGuideCompleted(GuideId_devZoneTrouble); }
    float GetFirstTroubleFixDuration() const;
    const std::string& CurrentGuideId() const { return _currentGuideId; }
    bool IsBlockPopPage() const { return _isBlockPopPage; }
    bool IsBlockGuide() const { return _isBlockGuide; }
    bool AllTutorialsDone() const { return _allTutorialsDone; }
    bool IsPauseGame() const { return _pauseGame || _pauseGame_Dialog || TutorialDebug::PauseGame; }
    bool IsPauseSimTime() const { return _pauseSimTime; }
    bool HasSkippedDialogue = false;
    const std::set<std::string>& CompletedGuides() const { return _completedGuideList; }
    // Moves with every change of the completed guides, on one clock for every manager: answers worked out
    // from them hold while it does not move.
    std::uint64_t CompletedGuidesStamp() const { return _completedStamp; }
    const GuideInfo* FindGuideInfo(const std::string& guideId) const;
    // The catalogue's enabled guides and how many of them are completed.
    std::pair<int, int> EnabledGuidesCompleted() const;
    std::vector<std::string> EnabledGuideIds() const;
    // "tutorial: running … at NODE, completed 0/4, block pop-ups yes, block guides yes" or "tutorial: idle, …".
    std::string StatusLine() const;
    // Ends the running guide's graph as a failed node ends it (the guide then completes as usual).
    void EndRunningGraph(const std::string& why);

    // The trigger rules, for the walk and the tests.
    bool CheckGuideIsOutDated(const GuideInfo& guide) const;
    bool CheckGuideTriggerCondition(const GuideInfo& guide) const;
    bool CheckAllTutorialsDone() const;

    // Record handler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord& record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord& record) override;
    bool IsAllowSave() override { return !IsGuideRunning(); }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord&) override { return true; }

    // The guide and graph routines.
    Coroutine RunBeginnerGuide(std::string guideId);
    Coroutine RunFlowGraph(const TutorialFlowGraphModel* graph);
    // One node's work, with an error it raises logged (guide, node class, message) and reported in failed.
    Coroutine RunNode(ITutorialNode* node, std::shared_ptr<bool> failed);
    ITutorialNode* NextNode(ITutorialNode* node);
    void LogNodeError(const ITutorialNode* node, const std::string& what) const;

    // The node context.
    engine::Guid StartCoroutine(std::shared_ptr<Nerith::Framework::IEnumerator> routine,
                                std::function<void()> onComplete = {});
    void StopCoroutine(const engine::Guid& id);
    // A routine that outlives the graph: the graph's end does not stop it.
    engine::Guid StartDetached(std::shared_ptr<Nerith::Framework::IEnumerator> routine);
    bool IsCoroutineRunning(const engine::Guid& id) const;
    Nerith::Framework::CoroutineDriverContainer& Container() { return _coroutineDriverContainer; }
    // Waits until pred holds, at most the bounded wait; then warns naming the guide and the node and goes on.
    Coroutine BoundedWait(std::function<bool()> pred, std::string nodeName);
    void SetGameTimeRate(float rate);
    void PauseSimTime() { _pauseSimTime = true; }
    void ResumeSimTime() { _pauseSimTime = false; }
    void ResumeGame();
    void UpdatePauseGameState();
    void DisableUIInput(bool block);
    void DisableGameInput(bool disable);
    void SetDialogPause(bool pause);   // a dialog that does not let the game go on
    // Runs once when the running graph ends, after the runner's own end work.
    void OnGraphEnd(std::function<void()> action) { _graphEndActions.push_back(std::move(action)); }
    int GuideTargetDevZoneId = 0;

    // The camera: a glide (ends two frames after the glide stops), a direct set, and a follow that blends onto
    // its target and then keeps it in view until stopped; it alone outlives the graph that started it.
    Coroutine MoveCameraPosition(TutorialMoveCameraPosition config);
    Coroutine SetCameraPosition(TutorialCameraPosition config);
    void StartCameraFollow(TutorialCameraFollow config, std::function<glm::vec3()> target);
    void StopCameraFollow();
    Coroutine CameraFollow(TutorialCameraFollow config, std::function<glm::vec3()> target,
                           std::function<bool()> stop);
    // Tutorial actors by the names a guide gives them; a name stays bound until DestroyActor.
    void CreateActor(int aiId, glm::vec3 position, glm::quat rotation, const std::string& tutorialActorId);
    // The bound actor; an unbound name is an error (throws, so the node fails).
    ActorHandle GetActor(const std::string& tutorialActorId) const;
    bool HasActor(const std::string& tutorialActorId) const { return _actorHandleMap.count(tutorialActorId) > 0; }
    ActorHandle GetLatestCreatedActorAndAssignId(const std::string& tutorialActorId);
    void DestroyActor(const std::string& tutorialActorId);
    void MoveActor(const std::string& tutorialActorId, glm::vec3 position, const std::string& moveAnimGroupName,
                   const std::string& idleAnimGroupName);
    void RotateActor(const std::string& tutorialActorId, glm::quat rotation);
    void SetActorPosition(const std::string& tutorialActorId, glm::vec3 position);
    bool IsActorMoveComplete(const std::string& tutorialActorId) const;
    int GetActorNavState(const std::string& tutorialActorId) const;
    float GetPlayAnimSpeed(const std::string& tutorialActorId) const;
    void SetPlayAnimSpeed(const std::string& tutorialActorId, float speed);

    // A dialog: its delay on the tutorial's real-time wait, the pause unless it lets the game go on, the
    // dialog page's lines, then the page closed and the pause lifted.
    Coroutine Dialog(TutorialDialog config);

private:
    void CompleteInTransaction(const std::string& guideId);
    void SendAnalytics(const std::string& guideId, bool start) const;
    const TutorialFlowGraphModel* GraphOf(const GuideInfo& guide) const;
    bool MatchesUIState(const GuideInfo& guide) const;
    void GraphEndWork();

    ITutorialNeighbours* _neighbours = nullptr;
    TutorialNodeServices* _nodeServices = nullptr;
    std::vector<std::function<void()>> _graphEndActions;
    const TutorialConfig* _config = nullptr;
    std::set<std::string> _completedGuideList;
    std::uint64_t _completedStamp = NextCompletedStamp();
    static std::uint64_t NextCompletedStamp();
    // A guide added to the completed ones, the stamp moved with it: every addition goes through here.
    void MarkCompleted(const std::string& guideId);
    std::string _currentGuideId;
    bool _coreGuideRunning = false;   // _currentGuideId is the core gameplay guide
    const GuideInfo* _currentGuide = nullptr;
    std::string _currentNode;   // the running guide's node class
    bool _isInitialized = false;
    bool _isBlockPopPage = false;
    bool _isBlockGuide = false;
    float _checkTimer = 0;
    bool _allTutorialsDone = false;
    bool _pauseGame = false, _pauseGame_Dialog = false, _pauseSimTime = false;
    bool _endGraphRequested = false;
    std::string _endGraphReason;
    std::vector<engine::Guid> _nodeRoutines;   // started by nodes; stopped at the graph's end
    engine::Guid _cameraFollowEnumeratorGuid{};
    Nerith::Framework::CoroutineDriverContainer _coroutineDriverContainer;
    const ActorHandle* BoundActor(const std::string& id, const char* failure) const;
    std::map<std::string, ActorHandle> _actorHandleMap;
};

} // namespace AppLogic
