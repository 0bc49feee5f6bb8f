#pragma once
// ApartmentStarLevelManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class ApartmentStarLevelManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    ApartmentStarLevelManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::ApartmentStarLevelManager) {}
    void Init() {}
    void InitDelay() {}
};

} // namespace AppLogic
