/*
 * Tells the data layer how to read the settings asset: the fields it has, and the names that stand
 * for the quality constants its maps are keyed by.
 */
#include "game/home/HomeConfig.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"

#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

void HomeConfig::describe(engine::data::Describe<HomeConfig> &d) {
    d.base<Nerith::Framework::GameConfig<HomeConfig>>()
        .field("HomeCarQualityIcon", &HomeConfig::HomeCarQualityIcon)
        .field("HomeCarQualityBg", &HomeConfig::HomeCarQualityBg);
}

void HomeConfig::RegisterTypes(engine::data::TypeRegistry &registry) {
    // The asset names its keys by the quality's constant name.
    using Q = cfg::Hearthold::HomeCarQualityType;
    std::vector<std::pair<std::string, Q>> constants;
    // Values 0 to 8 are tried and one without a name is left out; a constant above 8 would not be
    // registered until this bound is raised.
    for (int v = 0; v <= 8; ++v)
        if (const char *name = cfg::Hearthold::EnumName(static_cast<Q>(v)); name && *name)
            constants.emplace_back(name, static_cast<Q>(v));
    registry.addEnum<Q>(std::move(constants));
}

} // namespace AppLogic
