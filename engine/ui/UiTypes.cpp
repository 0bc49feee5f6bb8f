/*
 * Fills the type registry with the UI's enums and then its component types. Each enum is given as
 * pairs of a string and a value, and the components come from three group functions that take the
 * same registry. A new enumerator needs its own pair here, since the lists are written out by
 * hand.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypeGroups.h"

namespace engine::ui {

void registerTypes(data::TypeRegistry& r) {
    // The strings are separate from the C++ names and may differ: "ScreenSpaceOverlay" stands for
    // ScreenOverlay and "WorldSpace" for World. Renaming an enumerator leaves its string as it
    // was, while editing a string changes the name the registry is given.
    r.addEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenCamera},
                           {"WorldSpace", RenderMode::World}});
    r.addEnum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                          {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
    r.addEnum<GridRowAlignment>({{"Start", GridRowAlignment::Start}, {"Center", GridRowAlignment::Center}});
    r.addEnum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}});
    r.addEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
                           {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}});
    // TextAlign and TextAnchor both name nine positions but with different words: the middle of
    // the top row is "Top" here and "UpperCenter" in TextAnchor, so a string from one list does
    // not fit the other.
    r.addEnum<TextAlign>({{"TopLeft", TextAlign::TopLeft}, {"Top", TextAlign::Top}, {"TopRight", TextAlign::TopRight},
                          {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right},
                          {"BottomLeft", TextAlign::BottomLeft}, {"Bottom", TextAlign::Bottom}, {"BottomRight", TextAlign::BottomRight}});
    r.addEnum<Transition>({{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap},
                           {"Animation", Transition::Animation}});
    r.addEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
                                {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
    r.addEnum<MovementType>({{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}});
    r.addEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}});
    // Strings may repeat between enums, as each list belongs to the type in the template argument:
    // "UpperLeft" is both a TextAnchor and a Corner, and "Horizontal" both a FillMethod and a
    // StartAxis.
    r.addEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft}, {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft}, {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    r.addEnum<GridLayoutGroup::StartAxis>({{"Horizontal", GridLayoutGroup::StartAxis::Horizontal}, {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    r.addEnum<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                            {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                            {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    r.addEnum<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                           {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                           {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});

    // The groups run after every enum above has been added; keep new enums above this point to
    // hold that order.
    detail::registerGraphicTypes(r);
    detail::registerControlTypes(r);
    detail::registerLayoutTypes(r);
}

} // namespace engine::ui
