// The management panel's unlock and its red dots: which zones light which leaf, when the dots are
// recomputed, and the dot of the panel's buttons outside it.
#include "tests/game/management/ManagementFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

namespace mgmt_test {
namespace {

using E = ManagementDotEvent;
using T = DevZoneType;

TEST(GameManagerUnlock, UnlockedAtStartUpPublishesOneEventAndSetsNoDotUntilTheNextEntry) {
    World w;
    w.sim.levels[101] = {zone(1, T::SimpleRoom)};
    // With the condition met a dot is due, which gives the 0 after Init its meaning: the dot is
    // held back, not absent for lack of a reason.
    w.sim.levels[101][0].MeetNextLevelUnlockCondition = true;
    w.manager.Init();
    EXPECT_TRUE(w.manager.IsUnlock());
    EXPECT_EQ(w.unlockEvents, 1);
    EXPECT_EQ(w.dot("Build"), 0) << "the dots wait for the level entry";
    w.manager.InitGameManagerRedPoint();
    EXPECT_EQ(w.dot("Build.Level1.Room"), 1);
    // The panel is already unlocked, so a later level change must not announce it again.
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(w.unlockEvents, 1);
}

TEST(GameManagerUnlock, ReachingTheLevelInsideALevelSetsTheDotsAtOnceAndUnlocksOnce) {
    World w;
    w.sim.playerLevel = 1;
    // A built room without a tenant is a reason for the tenant dot from the start, so the 0 below
    // comes from the lock alone.
    w.sim.levels[101] = {zone(1, T::SimpleRoom, 1)};
    w.manager.Init();
    w.manager.InitGameManagerRedPoint();
    EXPECT_FALSE(w.manager.IsUnlock());
    EXPECT_EQ(w.dot("Tenant.Level1"), 0) << "a locked panel writes no leaf";
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(w.unlockEvents, 0) << "still below the unlock level";
    // The event is published without a level in it. The manager reads the level from the sim, so
    // the sim has to change before the event goes out.
    w.sim.playerLevel = 2;
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_TRUE(w.manager.IsUnlock());
    EXPECT_EQ(w.unlockEvents, 1);
    EXPECT_EQ(w.dot("Tenant.Level1"), 1) << "the built room without a tenant, at once";
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(w.unlockEvents, 1) << "the unlock subscription was disposed";
}

TEST(GameManagerUnlock, ASecondEntryWithoutALeaveSubscribesNothingTwiceAndALeaveEndsAll) {
    World w;
    w.sim.levels[101] = {zone(1, T::SimpleRoom, 1)};
    w.enter();
    auto &bus = EventBus::Global();
    // The count is compared with itself before and after, not with a fixed number, so other
    // subscribers to the same event do not disturb the check. The manager's share shows later as
    // the drop by one on leaving.
    const int before = bus.SubscriberCount<DotEvent<E::SignTenantContract>>();
    w.manager.InitGameManagerRedPoint();
    EXPECT_EQ(bus.SubscriberCount<DotEvent<E::SignTenantContract>>(), before);
    EXPECT_EQ(bus.SubscriberCount<DotEvent<E::DevZonePetSickTroubleFinish>>(), 1);
    w.manager.OnLeaveLevelPre();
    EXPECT_EQ(bus.SubscriberCount<DotEvent<E::SignTenantContract>>(), before - 1);
    EXPECT_EQ(bus.SubscriberCount<DotEvent<E::DevZonePetSickTroubleFinish>>(), 0);
    // Between levels the leaves keep their last values and follow no event.
    w.sim.levels[101][0].IsSignTalent = true;
    // A live listener would recompute the group and clear the leaf, since the room now has its
    // tenant. The leaf staying at 1 shows that nothing listens between levels.
    w.publish<E::SignTenantContract>();
    EXPECT_EQ(w.dot("Tenant.Level1"), 1);
}

// One zone alone in level 101 (entered, not the current level) and the leaves it lights.
struct ZoneCase {
    const char *what;
    ManagedZone zone;
    // Whether pets are unlocked. The same built room without a pet lights nothing while this is
    // false and the pet leaf once it is true.
    bool pets;
    std::vector<std::string> lit; // every leaf at 1; all others 0
};

// The zone is taken by value, so the change touches a copy and a zone shared between checks keeps
// its state.
ManagedZone with(ManagedZone z, const std::function<void(ManagedZone &)> &change) {
    change(z);
    return z;
}

// Meeting the unlock condition lights a build leaf for an unbuilt zone but not for a built one:
// the upgradable luxury room lights the tenant leaf alone. Leisure and coffee bar meet the
// condition too and light nothing.
TEST(ManagementRedDots, EachZoneLightsTheLeavesOfItsCategoryAndNeed) {
    auto ready = [](ManagedZone &z) { z.MeetNextLevelUnlockCondition = true; };
    const ZoneCase cases[] = {
        {"an unbuilt room meeting its conditions", with(zone(1, T::SimpleRoom), ready), false, {"Build.Level1.Room"}},
        {"an unbuilt room not meeting them", zone(1, T::SimpleRoom), false, {}},
        {"a room whose construction started",
         with(zone(1, T::SimpleRoom),
              [&](ManagedZone &z) {
                  ready(z);
                  // The condition is still met here, so the dark leaf is due to the running
                  // construction.
                  z.IsUpgrading = true;
              }),
         false,
         {}},
        {"a built, upgradable room without a tenant", with(zone(1, T::LuxuryRoom, 1), ready), false, {"Tenant.Level1"}},
        {"a built room with a content tenant",
         with(zone(1, T::SimpleRoom, 1), [](ManagedZone &z) { z.IsSignTalent = true; }),
         false,
         {}},
        {"a tenant who can level up",
         with(zone(1, T::SimpleRoom, 1),
              [](ManagedZone &z) {
                  // A signed tenant rules out the missing-tenant reason, so the lit leaf must come
                  // from the flag set next. The lease and protest cases are built the same way.
                  z.IsSignTalent = true;
                  z.TenantCanLevelUp = true;
              }),
         false,
         {"Tenant.Level1"}},
        {"a tenant whose lease ran out",
         with(zone(1, T::SimpleRoom, 2),
              [](ManagedZone &z) {
                  z.IsSignTalent = true;
                  z.LeaseExpired = true;
              }),
         false,
         {"Tenant.Level1"}},
        {"a room with the tenant's protest",
         with(zone(1, T::SimpleRoom, 1),
              [](ManagedZone &z) {
                  z.IsSignTalent = true;
                  z.RoomReqProtest = true;
              }),
         false,
         {"Tenant.Level1"}},
        {"an all-diamond room",
         with(zone(1, T::Level3RoomIAP),
              [&](ManagedZone &z) {
                  ready(z);
                  // This flag goes with the special leaf in place of the room leaf. The shop
                  // further down reaches the same leaf by its type, without the flag.
                  z.IsSpecial = true;
              }),
         false,
         {"Build.Level1.Special"}},
        {"a gym", with(zone(1, T::Gym), ready), false, {"Build.Level1.NonRoom"}},
        {"a power room", with(zone(1, T::PowerRoom), ready), false, {"Build.Level1.Manager"}},
        {"a shop", with(zone(1, T::Level1Shop), ready), false, {"Build.Level1.Special"}},
        {"leisure", with(zone(1, T::Leisure), ready), false, {}},
        {"a coffee bar", with(zone(1, T::CoffeeBar), ready), false, {}},
        {"a built room without a pet, pets locked",
         with(zone(1, T::SimpleRoom, 1), [](ManagedZone &z) { z.IsSignTalent = true; }),
         false,
         {}},
        {"a built room without a pet",
         with(zone(1, T::SimpleRoom, 1), [](ManagedZone &z) { z.IsSignTalent = true; }),
         true,
         {"Pet.Level1"}},
        {"a sick pet",
         with(zone(1, T::SimpleRoom, 1),
              [](ManagedZone &z) {
                  // Signed so that the tenant leaf stays dark and the pet leaf is judged alone.
                  z.IsSignTalent = true;
                  z.HasPet = true;
                  z.PetSick = true;
              }),
         true,
         {"Pet.Level1"}},
        {"a healthy pet",
         with(zone(1, T::SimpleRoom, 1),
              [](ManagedZone &z) {
                  z.IsSignTalent = true;
                  z.HasPet = true;
              }),
         true,
         {}},
    };
    // Each case is checked against the whole list, so a zone that lights an additional leaf fails
    // just like one that misses its own.
    const std::vector<std::string> leaves = {"Build.Level1.Room",    "Build.Level1.NonRoom", "Build.Level1.Manager",
                                             "Build.Level1.Special", "Tenant.Level1",        "Pet.Level1"};
    for (const auto &c : cases) {
        World w;
        // The target differs from the entered level, so the leaves are shown to follow the entered
        // levels and not just the current one.
        w.sim.target = 102;
        w.sim.entered = {101};
        w.sim.levels[101] = {c.zone};
        w.sim.petsUnlocked = c.pets;
        w.enter();
        for (const auto &leaf : leaves) {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), leaf) != c.lit.end();
            EXPECT_EQ(w.dot(leaf), lit ? 1 : 0) << c.what << ": " << leaf;
        }
    }
}

