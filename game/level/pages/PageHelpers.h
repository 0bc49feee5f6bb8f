#pragma once
// Small helpers every world-map page file shares.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/pages/WorldMapServices.h"

#include <string>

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
inline void playSound(Nerith::Framework::Audio::AudioClipName clip) {
    svc().PlaySound(clip);
}

} // namespace AppLogic::WorldMapPages
