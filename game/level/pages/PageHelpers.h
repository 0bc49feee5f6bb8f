#pragma once
// Small helpers every world-map page file shares.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/pages/WorldMapServices.h"

#include <cstdint>
#include <string>

namespace engine {
class Slider;
}

namespace AppLogic::WorldMapPages {

inline WorldMapServices &svc() {
    return WorldMapServices::Get();
}
inline void show(engine::GameObject *go, bool on) {
    if (go)
        go->setActive(on);
}
inline void show(const engine::Ref<engine::GameObject> &g, bool on) {
    show(g.get(), on);
}
template <class C> void show(const engine::Ref<C> &c, bool on) {
    if (auto *p = c.get())
        p->gameObject().setActive(on);
}
template <class C> bool shown(const engine::Ref<C> &c) {
    auto *p = c.get();
    return p && p->gameObject().activeSelf();
}
inline void setText(const engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *p = t.get())
        p->setText(s);
}
inline void setAlpha(engine::Text *t, float a) {
    if (!t)
        return;
    auto c = t->color;
    c.a = a;
    t->color = c;
}
// An area in preview: its fame requirement and the player's progress toward it (a requirement of 0 or less is
// met, so the bar shows full).
void showFameProgress(const engine::Ref<engine::GameObject> &previewGroup, const engine::Ref<engine::Text> &requirement,
                      const engine::Ref<engine::Slider> &slider, const engine::Ref<engine::Text> &progress,
                      std::int32_t levelId);
inline void playSound(Nerith::Framework::Audio::AudioClipName clip) {
    svc().PlaySound(clip);
}

} // namespace AppLogic::WorldMapPages
