#include "game/home/HomeManager.h"

namespace AppLogic {

HomeManager *HomeManager::Instance = nullptr;

HomeManager::HomeManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::HomeManager) {
    Instance = this;
}

HomeManager::~HomeManager() {
    if (Instance == this)
        Instance = nullptr;
}

engine::Routine HomeManager::Init() {
    co_return;
}

} // namespace AppLogic
