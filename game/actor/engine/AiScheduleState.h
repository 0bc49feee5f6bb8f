#pragma once
// One running time-of-day schedule: the row's blocks by start time, the block in force, and the actors under
// it in join order. When the sim clock crosses into another block every actor is interrupted (at once, or
// when its node lets go) and enters a behaviour drawn by weight from the new block.
#include "game/actor/engine/IActorFlowNode.h"

#include <vector>

namespace cfg::Hearthold {
class AiScheduleInfo;
class AiScheduleBlockInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

class AiScheduleState final : public IInterruptSource {
public:
    void Init(const cfg::Hearthold::AiScheduleInfo &scheduleInfo, float currTime);
    void Update(float currTime);
    // Releases the actor's current node, then enters the block in force.
    void ControlActor(ActorHandle actor);
    void UnControlActor(ActorHandle actor);
    // Forgets a despawned actor without touching its record.
    void ForgetActor(ActorHandle actor);
    int GetScheduleBlockIndex(float currTime) const;
    void ScheduleBlockExecution(const cfg::Hearthold::AiScheduleBlockInfo &scheduleBlockInfo, ActorHandle actor);
    void OnDelayInterruptComplete(ActorHandle actorHandle) override;

    const cfg::Hearthold::AiScheduleInfo *Info() const { return _scheduleInfo; }
    int CurrentBlockIndex() const { return _currScheduleBlockIndex; }
    const cfg::Hearthold::AiScheduleBlockInfo *CurrentBlock() const;
    const std::vector<ActorHandle> &ControlledActors() const { return _controlledActorList; }

private:
    const cfg::Hearthold::AiScheduleInfo *_scheduleInfo = nullptr;
    std::vector<const cfg::Hearthold::AiScheduleBlockInfo *> _scheduleBlockList;
    std::vector<float> _scheduleBlockTriggerTimeList;
    int _scheduleBlockCount = 0;
    int _currScheduleBlockIndex = -1;
    std::vector<ActorHandle> _controlledActorList;
    std::vector<ActorHandle> _walkList;
};

} // namespace AppLogic
