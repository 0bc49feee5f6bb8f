/*
 * Wraps a text in a hint toast's info and queues it with GameMessageManager.
 */
#include "game/messages/GameMessageManager.h"

#include <string>

namespace AppLogic {

void AccountPageToast(const std::string &text) {
    IHintToastView::Info info;
    info.Description = text;
    GameMessageManager::AddHintToast(info);
}

} // namespace AppLogic
