#pragma once
// A logger for debug builds: writes to the engine log only while GameConsoleConfig.IsDebug is set; the
// shipped build writes nothing.
#include <string_view>

namespace engine {
class GameObject;
}

namespace Nerith::Framework {

struct MLog {
    static void Log(std::string_view message, const engine::GameObject *context = nullptr);
};

} // namespace Nerith::Framework
