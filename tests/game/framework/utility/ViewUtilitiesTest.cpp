/*
 * Exercises a growable list, a camera size fitter and the mapping of a world point onto a UI rect.
 * The list tests need no engine and follow length, capacity and element order through adds,
 * removals and clears. The other two build a Harness first, because they create objects in the
 * engine's world and set the screen resolution that the results depend on.
 */
#include "game/framework/utility/CamOrthographicSizeUtility.h"
#include "game/framework/utility/FastList.h"
#include "game/framework/utility/OffScreenUIIndicationUtility.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Nerith::Framework::FastList;

namespace {

// Copies the live elements out, so a comparison covers their order and number but not the spare
// capacity behind them.
template <class T> std::vector<T> Items(FastList<T> &list) {
    auto span = list.AsSpan();
    return std::vector<T>(span.begin(), span.end());
}

} // namespace

TEST(FastList, GrowsFromEightToTwiceItsLength) {
    FastList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_TRUE(list.AsSpan().empty());
    for (int i = 0; i < 8; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity(), 8);
    list.Add(8);
    // The ninth element finds all 8 slots taken, and the new array has 2 * 8 = 16.
    EXPECT_EQ(list.Capacity(), 16);
    EXPECT_EQ(list.Length(), 9);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(list[8], 8);
    // Index 9 is inside the capacity of 16 but past the length of 9: the length is the bound.
    EXPECT_THROW(list[9], std::out_of_range);
}

TEST(FastList, RemoveSwapsTheLastElementIntoTheGap) {
    FastList<std::string> list;
    EXPECT_THROW(list.RemoveAtSwapback(0), std::out_of_range); // never added to
    for (const char *s : {"a", "b", "c"})
        list.Add(s);
    // The last element, c, fills slot 0 and the length drops to 2, so removal does not keep the
    // order.
    list.RemoveAtSwapback(0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"c", "b"}));
    EXPECT_THROW(list.RemoveAtSwapback(list.Length()), std::out_of_range);
    EXPECT_THROW(list.RemoveAtSwapback(-1), std::out_of_range);
    // Here the removed element is itself the last one, so nothing has to move.
    list.RemoveAtSwapback(1);
    list.RemoveAtSwapback(0);
    EXPECT_EQ(list.Length(), 0);
}

TEST(FastList, ClearResetsEverySlotAndDropsTheArrayOnlyWhenAsked) {
    auto held = std::make_shared<int>(1);
    FastList<std::shared_ptr<int>> list;
    list.Clear(true); // nothing to clear
    for (int i = 0; i < 9; ++i)
        list.Add(held);
    list.RemoveAtSwapback(0); // the freed slot lets go at once
    // One count is the local pointer; the other 8 are the nine added elements less the removed
    // one.
    EXPECT_EQ(held.use_count(), 1 + 8);
    list.Clear(false);
    EXPECT_EQ(held.use_count(), 1); // no slot keeps an element alive
    EXPECT_EQ(list.Length(), 0);
    EXPECT_EQ(list.Capacity(), 16);
    EXPECT_TRUE(list.AsSpan().empty());
    list.Clear(true);
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(held);
    // Once the array is dropped, growth starts again at 8 instead of returning to 16.
    EXPECT_EQ(list.Capacity(), 8);
}

TEST(FastList, TheSpanWritesThroughToTheList) {
    FastList<int> list;
    list.Add(1);
    list.Add(2);
    for (int &v : list.AsSpan())
        v *= 10;
    EXPECT_EQ(Items(list), (std::vector<int>{10, 20}));
}

TEST(CamOrthographicSizeUtility, FitsTheTargetWidthToPortraitAndLandscapeScreens) {
    engine::Harness h;
    auto *go = engine::world().createObject("Cam", nullptr);
    auto *camera = go->addComponent<engine::Camera>();
    auto *fit = go->addComponent<Nerith::Framework::CamOrthographicSizeUtility>();
    fit->UpdateCamSize(); // no camera set: nothing happens
    // The camera sits on the same object, yet its size stays as it was until _camera is set.
    EXPECT_EQ(camera->orthographicSize, 5);
    fit->_camera = camera;
    struct Case {
        int width, height;
        float size;
    };
    // The portrait sizes are 10 * height / 2160, whatever the width: 540 x 1080 gives 5 and 1080 x
    // 1920 about 8.89. The landscape screen gets 1.25, although its height of 1080 alone would
    // give 5.
    for (const Case c :
         {Case{1080, 2160, 10}, Case{2160, 1080, 1.25f}, Case{540, 1080, 5}, Case{1080, 1920, 10 * 1920.f / 2160}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::screen().setResolution(c.width, c.height, true);
        fit->UpdateCamSize();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    }
}

TEST(OffScreenUIIndicationUtility, PlacesAWorldPointOnTheParentRect) {
    engine::Harness h;
    engine::screen().setResolution(1000, 2000, true);
    auto &parent = *engine::world().createUiObject("Layer")->rectTransform();
    parent.sizeDelta = {1000, 2000};
    parent.setPosition({500, 1000, 0});
    using Nerith::Framework::OffScreenUIIndicationUtility;
    // Without a main camera nothing can be mapped.
    EXPECT_EQ(OffScreenUIIndicationUtility::GetUILocalPointOnParentRect({1, 1, 0}, parent), engine::vec2(0, 0));

    auto *go = engine::world().createObject("Cam", nullptr);
    go->tag = "MainCamera";
    go->addComponent<engine::Camera>()->orthographicSize = 10; // 100 pixels a world unit
    // With x and y at 0 the camera shows the world origin at the screen's centre, pixel (500,
    // 1000), which is where the parent rect stands. The point (5, 10) is then 500 and 1000 pixels
    // away from it.
    go->transform().setPosition({0, 0, -10});
    const engine::vec2 centre = OffScreenUIIndicationUtility::GetUILocalPointOnParentRect({0, 0, 0}, parent);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    const engine::vec2 corner = OffScreenUIIndicationUtility::GetUILocalPointOnParentRect({5, 10, 0}, parent);
    EXPECT_NEAR(corner.x, 500, 1e-2);
    EXPECT_NEAR(corner.y, 1000, 1e-2);
}