TEST(ManagementRedDots, TheOutsideDotCountsOtherEnteredLevelsOnlyAndLevelsPastFourWriteNoLeaf) {
    World w;
    const auto needy = zone(1, T::SimpleRoom, 1); // built, no tenant
    w.sim.levels[101] = {needy};
    w.sim.entered = {101};
    w.enter();
    EXPECT_EQ(w.dot("Tenant.Level1"), 1);
    EXPECT_FALSE(w.manager.IsGameManagerEnterRedPoint()) << "the current level alone calls nobody outside";

    // Level 105 (number 5) and 301 (another country: no zones held) are entered too.
    w.sim.levels[101] = {with(needy, [](ManagedZone &z) { z.IsSignTalent = true; })};
    w.sim.levels[105] = {needy};
    w.sim.entered = {101, 105, 301};
    w.manager.UpDateRedPoint();
    EXPECT_EQ(w.dot("Tenant"), 0) << "no leaf for a fifth level";
    EXPECT_TRUE(w.manager.IsGameManagerEnterRedPoint()) << "but it counts outside";
    // No recompute is asked for between this change and the next check, so the outside dot is
    // worked out from the zones at the time of the call and not read from stored leaves.
    w.sim.levels[105][0].IsSignTalent = true;
    EXPECT_FALSE(w.manager.IsGameManagerEnterRedPoint()) << "a level the sim does not hold is skipped";
    EXPECT_EQ(w.manager.StatusLine(), "management: unlocked, dots build 0 tenant 0 pet 0, outside dot no");
}

