#pragma once
// Makes the page framework's enums and components known to the content loader, so page and marker
// templates can name them.
#include "engine/data/TypeRegistry.h"

namespace Nerith::LightWeightUI {

void RegisterUIFrameworkTypes(engine::data::TypeRegistry& registry);

} // namespace Nerith::LightWeightUI
