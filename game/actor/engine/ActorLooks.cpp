#include "game/actor/engine/ActorLooks.h"

#include "cfg/Enums.h"

namespace AppLogic::ActorLooks {

namespace {
constexpr int kSkins = 8, kHairs = 8, kEverydayTops = 16, kEverydayTrousers = 8;

// A seed spread over its bits, so seeds that follow each other give unlike figures.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
} // namespace

std::uint32_t Pack(int skin, int hair, int top, int trousers) {
    return static_cast<std::uint32_t>(skin & 7) | static_cast<std::uint32_t>(hair & 7) << 3 |
           static_cast<std::uint32_t>(top & 31) << 6 | static_cast<std::uint32_t>(trousers & 15) << 11;
}

std::uint32_t Tenant(std::int32_t tenantId) {
    const auto id = static_cast<std::uint32_t>(tenantId);
    const std::uint32_t m = mix(id);
    // The top steps through every everyday top before one comes again; the rest varies with the id.
    return Pack(static_cast<int>(m % kSkins), static_cast<int>((m >> 3) % kHairs),
                static_cast<int>((id * 7) % kEverydayTops), static_cast<int>((m >> 8) % kEverydayTrousers));
}

std::uint32_t Passer(std::uint32_t seed) {
    const std::uint32_t m = mix(seed + 0x9e3779b9U);
    return Pack(static_cast<int>(m % kSkins), static_cast<int>((m >> 3) % kHairs),
                static_cast<int>((m >> 6) % kEverydayTops), static_cast<int>((m >> 11) % kEverydayTrousers));
}

std::uint32_t Pet(std::int32_t petId) {
    const auto n = static_cast<std::uint32_t>(petId > 0 ? petId - 1 : 0);
    return Pack(0, static_cast<int>(n % kHairs), static_cast<int>((n * 5) % kEverydayTops),
                13 + static_cast<int>(n / 2 % 3));
}

std::uint32_t ForRole(cfg::Hearthold::RoleAIType role, std::uint32_t seed) {
    using R = cfg::Hearthold::RoleAIType;
    const std::uint32_t m = mix(seed);
    const int skin = static_cast<int>(m % kSkins), hair = static_cast<int>((m >> 3) % kHairs);
    switch (role) {
    case R::Manager:
        return Pack(skin, hair, 16, 8); // a navy suit
    case R::MaintenanceWorker:
        return Pack(skin, hair, 17, 9); // orange overalls
    case R::Secretary:
        return Pack(skin, hair, 18, 10); // a white blouse, a black skirt
    case R::Clerk:
        return Pack(skin, hair, 19, 11); // a green polo, khaki trousers
    case R::Cleaner:
        return Pack(skin, hair, 20, 12); // a teal tunic
    case R::Pet:
        return Pet(static_cast<std::int32_t>(m % kHairs) + 1);
    default:
        return Passer(seed);
    }
}

} // namespace AppLogic::ActorLooks
