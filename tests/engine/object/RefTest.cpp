/*
 * Checks two things that others rely on to notice change: a Ref that reads as null once its object
 * is gone, and the stamp that an ObjectName takes from a shared counter on each write.
 */
#include "engine/object/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
struct Thing : Object {};
struct Other : Object {};
} // namespace

TEST(Ref, ReadsDeadOnceTheObjectIsGone) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> r(thing.get());
    // Converting to the base type makes a second reference to the same object, and both must go
    // dead together.
    Ref<Object> base = r;
    EXPECT_EQ(r.get(), thing.get());
    EXPECT_TRUE(base);
    // The cast goes by the object's real type: a Thing is no Other, so the result is empty.
    EXPECT_FALSE(base.as<Other>());
    EXPECT_NE(thing->instanceId(), Other().instanceId());
    thing.reset();
    EXPECT_FALSE(r);
    EXPECT_EQ(base.get(), nullptr);
    // A dead reference still tells that it was once set.
    EXPECT_TRUE(r.assigned());
}

// Readers of many names skip those stamped below a number read from writes(): every way of writing one
// must stamp it past that number, and reading or copying one must not.
TEST(ObjectName, EveryWriteStampsItPastWhatReadersSawAndReadsDoNot) {
    Thing thing;
    thing.name = "Bar";
    // The entries run in order on one name, each starting from the text the last one left. The
    // second assigns "Cell" over "Cell", so a write must stamp even when the text stays the same.
    const std::vector<std::pair<const char*, std::function<void(ObjectName&)>>> writes = {
        {"assign a string", [](ObjectName& n) { n = std::string("Cell"); }},
        {"assign text", [](ObjectName& n) { n = "Cell"; }},
        {"assign another name", [](ObjectName& n) {
             Thing other;
             other.name = "Row";
             n = other.name;
         }},
        {"append", [](ObjectName& n) { n += "2"; }},
        {"append a letter", [](ObjectName& n) { n += '3'; }},
        {"append part", [](ObjectName& n) { n.append("45", 1); }},
        {"assign part", [](ObjectName& n) { n.assign("Row9", 3); }},
        {"clear", [](ObjectName& n) { n.clear(); }},
        {"insert", [](ObjectName& n) { n.insert(0, "A"); }},
        {"erase", [](ObjectName& n) { n.erase(0, 1); }},
        {"replace", [](ObjectName& n) { n.replace(0, 1, "B"); }},
        {"resize", [](ObjectName& n) { n.resize(1); }},
        {"push a letter", [](ObjectName& n) { n.push_back('C'); }},
        {"pop a letter", [](ObjectName& n) { n.pop_back(); }},
        {"swap", [](ObjectName& n) {
             std::string other = "Swapped";
             n.swap(other);
         }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        // If writes() reads 10, the name's stamp is below 10; after the write the stamp is at
        // least 10 and the counter above 10. A reader that kept 10 therefore skips the old name
        // and sees the new one.
        const std::uint64_t seen = ObjectName::writes();
        EXPECT_LT(thing.name.stamp(), seen);
        write(thing.name);
        EXPECT_GE(thing.name.stamp(), seen);
        EXPECT_GT(ObjectName::writes(), seen);
    }
    const std::uint64_t seen = ObjectName::writes();
    const std::string copy = thing.name;
    // Building a new ObjectName from another must leave the counter alone as well.
    const ObjectName held = thing.name;
    EXPECT_EQ(held, copy);
    EXPECT_EQ(thing.name.size(), copy.size());
    EXPECT_EQ(ObjectName::writes(), seen);
    EXPECT_LT(thing.name.stamp(), seen);
}
