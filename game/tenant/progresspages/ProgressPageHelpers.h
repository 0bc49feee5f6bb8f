#pragma once
// Helpers every tenant progress page file shares.
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include <string>

namespace AppLogic {
namespace {

inline ProgressPageServices &svc() { return ProgressPageServices::Get(); }
inline void show(engine::GameObject *go, bool on) {
    if (go) go->setActive(on);
}
inline void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}

} // namespace
} // namespace AppLogic
