// The actor page of the debug console: a debug actor at a movable spot, to try the emoji, the text bubble,
// the progress bar and the affection effect shown over actors.
#include "cfg/TbActorEmoji.h"
#include "cfg/TbActorTextBubble.h"
#include "cfg/TbAi.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "engine/debug/DebugGui.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/config/TableManager.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimStaff.h"
#include "game/ui/framework/UIManager.h"

#include <cfloat>

namespace AppLogic {

namespace dbg = engine::debug::dbg;

// Does nothing while a debug actor lives, so the buttons below can call it on each press and share
// one actor.
void SimManager::SpawnDebugActor() {
    if (_debugActor.IsValid() || !ActorManager::Instance)
        return;
    // The debug actor borrows the repairman's AI row; without that row nothing is spawned and the
    // handle stays invalid.
    const auto *row =
        cfg::TableManager::Tables().TbAi().GetOrDefault(cfg::TableManager::Tables().TbAiGlobalConfig().Data().RepairmanAi);
    if (!row)
        return;
    // Starts at the origin; glm takes w first, so (1, 0, 0, 0) is no rotation.
    _debugActor = ActorManager::Instance->Spawn(*row, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // OnGUI_Actor finds this object by the same name and copies its pose to the actor, so moving
    // it moves the actor. Keep both names alike.
    engine::world().createObject("DebugActorTransform");
}

void SimManager::OnGUI_Actor() {
    // In the other states the page draws nothing.
    if (State != SimState::Running && State != SimState::Background && State != SimState::Pause)
        return;
    dbg::beginVertical({true}, "Ai头顶效果测试");
    // The spot is looked up each time: it goes with the scene it was made in.
    if (engine::GameObject *spot = _debugActor.IsValid() ? engine::world().find("DebugActorTransform") : nullptr)
        _debugActor.SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
    // Bubbles may be missing; the page then still shows emoji and skips the bubble calls.
    auto *bubbles = ActorManager::Instance ? ActorManager::Instance->Bubbles() : nullptr;
    const auto &tables = cfg::TableManager::Tables();
    if (dbg::button("测试AI表情")) {
        SpawnDebugActor();
        const auto &rows = tables.TbActorEmoji().DataList();
        // An empty table has no row to pick, so it is ruled out before the random index is drawn.
        if (_debugActor.IsValid() && !rows.empty()) {
            const auto &row = rows[static_cast<std::size_t>(ActorFlowRandom::Range(0, static_cast<int>(rows.size())))];
            // The bubble and the progress bar are cleared first so that the emoji stands alone
            // over the actor.
            if (bubbles)
                bubbles->TryCloseActorBubble(_debugActor);
            _debugActor.HideProgressBar();
            _debugActor.ShowEmoji(*row);
        }
    }
    if (dbg::button("测试AI文字气泡")) {
        SpawnDebugActor();
        const auto &rows = tables.TbActorTextBubble().DataList();
        if (_debugActor.IsValid() && !rows.empty()) {
            const auto &row = rows[static_cast<std::size_t>(ActorFlowRandom::Range(0, static_cast<int>(rows.size())))];
            _debugActor.HideProgressBar();
            // FLT_MAX as the duration keeps the bubble up until something closes it.
            if (bubbles)
                bubbles->TryShowActorBubble(_debugActor, row.get(), FLT_MAX, ActorBubbleTriggerType::AnimationTrigger,
                                            1, "", "");
        }
    }
    if (dbg::button("测试AI进度条")) {
        SpawnDebugActor();
        _debugActor.ShowProgressBar(false);
        // Half full, so that both the filled and the empty part can be seen.
        _debugActor.SetProgressBar(0.5f);
    }
    // The stored pointer decides which of the two buttons is drawn: show while it is null, close
    // afterwards.
    if (!_addImpressEffect && dbg::button("显示AI好感度增加效果")) {
        SpawnDebugActor();
        _addImpressEffect = _debugActor.ShowAddImpressEffect(5000, FLT_MAX);
    } else if (_addImpressEffect && dbg::button("关闭AI好感度增加效果")) {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->CloseWorldUI(_addImpressEffect, true);
        // Cleared even when there is no UI manager, so the show button comes back.
        _addImpressEffect = nullptr;
    }
    dbg::endVertical();
}

} // namespace AppLogic
