#pragma once
// ApartmentStarLevelManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

#include <optional>

namespace AppLogic {

class ApartmentStarLevelManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    ApartmentStarLevelManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::ApartmentStarLevelManager) {}
    void Init() {}
    void ResetOnDayPass() {}
    void InitDelay() {}
    // The apartment's current star level; no apartment has a star-level model yet.
    std::optional<int> GetCurrStarLevel(int) const { return std::nullopt; }
};

} // namespace AppLogic
