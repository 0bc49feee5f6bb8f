/*
 * Covers small framework pieces: asset references built from GUID parts, component singletons and
 * a periodic UI callback. The singleton and refresh tests run on a live engine and step it by
 * hand, so time and quitting move only when the test says so.
 */
#include "game/framework/utility/AssetPathRef.h"
#include "game/framework/utility/GuidParts.h"
#include "game/framework/utility/Singleton.h"
#include "game/framework/utility/UIRefresh.h"

#include "engine/data/Json.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework;

namespace {
class Overlay : public Singleton<Overlay> {};
} // namespace

TEST(AssetPathRefTest, GuidFromPartsAndValidity) {
    // Each part is stored low byte first, so 0x04030201 becomes the bytes 1, 2, 3, 4. The last two
    // parts are cast because they exceed the signed 32-bit range.
    AssetPathRef r(0x04030201, 0x08070605, static_cast<std::int32_t>(0x0c0b0a09), static_cast<std::int32_t>(0xf00f0e0d), 42);
    const engine::Guid& g = r.GetAssetGuid();
    for (int i = 0; i < 15; ++i) EXPECT_EQ(g.bytes[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(g.bytes[15], 0xf0);
    // The text form prints the first three groups with their bytes reversed and the rest in
    // storage order.
    EXPECT_EQ(g.toString(), "04030201-0605-0807-090a-0b0c0d0e0ff0");
    EXPECT_EQ(AssetPathRef::FromGuid(g, 42), r);
    // Any zero part: not valid, whatever the manifest holds (the manifest is not even asked).
    EXPECT_FALSE(AssetPathRef(1, 0, 5, 7, 3).IsValid());
    // The 64-bit file id is folded into its halves: 0x100000010 gives 0x10 and 0x1, and the whole
    // comes to 30.
    EXPECT_EQ(AssetPathRef(1, 2, 4, 8, 0x100000010LL).HashCode(), std::size_t(1 ^ 2 ^ 4 ^ 8 ^ 0x10 ^ 0x1));

    AssetPathRef read;
    engine::data::fromJson(engine::data::Json{{"_val0", 5}, {"_val1", -6}, {"_val2", 7}, {"_val3", 8}, {"_fileId", 9}}, read);
    EXPECT_EQ(read, AssetPathRef(5, -6, 7, 8, 9));
}

TEST(SingletonTest, OneInstancePerRunAndNoneOnceQuitting) {
    engine::Harness h;
    h.step();
    Overlay* a = Overlay::Instance();
    Overlay* b = Overlay::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(engine::world().findObjectsOfType<Overlay>(true).size(), 1u);
    EXPECT_EQ(a->gameObject().name, "Overlay");
    EXPECT_EQ(a->gameObject().scene(), &engine::world().persistentScene());

    // A component found in a scene becomes the instance once the old one is gone.
    engine::world().destroyImmediate(&a->gameObject());
    auto* placed = engine::world().createObject("Placed")->addComponent<Overlay>();
    // The lookup must also find a component on an inactive object rather than create a second one.
    placed->gameObject().setActive(false);
    EXPECT_EQ(Overlay::Instance(), placed);

    h.engine().requestQuit();
    h.step();
    EXPECT_EQ(Overlay::Instance(), nullptr);
}

TEST(UIRefreshTest, CallsBackEveryDurationOfRealTimeEvenWhenPaused) {
    engine::Harness h;
    h.step();
    int calls = 0;
    auto* r = engine::world().createObject("Refresher")->addComponent<UIRefresh>();
    r->SetCallback([&] { ++calls; });
    engine::time().timeScale = 0;
    // The callback runs on real time, so a timeScale of 0 does not stop it. After the start frame,
    // seven steps of 0.5 seconds bring one call, and seven more the second.
    h.step(1, 0.5);   // start() frame
    h.stepFor(3.5, 0.5);
    EXPECT_EQ(calls, 1);
    h.stepFor(3.5, 0.5);
    EXPECT_EQ(calls, 2);
    r->SetRefreshing(false);
    h.stepFor(7, 0.5);
    EXPECT_EQ(calls, 2);
    r->SetRefreshing(true);
    r->setEnabled(false);
    r->setEnabled(true);
    EXPECT_EQ(r->timer, 0);
}
