#pragma once
// Helpers the HUD page files share.
#include "game/framework/audio/AudioManager.h"

namespace AppLogic {
namespace {

inline void click() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}

} // namespace
} // namespace AppLogic
