#pragma once
// Helpers every listing page file shares.
#include "game/tenant/listing/ListingServices.h"
#include <string>

namespace AppLogic {
namespace {

inline ListingServices &svc() { return ListingServices::Get(); }
inline std::string green(const std::string &v) { return "<color=#61A579>" + v + "</color>"; }

} // namespace
} // namespace AppLogic
