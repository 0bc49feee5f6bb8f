#include "game/tutorial/TutorialManager.h"

#include "game/ui/framework/UIManager.h"

namespace AppLogic {

TutorialManager::TutorialManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::TutorialManager) {
    Nerith::LightWeightUI::UIManager::IsGuideRunning = [this] { return IsGuideRunning(); };
}

TutorialManager::~TutorialManager() {
    Nerith::LightWeightUI::UIManager::IsGuideRunning = {};
}

} // namespace AppLogic
