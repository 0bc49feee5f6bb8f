#pragma once
// Helpers every lease page file shares.
#include "game/tenant/lease/LeasePageServices.h"
#include "engine/ui/Text.h"
#include <string>

namespace AppLogic {
namespace {

inline LeasePageServices &svc() { return LeasePageServices::Get(); }
inline void setText(engine::Text *t, const std::string &value) {
    if (t) t->text = value;
}

} // namespace
} // namespace AppLogic
