#pragma once
// A currency's icon and its large form, as a view's template lists them.
#include "cfg/Enums.h"
#include "engine/assets/AssetTypes.h"
#include "engine/object/Object.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

struct CurrencySpritePair {
    cfg::Hearthold::GameCurrencyType Type = cfg::Hearthold::GameCurrencyType::Cash;
    engine::Ref<engine::Sprite> Icon, IconLarge;
    static void describe(engine::data::Describe<CurrencySpritePair> &d);
};

} // namespace AppLogic
