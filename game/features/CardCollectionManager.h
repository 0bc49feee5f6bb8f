#pragma once
// CardCollectionManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class CardCollectionManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    CardCollectionManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::CardCollectionManager) {}
    void Init() {}
    void ResetOnDayPass() {}
};

} // namespace AppLogic
