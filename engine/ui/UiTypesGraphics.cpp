/*
 * Adds the font, canvas, graphic and mask types to the registry, each under a string name.
 */
#include "engine/ui/UiTypeGroups.h"

#include "engine/data/Describe.h"
#include "engine/ui/PlainShape.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"

namespace engine::ui::detail {

void registerGraphicTypes(data::TypeRegistry& r) {
    // The string is passed apart from the type, so renaming the C++ class does not change it.
    r.add<Font>("Font");
    r.add<Canvas>("Canvas");
    r.add<GraphicRaycaster>("GraphicRaycaster");
    r.add<CanvasScaler>("CanvasScaler");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Graphic>("Graphic");
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Text>("Text");
    r.add<RectMask2D>("RectMask2D");
    r.add<Mask>("Mask");
    r.add<CutoutMask>("CutoutMask");
    r.add<PlainShape>("PlainShape");
}

} // namespace engine::ui::detail
