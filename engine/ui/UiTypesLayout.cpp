/*
 * Adds the layout groups, the size fitter, and the recycling lists with their cell types to the
 * registry, each under a string given apart from the C++ class name.
 */
#include "engine/ui/UiTypeGroups.h"

#include "engine/data/Describe.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/RecyclingScroller.h"

namespace engine::ui::detail {

void registerLayoutTypes(data::TypeRegistry& r) {
    r.add<LayoutElement>("LayoutElement");
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.add<GridLayoutGroup>("GridLayoutGroup");
    r.add<ContentSizeFitter>("ContentSizeFitter");
    r.add<GridCell>("GridCell");
    r.add<RecyclingGrid>("RecyclingGrid");
    r.add<ScrollerCell>("ScrollerCell");
    r.add<RecyclingScroller>("RecyclingScroller");
    r.add<SnapScroller>("SnapScroller");
}

} // namespace engine::ui::detail
