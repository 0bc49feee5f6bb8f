/*
 * Feeds the sim models from the engine and the content: the trouble rolls are forwarded to a
 * random generator the caller owns, and the settings are gathered from the config tables and the
 * sim settings asset. Both sources must be loaded before FromContent runs. It returns a value
 * copy, so a later content change reaches a model only through a new call.
 */
#include "game/sim/SimModelNeighbours.h"

#include "cfg/TbGarbageTroubleConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "engine/core/Random.h"
#include "game/config/TableManager.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/sim/SimConfig.h"

namespace AppLogic {

// Argument types pick the overload: Range(0, 1) lands here and can only give 0, Range(0.0f, 1.0f)
// draws a fraction.
int EngineSimRolls::Range(int min, int maxExclusive) {
    return _rng.range(min, maxExclusive);
}
float EngineSimRolls::Range(float min, float max) {
    return _rng.range(min, max);
}

SimModelSettings SimModelSettings::FromContent() {
    SimModelSettings s;
    const auto &tables = cfg::TableManager::Tables();
    const auto &global = tables.TbGlobalSystemConfig().Data();
    s.NoPowerTIpsLevel = global.NoPowerTIpsLevel;
    s.TenantReqMoodTimeLimit = global.TenantReqMoodTimeLimit;
    s.TenantReqMoodRandomTimeMin = global.TenantReqMoodRandomTimeMin;
    s.TenantReqMoodRandomTimeMax = global.TenantReqMoodRandomTimeMax;
    s.TenantReqMoodProbably = global.TenantReqMoodProbably;
    const auto &garbage = tables.TbGarbageTroubleConfig().Data();
    s.GarbageTriggerProbability = garbage.TriggerProbability;
    s.GarbageStinkingTime = garbage.GarbageStinkingTime;
    const auto *sim = SimConfig::Instance();
    s.DevZoneUpgradeAccelerateTimesLimit = sim->DevZoneUpgradeAccelerateTimesLimit;
    s.DevZoneUpgradeAccelerateCd = sim->DevZoneUpgradeAccelerateCd;
    return s;
}

} // namespace AppLogic
