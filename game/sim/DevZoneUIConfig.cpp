/*
 * Describes the zone UI settings to the engine's data layer and hands out the shared config.
 * Registering the enums lets the asset write its map keys as constant names. A zone without its
 * own offset gets the default one, and an icon that is not loaded is looked up by its address.
 */
#include "game/sim/DevZoneUIConfig.h"

#include "game/framework/assets/GameAssetHelper.h"

#include <utility>
#include <vector>

namespace AppLogic {
namespace {
const DevZoneUIConfig *g_override = nullptr;

// The table enums by their constant names, so the asset names its keys.
template <class E> void AddTableEnum(engine::data::TypeRegistry &registry, int count) {
    std::vector<std::pair<std::string, E>> constants;
    // Tries the values 0 to count - 1 and skips those without a name. A constant at or past count
    // stays unregistered until the number passed in RegisterTypes is raised.
    for (int i = 0; i < count; ++i)
        if (const char *name = cfg::Hearthold::EnumName(static_cast<E>(i)))
            constants.emplace_back(name, static_cast<E>(i));
    registry.addEnum<E>(std::move(constants));
}
} // namespace

void PropertyUI::describe(engine::data::Describe<PropertyUI> &d) {
    d.field("nameIdt", &PropertyUI::nameIdt).field("icon", &PropertyUI::icon);
}

void DevZoneUpgradeTimeOffset::describe(engine::data::Describe<DevZoneUpgradeTimeOffset> &d) {
    d.field("Height", &DevZoneUpgradeTimeOffset::Height)
        .field("Position", &DevZoneUpgradeTimeOffset::Position)
        .field("Scale", &DevZoneUpgradeTimeOffset::Scale);
}

const DevZoneUpgradeTimeOffset &DevZoneUIConfig::UpgradeTimeOffsetFor(int devZoneId) const {
    auto it = DevZoneUpgradeTimeProgressOffsetMap.find(devZoneId);
    return it != DevZoneUpgradeTimeProgressOffsetMap.end() ? it->second : DevZoneUpgradeTimeProgressDefaultOffset;
}

void DevZoneUIConfig::describe(engine::data::Describe<DevZoneUIConfig> &d) {
    d.base<Nerith::Framework::GameConfig<DevZoneUIConfig>>()
        .field("BackToInitCameraSizeTime", &DevZoneUIConfig::BackToInitCameraSizeTime)
        .field("SimObjectUiPropertyUI", &DevZoneUIConfig::SimObjectUiPropertyUI)
        .field("DevZonePagePropertyUI", &DevZoneUIConfig::DevZonePagePropertyUI)
        .field("DevZoneUpgradeTimeProgressDefaultOffset", &DevZoneUIConfig::DevZoneUpgradeTimeProgressDefaultOffset)
        .field("DevZoneUpgradeTimeProgressOffsetMap", &DevZoneUIConfig::DevZoneUpgradeTimeProgressOffsetMap);
}

void DevZoneUIConfig::RegisterTypes(engine::data::TypeRegistry &registry) {
    AddTableEnum<SimObjectUiPropertyType>(registry, 13);
    AddTableEnum<DevZoneUiPropertyType>(registry, 11);
}

engine::Ref<engine::Sprite> PropertyUI::Icon() const {
    // A loaded asset wins; with no address, or before the asset helper is initialised, the result
    // may be null. A looked-up sprite is not stored, so the next call searches again.
    if (icon.asset || icon.address.address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
        return icon.asset;
    return engine::Ref<engine::Sprite>(
        Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(icon.address.address).get());
}

const DevZoneUIConfig &DevZoneUIConfig::Current() {
    if (g_override)
        return *g_override;
    return *Instance();
}

// The pointer is borrowed, so the config must outlive its use here; null brings back the shared
// instance.
void DevZoneUIConfig::SetInstanceForTests(const DevZoneUIConfig *config) {
    g_override = config;
}

} // namespace AppLogic
