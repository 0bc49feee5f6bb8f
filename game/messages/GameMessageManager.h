#pragma once
// GameMessageManager: a placeholder until the messaging service is built. It offers the operations the scene
// root and the launch call; the dialogs it is asked for are only logged.
#include <functional>
#include <string>

namespace AppLogic {

class GameMessageManager {
public:
    static void Init() {}
    static void Tick() {}
    static void OpenMessageDialogPage(const std::string &titleIdt, const std::string &contentIdt,
                                      const std::string &confirmIdt);
    static void OpenOperationPage(const std::string &titleIdt, const std::string &descIdt,
                                  std::function<void()> onConfirm);
};

} // namespace AppLogic
