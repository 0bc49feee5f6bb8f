#include "game/actor/engine/ActorLooks.h"

#include "cfg/Enums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using AppLogic::ActorLooks::ForRole;
using AppLogic::ActorLooks::Pack;
using R = cfg::Hearthold::RoleAIType;

int top(std::uint32_t look) {
    return static_cast<int>(look >> 6 & 31);
}
int trousers(std::uint32_t look) {
    return static_cast<int>(look >> 11 & 15);
}

// The shader reads the look from a float: every look must survive the trip exactly.
TEST(LevelArt, ALookPacksItsFourPartsIntoBitsAFloatKeeps) {
    const std::uint32_t all = Pack(7, 7, 31, 15);
    EXPECT_EQ(all, 0x7fffu);
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<float>(all)), all);
    EXPECT_EQ(Pack(1, 2, 3, 4), 1u | 2u << 3 | 3u << 6 | 4u << 11);
    EXPECT_EQ(Pack(8, 0, 32, 16), 0u) << "an index past its palette does not spill into the next part";
}

TEST(LevelArt, TenantsOfALevelNeverShareALook) {
    for (int first : {1, 101, 4001}) {
        std::set<int> tops;
        for (int id = first; id < first + 16; ++id) {
            tops.insert(top(AppLogic::ActorLooks::Tenant(id)));
            EXPECT_LT(top(AppLogic::ActorLooks::Tenant(id)), 16) << "tenant " << id << " wears everyday clothes";
        }
        EXPECT_EQ(tops.size(), 16u) << "sixteen tenants from " << first << " wear sixteen tops";
    }
}

// Staff read as staff: each kind wears one uniform, the same on every figure of that kind and worn by no
// tenant, passer or other kind.
TEST(LevelArt, EachStaffKindWearsAUniformNobodyElseWears) {
    std::set<std::pair<int, int>> uniforms;
    for (R role : {R::Manager, R::MaintenanceWorker, R::Secretary, R::Clerk, R::Cleaner}) {
        const std::uint32_t a = ForRole(role, 1), b = ForRole(role, 977);
        EXPECT_EQ(top(a), top(b));
        EXPECT_EQ(trousers(a), trousers(b));
        EXPECT_GE(top(a), 16);
        uniforms.insert({top(a), trousers(a)});
    }
    EXPECT_EQ(uniforms.size(), 5u);
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        EXPECT_LT(top(AppLogic::ActorLooks::Passer(seed)), 16);
        EXPECT_LT(top(ForRole(R::Tenant, seed)), 16);
    }
}

} // namespace