TEST(ManagementRedDots, TheListenersRecomputeTheirGroupAndAFirstLevelMarksThePetsUnread) {
    World w;
    w.sim.levels[101] = {with(zone(1, T::SimpleRoom), [](ManagedZone &z) { z.MeetNextLevelUnlockCondition = true; })};
    w.enter();
    EXPECT_EQ(w.dot("Build.Level1.Room"), 1);
    // Cleared by hand so that the upgrade events below can show which of them sets it again. The
    // published number is the level the zone has reached: 2 leaves the flag alone, 1 sets it.
    w.manager.IsPetRedPointUnRead = false;
    w.sim.levels[101][0].IsUpgrading = true; // its construction started
    w.publish<E::DevZoneUpgrade>(2);
    EXPECT_FALSE(w.manager.IsPetRedPointUnRead) << "a zone at level 2 leaves the pets read";
    EXPECT_EQ(w.dot("Build.Level1.Room"), 0);
    // The room is now built and has no tenant, so a tenant dot is due. It appears after the status
    // event, not after the upgrade event, which shows that the groups are recomputed separately.
    w.sim.levels[101][0] = zone(1, T::SimpleRoom, 1);
    w.publish<E::DevZoneUpgrade>(1);
    EXPECT_TRUE(w.manager.IsPetRedPointUnRead);
    EXPECT_EQ(w.dot("Tenant.Level1"), 0) << "the upgrade event recomputes the build group only";
    w.publish<E::DevZoneStatusChanged>();
    EXPECT_EQ(w.dot("Tenant.Level1"), 1);
    // Changing the sim alone moves no dot. The pet event after it triggers the recompute, and the
    // room without a pet then lights the pet leaf.
    w.sim.petsUnlocked = true;
    w.publish<E::PetUnSign>();
    EXPECT_EQ(w.dot("Pet.Level1"), 1);
}

} // namespace
} // namespace mgmt_test
