/*
 * Checks the display names of enum values, where a name set by hand wins over the registered one,
 * and the stretching of a UI rect under a new parent. The enum type is registered first and one
 * name is then overridden, so both sources of a name are seen.
 */
#include "game/framework/utility/UiUtility.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework;

namespace {
enum class PageKind { Main = 0, Shop = 4, Debug = 9 };
}

TEST(UiUtilityTest, EnumDisplayNames) {
    engine::data::TypeRegistry::instance().addEnum<PageKind>({{"Main", PageKind::Main}, {"Shop", PageKind::Shop}, {"Debug", PageKind::Debug}});
    UiUtility::SetEnumDisplayNames<PageKind>({{PageKind::Shop, "商店"}});
    EXPECT_EQ(UiUtility::GetEnumDisplayName(PageKind::Main), "Main");
    EXPECT_EQ(UiUtility::GetEnumDisplayName(PageKind::Shop), "商店");
    // 5 lies between two registered values but is none itself, so the lookup throws.
    EXPECT_THROW(UiUtility::GetEnumDisplayName(static_cast<PageKind>(5)), std::invalid_argument);
}

TEST(UiUtilityTest, StretchToParentSize) {
    engine::Harness h;
    auto* parentObject = engine::world().createUiObject("Layer");
    auto& parent = *parentObject->rectTransform();
    parent.sizeDelta = {1080, 1920};
    parent.setLocalPosition({10, 20, 0});
    auto& rect = *engine::world().createUiObject("Page")->rectTransform();
    // The scale starts at 2, so the ones expected below must come from the call.
    rect.setLocalScale({2, 2, 2});
    UiUtility::SetAndStretchToParentSize(rect, parent);
    EXPECT_EQ(rect.parent(), &parent);
    EXPECT_EQ(rect.anchorMin, engine::vec2(0, 0));
    EXPECT_EQ(rect.anchorMax, engine::vec2(1, 1));
    EXPECT_EQ(rect.pivot, engine::vec2(0.5f, 0.5f));
    EXPECT_EQ(rect.sizeDelta, engine::vec2(1080, 1920));
    EXPECT_EQ(rect.localScale(), engine::vec3(1, 1, 1));
    EXPECT_EQ(rect.localPosition(), engine::vec3(0, 0, 0));
}
