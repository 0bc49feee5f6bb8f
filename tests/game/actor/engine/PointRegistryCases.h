/*
 * Runs one set of registry checks against interaction points, move points and queues. Each Kind
 * struct hides how its members are made, switched on and off, and queried, so the case templates
 * use only the names those structs share. Q builds a query for any kind, Zone places an owner that
 * may or may not be built, and Place brings a member into its registry. A suite gets all the cases
 * through the macro at the end; it needs the registries to exist and a harness member called h.
 */
#pragma once
// The registry cases the three kinds of scene-placed point share, run by each kind's suite: how to make a
// member of each kind and query its registry, then the cases.
#include "tests/game/actor/engine/PointsFixture.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <type_traits>

namespace pointstest {

// What a case needs of one kind: make a member, query, and the registry's duplicate text.
struct InteractionKind {
    using Item = InteractionPoint;
    using Query = InteractionPointQuery;
    // Start of the log line for a clash; the case adds the id and the names of the two objects.
    static constexpr const char *kDuplicate = "交互点ID重复：";
    static Item *Make(const std::string &name, engine::Transform *parent, const std::string &id,
                      const std::string &tag) {
        // Id and tag are set in the callback handed to Place, because the cases expect the member
        // to be registered with them as soon as Make returns.
        return Place<InteractionPoint>(name, parent, glm::vec3(0), [&](InteractionPoint &p) {
            p.Id = id;
            p.TagList = {{tag}};
        });
    }
    static engine::GameObject &Object(Item *i) { return i->gameObject(); }
    // The list is taken by value: what the caller already holds goes in first, the query adds to
    // it, and the caller's own list stays as it was.
    static std::vector<Item *> Run(const std::vector<Query> &q, std::vector<Item *> out = {}) {
        InteractionPointManager::Instance->Query(q, out);
        return out;
    }
    // Tells the registry that zones and facilities are ready, so members whose owner had no keys
    // before can be entered now.
    static void Built() { InteractionPointManager::Instance->OnDevZoneAndFacilityInitComplete(); }
    static void RegisterFacility(Item *i, std::int32_t type) {
        InteractionPointManager::Instance->RegisterFacility(i, type, 1);
    }
    // Whether a member under an unbuilt zone is switched off. The unbuilt-zone case checks the
    // inactive object and the missing id only where this is true.
    static constexpr bool kHidesUnbuilt = true;
};

// Here a query returns data records and not components, so the struct has to remember which object
// each record belongs to.
struct MoveKind {
    using Item = MovePointData;
    using Query = MovePointQuery;
    static constexpr const char *kDuplicate = "移动点ID重复：";
    static Item *Make(const std::string &name, engine::Transform *parent, const std::string &id,
                      const std::string &tag) {
        // Id-less records at one spot are one record to a query: each its own spot.
        static int made = 0;
        // Counts on through the whole run: the first record stands at x 1, the next at x 2. Only
        // the difference matters.
        const glm::vec3 at(static_cast<float>(++made), 0, 0);
        MovePoint *p = Place<MovePoint>(name, parent, at, [&](MovePoint &p) {
            p.Id = id;
            p.TagList = {{tag}};
        });
        // Assigned and not inserted, so a record that reuses the address of one from an earlier
        // test replaces the old object.
        Objects()[&p->Record()] = &p->gameObject();
        return &p->Record();
    }
    // Works only for records made by Make; another one throws instead of giving a wrong object.
    static engine::GameObject &Object(Item *i) { return *Objects().at(i); }
    static std::map<const Item *, engine::GameObject *> &Objects() {
        // One map for the whole run, shared by Make and Object.
        static std::map<const Item *, engine::GameObject *> objects;
        return objects;
    }
    static std::vector<Item *> Run(const std::vector<Query> &q, std::vector<Item *> out = {}) {
        MovePointManager::Instance->Query(q, out);
        return out;
    }
    static void Built() { MovePointManager::Instance->OnDevZoneAndFacilityInitComplete(); }
    static void RegisterFacility(Item *i, std::int32_t type) {
        MovePointManager::Instance->RegisterFacility(i, type, 1);
    }
    // Move points under an unbuilt zone are not switched off, so for them the case checks only the
    // zone query at that stage.
    static constexpr bool kHidesUnbuilt = false;
};

struct QueueKind {
    using Item = ActorQueue;
    using Query = ActorQueueQuery;
    static constexpr const char *kDuplicate = "队列ID重复：";
    static Item *Make(const std::string &name, engine::Transform *parent, const std::string &id,
                      const std::string &tag) {
        return Place<ActorQueue>(name, parent, glm::vec3(0), [&](ActorQueue &q) {
            q.QueueId = id;
            q.QueueTagList = {{tag}};
        });
    }
    static engine::GameObject &Object(Item *i) { return i->gameObject(); }
    static std::vector<Item *> Run(const std::vector<Query> &q, std::vector<Item *> out = {}) {
        ActorQueueManager::Instance->Query(q, out);
        return out;
    }
    static void Built() { ActorQueueManager::Instance->OnDevZoneAndFacilityInitComplete(); }
    // Still has to exist, because the case that calls it is compiled for every kind.
    static void RegisterFacility(Item *, std::int32_t) {} // queues key facilities by type, no table row needed
    static constexpr bool kHidesUnbuilt = true;
};

// Fills all text fields and all number fields alike, so the type alone decides which one counts.
// The cases use 0 for the id, 1 for the tag, 2 for the zone's type and 4 for the zone's id.
template <class K> typename K::Query Q(int type, const std::string &text = {}, std::int32_t key = 0) {
    typename K::Query q;
    q.Type = static_cast<decltype(q.Type)>(type);
    q.Id = q.Tag = text;
    q.DevZoneType = q.DevZoneId = q.FacilityId = key;
    return q;
}

// No keys means the zone is not built yet. Otherwise they are the zone's type and id, so Keys{0,
// 7} is found by type 0 or by id 7.
inline FakeZone *Zone(const std::string &name, std::optional<PointOwner::Keys> keys) {
    auto *o = engine::world().createObject(name);
    auto *z = o->addComponent<FakeZone>();
    z->keys = keys;
    return z;
}
template <class K> std::vector<typename K::Item *> ById(const std::string &id) {
    return K::Run({Q<K>(0, id)});
}
template <class K> std::vector<typename K::Item *> ByZoneId(std::int32_t id) {
    return K::Run({Q<K>(4, {}, id)});
}

// The cases every kind passes; each suite runs them (the registries and a harness exist).

template <class K>
void ADuplicateIdIsLoggedTheFirstKeepsItAndOnlyItsOwnLeavingDropsIt([[maybe_unused]] engine::Harness &h) {
    // The shared tag shows that both are registered, apart from the question of who owns the id.
    auto *a = K::Make("A", nullptr, "Same", "T");
    auto *b = K::Make("B", nullptr, "Same", "T");
    EXPECT_TRUE(h.log().contains(std::string(K::kDuplicate) + "Same A:B B:A"));
    // The first to register keeps the id; the second is logged but not entered under it.
    EXPECT_EQ(ById<K>("Same"), std::vector<typename K::Item *>{a});
    // Both stay by tag; move-point records with one id are one record to a query.
    EXPECT_EQ(K::Run({Q<K>(1, "T")}).size(), (std::is_same_v<K, MoveKind> ? 1u : 2u));

    K::Object(b).setActive(false); // the refused one leaving keeps the first's entry
    EXPECT_EQ(ById<K>("Same"), std::vector<typename K::Item *>{a});
    K::Object(b).setActive(true);
    K::Object(a).setActive(false); // the first leaving drops it, though B is still there
    // The id is not passed on to B: it was refused when it was registered, and nothing enters it
    // again when A leaves.
    EXPECT_TRUE(ById<K>("Same").empty());
    EXPECT_EQ(K::Run({Q<K>(1, "T")}), std::vector<typename K::Item *>{b});
}

template <class K>
void AUnionListsASharedMatchOnceInFirstFoundOrderAfterWhatTheCallerHeld([[maybe_unused]] engine::Harness &h) {
    auto *zone = Zone("Zone", PointOwner::Keys{0, 7});
    auto *x = K::Make("X", &zone->transform(), "", "T");
    K::Object(x).setActive(true); // a built zone shows its points
    auto *y = K::Make("Y", nullptr, "", "T");
    // Matches by zone only, while y matches by tag only and x by both.
    auto *z = K::Make("Z", &zone->transform(), "", "U");
    K::Object(z).setActive(true);
    // Matches neither query, so it can appear in the result only because the caller passed it in.
    auto *held = K::Make("Held", nullptr, "", "V");
    // The zone query finds x and z, then the tag query finds x again and y. The second x is
    // skipped, which gives held, x, z, y.
    const auto got = K::Run({Q<K>(4, {}, 7), Q<K>(1, "T")}, {held});
    EXPECT_EQ(got, (std::vector<typename K::Item *>{held, x, z, y}));
}

template <class K>
void AMemberOfAnUnbuiltZoneIsInNoIndexUntilBuiltAndReentersAfterADisable([[maybe_unused]] engine::Harness &h) {
    auto *zone = Zone("Zone", std::nullopt);
    auto *p = K::Make("P", &zone->transform(), "P1", "T");
    EXPECT_TRUE(ByZoneId<K>(5).empty());
    if (K::kHidesUnbuilt) {
        EXPECT_FALSE(K::Object(p).activeSelf());
        EXPECT_TRUE(ById<K>("P1").empty());
    }
    // The keys must be there before Built is called, since that is when the registry looks at the
    // owner again.
    zone->keys = PointOwner::Keys{0, 5};
    K::Built();
    K::Object(p).setActive(true); // the zone shows what it holds once built
    EXPECT_EQ(ById<K>("P1"), std::vector<typename K::Item *>{p});
    EXPECT_EQ(ByZoneId<K>(5), std::vector<typename K::Item *>{p});
    // The zone's type is 0 here, so a key of 0 has to match like any other number.
    EXPECT_EQ(K::Run({Q<K>(2, {}, 0)}), std::vector<typename K::Item *>{p});

    K::Object(p).setActive(false);
    EXPECT_TRUE(ByZoneId<K>(5).empty());
    // Switching it on again is enough; the zone stays built and no second call of Built is needed.
    K::Object(p).setActive(true);
    EXPECT_EQ(ByZoneId<K>(5), std::vector<typename K::Item *>{p});
}

template <class K>
void AQueryTypeOutsideTheSixFailsWholeAndAFacilityTypeWithoutARowFails([[maybe_unused]] engine::Harness &h) {
    auto *p = K::Make("P", nullptr, "P1", "T");
    std::vector<typename K::Item *> out;
    // The valid types are 0 to 5, so 6 is the first one outside. The query before it would match
    // p, yet the whole call throws and the assignment never happens.
    EXPECT_THROW(out = K::Run({Q<K>(0, "P1"), Q<K>(6)}), std::out_of_range);
    EXPECT_TRUE(out.empty());
    // An ordinary if, decided at run time: the call is compiled for queues too but not made.
    if (!std::is_same_v<K, QueueKind>)
        EXPECT_THROW(K::RegisterFacility(p, 9999), std::out_of_range);
}

// Names each case in full, so a suite in another namespace can use it. A new case template runs
// only once it is added here as well.
#define HH_POINT_REGISTRY_CASES(Suite, Kind)                                                                           \
    TEST_F(Suite, ADuplicateIdIsLoggedTheFirstKeepsItAndOnlyItsOwnLeavingDropsIt) {                                    \
        pointstest::ADuplicateIdIsLoggedTheFirstKeepsItAndOnlyItsOwnLeavingDropsIt<Kind>(h);                           \
    }                                                                                                                  \
    TEST_F(Suite, AUnionListsASharedMatchOnceInFirstFoundOrderAfterWhatTheCallerHeld) {                                \
        pointstest::AUnionListsASharedMatchOnceInFirstFoundOrderAfterWhatTheCallerHeld<Kind>(h);                       \
    }                                                                                                                  \
    TEST_F(Suite, AMemberOfAnUnbuiltZoneIsInNoIndexUntilBuiltAndReentersAfterADisable) {                               \
        pointstest::AMemberOfAnUnbuiltZoneIsInNoIndexUntilBuiltAndReentersAfterADisable<Kind>(h);                      \
    }                                                                                                                  \
    TEST_F(Suite, AQueryTypeOutsideTheSixFailsWholeAndAFacilityTypeWithoutARowFails) {                                 \
        pointstest::AQueryTypeOutsideTheSixFailsWholeAndAFacilityTypeWithoutARowFails<Kind>(h);                        \
    }

} // namespace pointstest
