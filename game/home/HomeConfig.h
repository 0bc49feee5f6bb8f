#pragma once
// The home's settings asset: the dealership's quality icons and backgrounds by car quality.
#include "cfg/Enums.h"
#include "engine/assets/AssetTypes.h"
#include "engine/data/Values.h"
#include "game/framework/settings/ConfigBase.h"

#include <map>
#include <string_view>

namespace engine {
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class HomeConfig : public Nerith::Framework::GameConfig<HomeConfig> {
public:
    static constexpr std::string_view kName = "HomeConfig";
    std::map<cfg::Hearthold::HomeCarQualityType, engine::data::AssetRef<engine::Sprite>> HomeCarQualityIcon;
    std::map<cfg::Hearthold::HomeCarQualityType, engine::data::AssetRef<engine::Sprite>> HomeCarQualityBg;
    static void describe(engine::data::Describe<HomeConfig> &d);
    static void RegisterTypes(engine::data::TypeRegistry &registry);
};

} // namespace AppLogic
