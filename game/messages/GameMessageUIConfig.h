#pragma once
// The message service's settings: how long each toast and bullet bar stays, how many bars show at once, the
// bullet bar's tip icon and the dialogs' default button texts.
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace AppLogic {

class GameMessageUIConfig : public Nerith::Framework::GameConfig<GameMessageUIConfig> {
public:
    static constexpr std::string_view kName = "GameMessageUIConfig";
    float HintToast_MessageExistTime{1};
    float AccomplishedToast_ExistTime{1};
    float BulletBar_MessageExistTime{2};
    std::int32_t MaxBulletBarCount{5};
    Nerith::Framework::AssetPathRef BulletBar_TipPropertyIcon{};
    std::string MessageDialogPage_CancelIdt{"Ui_MessageDialog_Cancel"};
    std::string MessageDialogPage_ConfirmIdt{"Ui_MessageDialog_Confirm"};

    // The run's settings: the ones a test installed, else the settings asset, else the defaults.
    static const GameMessageUIConfig &Current();
    static void SetInstanceForTests(const GameMessageUIConfig *config);
    static void describe(engine::data::Describe<GameMessageUIConfig> &d);
};

} // namespace AppLogic
