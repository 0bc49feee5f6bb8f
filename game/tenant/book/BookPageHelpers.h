#pragma once
// Helpers every tenant book page file shares.
#include "game/tenant/book/BookServices.h"
#include "engine/ui/Selectable.h"
#include <functional>

namespace AppLogic {
namespace {

inline BookServices &svc() { return BookServices::Get(); }
inline void bind(engine::Button *b, void *owner, const char *key, std::function<void()> fn) {
    if (b) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}

} // namespace
} // namespace AppLogic
