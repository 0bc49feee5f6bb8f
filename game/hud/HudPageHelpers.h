/*
 * Small shortcuts for click sound, current answers, switching objects and opening pages; they sit
 * in an unnamed namespace, so each including source gets its own copy.
 */
#pragma once
// Helpers the HUD page files share.
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include "game/framework/audio/AudioManager.h"
#include "game/hud/HudNeighbours.h"
#include "game/ui/framework/UIManager.h"

#include <type_traits>

namespace AppLogic::UI {
namespace {

inline void click() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}
inline HudQueries& q() { return HudQueries::Current(); }
// Component refs switch their whole game object; const refs to game objects take the first branch,
// and empty refs are ignored.
template <class T> void setActive(const engine::Ref<T>& r, bool on) {
    if (T* c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) c->setActive(on);
        else c->gameObject().setActive(on);
    }
}
inline void setActive(engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* o = g.get()) o->setActive(on);
}
inline void openPage(Nerith::LightWeightUI::UIPageId id) {
    if (auto* ui = Nerith::LightWeightUI::UIManager::Instance()) ui->OpenPage(id, true, false);
}

} // namespace
} // namespace AppLogic::UI
