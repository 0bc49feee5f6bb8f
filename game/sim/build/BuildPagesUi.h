#pragma once
// Small helpers the build pages share: showing, texts and formats.
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace AppLogic::buildpages {

inline void show(engine::GameObject *g, bool on) {
    if (g) g->setActive(on);
}
inline bool shown(const engine::GameObject *g) { return g && g->activeSelf(); }
inline void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
inline void setFill(engine::Image *i, float v) {
    if (i) i->setFillAmount(v);
}
inline std::string fmt(const std::string &pattern, std::initializer_list<engine::textfmt::Arg> args) {
    return engine::textfmt::format(pattern, args).text;
}
// The message id of a toast a repeated tap could raise again: the key's hash, so copies are dropped.
inline int ToastIdOf(const std::string &key) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

} // namespace AppLogic::buildpages
