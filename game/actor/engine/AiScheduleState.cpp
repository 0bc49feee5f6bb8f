/*
 * Moves the actors on its list into behaviour graphs as the schedule's time blocks change. Init
 * reads the row's blocks and start times, and Update finds the block for the current time. On a
 * change it asks each actor's flow node to let go, then ScheduleBlockExecution draws a behaviour
 * by weight and hands the actor to that graph's default entry. Actors whose node holds on get
 * there later through OnDelayInterruptComplete. The state points into the schedule row, so the row
 * must outlive it.
 */
#include "game/actor/engine/AiScheduleState.h"

#include "cfg/rows/AiBehaviorInfo.h"
#include "cfg/rows/AiScheduleBlockInfo.h"
#include "cfg/rows/AiScheduleBlockSelectType_RandomWeight.h"
#include "cfg/rows/AiScheduleBlockTime.h"
#include "cfg/rows/AiScheduleInfo.h"
#include "cfg/rows/BehaviorRandomWeight.h"
#include "engine/core/Log.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/FlowNodes.h"

#include <algorithm>
#include <stdexcept>

namespace AppLogic {

void AiScheduleState::Init(const cfg::Hearthold::AiScheduleInfo &scheduleInfo, float currTime) {
    _scheduleInfo = &scheduleInfo;
    _scheduleBlockList.clear();
    _scheduleBlockTriggerTimeList.clear();
    for (const auto &block : scheduleInfo.ScheduleBlockList) {
        _scheduleBlockList.push_back(block.get());
        // Start times are kept in hours, so 8:30 becomes 8.5 and currTime must use the same unit.
        // A block without a time starts at 0.
        const auto *t = block->TriggerTime.get();
        _scheduleBlockTriggerTimeList.push_back(t ? static_cast<float>(t->Hour) + static_cast<float>(t->Minute) / 60.0f
                                                  : 0.0f);
    }
    _scheduleBlockCount = static_cast<int>(_scheduleBlockList.size());
    _currScheduleBlockIndex = -1;
    // With no blocks this is -1, for which CurrentBlock returns null.
    _currScheduleBlockIndex = GetScheduleBlockIndex(currTime);
    _controlledActorList.clear();
    if (_scheduleBlockCount == 0)
        engine::log(engine::LogLevel::Error,
                    "TbAiSchedule 行 " + std::to_string(scheduleInfo.Id) + " 没有时间段: 角色不进入任何行为");
}

int AiScheduleState::GetScheduleBlockIndex(float currTime) const {
    // Searches from the end, so blocks must be listed by rising time. With starts 8, 12 and 20, a
    // time of 13.5 gives index 1; 6 is before them all and gives index 2, the last block running
    // on past midnight.
    for (int i = _scheduleBlockCount - 1; i >= 0; --i)
        if (_scheduleBlockTriggerTimeList[static_cast<std::size_t>(i)] <= currTime)
            return i;
    return _scheduleBlockCount - 1;
}

const cfg::Hearthold::AiScheduleBlockInfo *AiScheduleState::CurrentBlock() const {
    if (_currScheduleBlockIndex < 0 || _currScheduleBlockIndex >= _scheduleBlockCount)
        return nullptr;
    return _scheduleBlockList[static_cast<std::size_t>(_currScheduleBlockIndex)];
}

void AiScheduleState::ControlActor(ActorHandle actor) {
    // The old node lets go first, so it no longer drives the actor.
    if (IActorFlowNode *node = actor.CurrentFlowNode())
        node->UnControlActor(actor);
    actor.SetCurrentFlowNode(nullptr);
    actor.SetCurrentInterruptSource(nullptr);
    // Listed before the behaviour starts, so that an actor despawned on entry can already be found
    // and taken off. No earlier entry is looked for: an actor must not be on the list yet.
    _controlledActorList.push_back(actor);
    if (const auto *block = CurrentBlock())
        ScheduleBlockExecution(*block, actor);
}

void AiScheduleState::UnControlActor(ActorHandle actor) {
    auto it = std::find(_controlledActorList.begin(), _controlledActorList.end(), actor);
    // An actor not on this list is left alone, since its node may be driving it for someone else.
    if (it == _controlledActorList.end())
        return;
    _controlledActorList.erase(it);
    if (IActorFlowNode *node = actor.CurrentFlowNode())
        node->UnControlActor(actor);
}

// Only drops the list entry; unlike UnControlActor, it does not tell the actor's node.
void AiScheduleState::ForgetActor(ActorHandle actor) {
    auto it = std::find(_controlledActorList.begin(), _controlledActorList.end(), actor);
    if (it != _controlledActorList.end())
        _controlledActorList.erase(it);
}

void AiScheduleState::Update(float currTime) {
    if (_scheduleBlockCount == 0)
        return;
    const int index = GetScheduleBlockIndex(currTime);
    // Behaviours are drawn on a change of block, not each frame; with a single block Update never
    // draws again.
    if (index == _currScheduleBlockIndex)
        return;
    // Set before the walk, so an OnDelayInterruptComplete that comes during it already uses the
    // new block.
    _currScheduleBlockIndex = index;
    const auto &block = *_scheduleBlockList[static_cast<std::size_t>(index)];
    // Over a copy: an actor entering a behaviour may be despawned by it and leave the list.
    _walkList.assign(_controlledActorList.begin(), _controlledActorList.end());
    for (const ActorHandle actor : _walkList) {
        // An earlier actor's new behaviour may have despawned this one since the copy was made.
        if (!actor.IsValid())
            continue;
        IActorFlowNode *node = actor.CurrentFlowNode();
        // A node returning false keeps the actor for now; it is given this state as the one to
        // call back.
        if (!node || node->InterruptControlActor(this, actor))
            ScheduleBlockExecution(block, actor);
    }
}

void AiScheduleState::OnDelayInterruptComplete(ActorHandle actorHandle) {
    // Reads the block afresh: an actor interrupted for the 12 o'clock block but released after
    // 20:00 enters the 20:00 one.
    if (const auto *block = CurrentBlock())
        ScheduleBlockExecution(*block, actorHandle);
}

void AiScheduleState::ScheduleBlockExecution(const cfg::Hearthold::AiScheduleBlockInfo &scheduleBlockInfo,
                                             ActorHandle actor) {
    const auto *kind =
        dynamic_cast<const cfg::Hearthold::AiScheduleBlockSelectType_RandomWeight *>(scheduleBlockInfo.BlockSelectType.get());
    // A block with no select type ends here too, as the cast of a null pointer is null.
    if (!kind)
        throw std::out_of_range("AiScheduleBlockSelectType is out of range");
    std::int32_t sum = 0;
    for (const auto &w : kind->BehaviorList)
        sum += w->Weight;
    const int scheduleId = _scheduleInfo ? _scheduleInfo->Id : 0;
    if (sum <= 0) {
        engine::log(engine::LogLevel::Error,
                    "TbAiSchedule 行 " + std::to_string(scheduleId) + " 的时间段权重之和为 0: 角色不进入任何行为");
        return;
    }
    const int r = ActorFlowRandom::Range(0, sum);
    const cfg::Hearthold::BehaviorRandomWeight *chosen = nullptr;
    std::int32_t running = 0;
    // Takes the first entry whose running total exceeds r. Weights 2, 3 and 5 sum to 10; r = 4 is
    // not below 2 but is below 5, so the second is chosen. An entry of weight 0 adds nothing and
    // is passed over.
    for (const auto &w : kind->BehaviorList) {
        running += w->Weight;
        if (r < running) {
            chosen = w.get();
            break;
        }
    }
    auto *actors = ActorManager::Instance;
    if (!chosen || !chosen->BehaviorId_Ref || !actors) {
        engine::log(engine::LogLevel::Error, "TbAiSchedule 行 " + std::to_string(scheduleId) + ": 找不到行为 " +
                                                 (chosen ? std::string(chosen->BehaviorId) : std::string()));
        return;
    }
    ActorFlowGraphModel *graph = actors->GetBehaviorGraph(*chosen->BehaviorId_Ref);
    if (!graph)
        return;
    EntryNode *entry = graph->DefaultEntry();
    if (!entry) {
        engine::log(engine::LogLevel::Error, "找不到行为图" + graph->AssetName + "的[默认]入口节点");
        return;
    }
    // Done only once an entry is found, so the failures above leave the tags as they were, and
    // before ControlActor, so tags set by the new behaviour on entry stay.
    actor.CleanDynamicAnimTag();
    entry->ControlActor(actor);
}

} // namespace AppLogic
