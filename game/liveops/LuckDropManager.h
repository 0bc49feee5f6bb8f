#pragma once
// LuckDropManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class LuckDropManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    LuckDropManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::LuckDropManager) {}
    void Init() {}
    void Tick() {}
};

} // namespace AppLogic
