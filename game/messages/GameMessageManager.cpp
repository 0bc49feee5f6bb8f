#include "game/messages/GameMessageManager.h"

#include "engine/core/Log.h"

namespace AppLogic {

void GameMessageManager::OpenMessageDialogPage(const std::string &titleIdt, const std::string &contentIdt,
                                               const std::string &confirmIdt) {
    engine::logInfo("GameMessageManager: message dialog " + titleIdt + " / " + contentIdt + " / " + confirmIdt);
}

void GameMessageManager::OpenOperationPage(const std::string &titleIdt, const std::string &descIdt,
                                           std::function<void()>) {
    engine::logInfo("GameMessageManager: operation page " + titleIdt + " / " + descIdt);
}

} // namespace AppLogic
