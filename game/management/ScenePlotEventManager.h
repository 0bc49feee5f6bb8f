#pragma once
// ScenePlotEventManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class ScenePlotEventManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    ScenePlotEventManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::ScenePlotEventManager) {}
    void Init() {}
    bool CheckIsZevedizAdozFinished() const { return false; }
};

} // namespace AppLogic
