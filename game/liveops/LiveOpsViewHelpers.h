#pragma once
// What the live-ops views share: showing a referenced object or component, and the click sound.
#include "engine/scene/GameObject.h"
#include "game/framework/audio/AudioManager.h"

#include <type_traits>

namespace AppLogic::LiveOpsViews {

template <class T> void show(engine::Ref<T> &c, bool on) {
    if (auto *o = c.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            o->setActive(on);
        else
            o->gameObject().setActive(on);
    }
}

inline void click() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}

} // namespace AppLogic::LiveOpsViews
