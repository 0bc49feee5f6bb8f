/*
 * Describes the message settings to the engine by name and hands out the set in force, so callers
 * get a usable reference even with no asset loaded.
 */
#include "game/messages/GameMessageUIConfig.h"

#include "engine/data/Describe.h"

namespace AppLogic {
namespace {
// Not owned: the installed object must outlive its use here. Null means no override.
const GameMessageUIConfig *g_messageUiOverride = nullptr;
} // namespace

void GameMessageUIConfig::describe(engine::data::Describe<GameMessageUIConfig> &d) {
    d.base<Nerith::Framework::GameConfig<GameMessageUIConfig>>()
        .field("HintToast_MessageExistTime", &GameMessageUIConfig::HintToast_MessageExistTime)
        .field("AccomplishedToast_ExistTime", &GameMessageUIConfig::AccomplishedToast_ExistTime)
        .field("BulletBar_MessageExistTime", &GameMessageUIConfig::BulletBar_MessageExistTime)
        .field("MaxBulletBarCount", &GameMessageUIConfig::MaxBulletBarCount)
        .field("BulletBar_TipPropertyIcon", &GameMessageUIConfig::BulletBar_TipPropertyIcon)
        .field("MessageDialogPage_CancelIdt", &GameMessageUIConfig::MessageDialogPage_CancelIdt)
        .field("MessageDialogPage_ConfirmIdt", &GameMessageUIConfig::MessageDialogPage_ConfirmIdt);
}

const GameMessageUIConfig &GameMessageUIConfig::Current() {
    if (g_messageUiOverride) return *g_messageUiOverride;
    // Asked anew on each call, so an asset that loads later takes over from the defaults.
    if (auto *loaded = Instance()) return *loaded;
    static const GameMessageUIConfig defaults;
    return defaults;
}

// Passing null brings back the normal lookup.
void GameMessageUIConfig::SetInstanceForTests(const GameMessageUIConfig *config) { g_messageUiOverride = config; }

} // namespace AppLogic
