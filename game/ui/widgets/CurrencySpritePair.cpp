#include "game/ui/widgets/CurrencySpritePair.h"

#include "engine/data/Describe.h"

namespace AppLogic {

void CurrencySpritePair::describe(engine::data::Describe<CurrencySpritePair> &d) {
    d.field("Type", &CurrencySpritePair::Type)
        .field("Icon", &CurrencySpritePair::Icon)
        .field("IconLarge", &CurrencySpritePair::IconLarge);
}

} // namespace AppLogic
