#pragma once
// The zone pages' settings: how long the camera takes back to its first view, and the name key and icon of
// each property line of the operate page and of the zone page.
#include "engine/assets/AssetTypes.h"
#include "engine/data/Values.h"
#include "engine/math/Math.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/sim/SimModelTypes.h"

#include <map>
#include <string>

namespace AppLogic {

// Where an upgrade countdown stands over its zone anchor: raised by Height in the scene, shifted by Position
// on the canvas, scaled by Scale.
struct DevZoneUpgradeTimeOffset {
    float Height = 20;
    engine::vec3 Position{0, -1000, 0};
    float Scale = 1.5f;
    static void describe(engine::data::Describe<DevZoneUpgradeTimeOffset> &d);
};

struct PropertyUI {
    std::string nameIdt;
    engine::data::AssetRef<engine::Sprite> icon;
    // The icon; the settings load before the packages, so an address not resolved then is looked up now.
    engine::Ref<engine::Sprite> Icon() const;
    static void describe(engine::data::Describe<PropertyUI> &d);
};

class DevZoneUIConfig : public Nerith::Framework::GameConfig<DevZoneUIConfig> {
public:
    static constexpr std::string_view kName = "DevZoneUIConfig";
    float BackToInitCameraSizeTime{3};
    std::map<SimObjectUiPropertyType, PropertyUI> SimObjectUiPropertyUI;
    std::map<DevZoneUiPropertyType, PropertyUI> DevZonePagePropertyUI;
    DevZoneUpgradeTimeOffset DevZoneUpgradeTimeProgressDefaultOffset;
    std::map<int, DevZoneUpgradeTimeOffset> DevZoneUpgradeTimeProgressOffsetMap;

    // The countdown's placement for a zone: its own entry, else the default.
    const DevZoneUpgradeTimeOffset &UpgradeTimeOffsetFor(int devZoneId) const;

    // The run's settings: the one a test installed, else the settings asset.
    static const DevZoneUIConfig &Current();
    static void SetInstanceForTests(const DevZoneUIConfig *config);

    static void describe(engine::data::Describe<DevZoneUIConfig> &d);
    static void RegisterTypes(engine::data::TypeRegistry &registry);
};

} // namespace AppLogic
