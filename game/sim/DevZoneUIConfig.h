#pragma once
// The zone pages' settings: how long the camera takes back to its first view, and the name key and icon of
// each property line of the operate page and of the zone page.
#include "engine/assets/AssetTypes.h"
#include "engine/data/Values.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/sim/SimModelTypes.h"

#include <map>
#include <string>

namespace AppLogic {

struct PropertyUI {
    std::string nameIdt;
    engine::data::AssetRef<engine::Sprite> icon;
    static void describe(engine::data::Describe<PropertyUI> &d);
};

class DevZoneUIConfig : public Nerith::Framework::GameConfig<DevZoneUIConfig> {
public:
    static constexpr std::string_view kName = "DevZoneUIConfig";
    float BackToInitCameraSizeTime{3};
    std::map<SimObjectUiPropertyType, PropertyUI> SimObjectUiPropertyUI;
    std::map<DevZoneUiPropertyType, PropertyUI> DevZonePagePropertyUI;

    // The run's settings: the one a test installed, else the settings asset.
    static const DevZoneUIConfig &Current();
    static void SetInstanceForTests(const DevZoneUIConfig *config);

    static void describe(engine::data::Describe<DevZoneUIConfig> &d);
    static void RegisterTypes(engine::data::TypeRegistry &registry);
};

} // namespace AppLogic
