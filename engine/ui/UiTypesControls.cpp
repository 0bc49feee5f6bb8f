/*
 * Adds the interactive controls, the UI effects, the scroll view and the drag component to the
 * registry, each under a string name.
 */
#include "engine/ui/UiTypeGroups.h"

#include "engine/data/Describe.h"
#include "engine/ui/DragTranslate.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEffects.h"

namespace engine::ui::detail {

void registerControlTypes(data::TypeRegistry& r) {
    r.add<Selectable>("Selectable");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<ToggleGroup>("ToggleGroup");
    r.add<Slider>("Slider");
    r.add<InputField>("InputField");
    r.add<Dropdown>("Dropdown");
    // This and the next three live in namespace engine, not engine::ui, and are found here because
    // engine encloses this namespace.
    r.add<Shine>("Shine");
    r.add<ToneEffect>("ToneEffect");
    r.add<Dissolve>("Dissolve");
    r.add<UiParticleEmitter>("UiParticleEmitter");
    r.add<ScrollRect>("ScrollRect");
    r.add<DragTranslate>("DragTranslate");
}

} // namespace engine::ui::detail
