/*
 * Hands the progress pages their services: the installed object, or a built-in one with the
 * default answers while none is installed.
 */
#include "game/tenant/progresspages/ProgressPageServices.h"

namespace AppLogic {

namespace {
ProgressPageServices s_cautious;
ProgressPageServices *s_installed = nullptr;
} // namespace

ProgressPageServices &ProgressPageServices::Get() { return s_installed ? *s_installed : s_cautious; }
void ProgressPageServices::Install(ProgressPageServices *services) { s_installed = services; }

std::int32_t ToastIdOf(const std::string &key) {
    std::uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    // The mask drops the sign bit, so an id is never negative.
    return static_cast<std::int32_t>(h & 0x7fffffff);
}

} // namespace AppLogic
