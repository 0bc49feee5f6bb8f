/*
 * Enters the live-ops pages, cells and views into the engine's type registry under the names by
 * which scenes and templates look them up. The work sits in one function that can be called
 * repeatedly, because it runs both while the binary's statics are initialised and again from the
 * engine's subsystem registration hook. Its first entry doubles as the mark that the whole list is
 * already in.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/liveops/NoviceThreeDaySignInNewPage.h"
#include "game/liveops/FirstDayChallengePage.h"
#include "game/liveops/LuckDropPage.h"
#include "game/liveops/LuckDropPopPage.h"
#include "game/liveops/LuckDropPreviewPages.h"
#include "game/liveops/MonthSignInPage.h"
#include "game/liveops/MonthSignInRewardPreviewPage.h"
#include "game/liveops/OnlineTimeRewardPage.h"
#include "game/liveops/ThreeDaySignInPages.h"
#include "game/liveops/TurntablePage.h"
#include "game/liveops/TurntableViews.h"
#include "game/liveops/TurntableWheel.h"

// Every binary that links the live-ops keeps this file (its CMakeLists.txt names the symbol), so level scenes
// and page templates find the live-ops types in any binary.
extern "C" void hh_game_liveops_register() {
    // The C linkage above keeps the symbol's name unmangled, which lets a build file refer to it
    // by its plain name.
    auto &r = engine::data::TypeRegistry::instance();
    // One lookup stands for the whole list, so this name has to stay among the entries below. If
    // it were dropped, each further call would add every type again.
    if (r.find("TurntableWheel"))
        return;
    r.add<AppLogic::TurntableWheel>("TurntableWheel");
    // Types from the nested UI namespace are entered without it, so a short name has to be unique
    // across both namespaces.
    r.add<AppLogic::UI::NoviceThreeDaySignInNewPage>("NoviceThreeDaySignInNewPage");
    r.add<AppLogic::UI::NoviceThreeDaySignInPage>("NoviceThreeDaySignInPage");
    r.add<AppLogic::UI::NovicePetThreeDaySignInPage>("NovicePetThreeDaySignInPage");
    r.add<AppLogic::UI::NoviceThreeDaySignInRewardGroup>("NoviceThreeDaySignInRewardGroup");
    r.add<AppLogic::UI::NovicePetThreeDaySignInRewardGroup>("NovicePetThreeDaySignInRewardGroup");
    r.add<AppLogic::UI::NoviceThreeDaySignInRewardCell>("NoviceThreeDaySignInRewardCell");
    r.add<AppLogic::UI::NovicePetThreeDaySignInRewardCell>("NovicePetThreeDaySignInRewardCell");
    r.add<AppLogic::TurntableProcessRewardCell>("TurntableProcessRewardCell");
    r.add<AppLogic::TurntablePageAdBtn>("TurntablePageAdBtn");
    r.add<AppLogic::TurntablePage>("TurntablePage");
    r.add<AppLogic::TurntableWheelReward>("TurntableWheelReward");
    r.add<AppLogic::OpenTurntablePage>("OpenTurntablePage");
    r.add<AppLogic::TurntableTipPanel>("TurntableTipPanel");
    r.add<AppLogic::TurntableWheelBubble>("TurntableWheelBubble");
    r.add<AppLogic::TurntableRewardInfoCell>("TurntableRewardInfoCell");
    r.add<AppLogic::FirstDayChallengePage>("FirstDayChallengePage");
    r.add<AppLogic::FirstDayChallengeCell>("FirstDayChallengeCell");
    r.add<AppLogic::FirstDayChallengeFinalCell>("FirstDayChallengeFinalCell");
    r.add<AppLogic::OnlineTimeRewardPage>("OnlineTimeRewardPage");
    r.add<AppLogic::OnlineTimeRewardItem>("OnlineTimeRewardItem");
    r.add<AppLogic::MonthSignInPage>("MonthSignInPage");
    r.add<AppLogic::MonthSignInItem>("MonthSignInItem");
    r.add<AppLogic::MonthSignInCell>("MonthSignInCell");
    r.add<AppLogic::MonthSignInRewardPreviewPage>("MonthSignInRewardPreviewPage");
    r.add<AppLogic::MonthSignInRewardShowItem>("MonthSignInRewardShowItem");
    r.add<AppLogic::LuckDrop3D>("LuckDrop3D");
    r.add<AppLogic::LuckDropRewardShowItem>("LuckDropRewardShowItem");
    r.add<AppLogic::LuckDropPage>("LuckDropPage");
    r.add<AppLogic::LuckDropPopPage>("LuckDropPopPage");
    // The string is the lookup key, so its spelling has to match what the templates hold, even
    // where neighbouring entries spell a word differently.
    r.add<AppLogic::PetCachaNewSmllItem>("PetCachaNewSmllItem");
    r.add<AppLogic::PetGachaPreviewNewItem>("PetGachaPreviewNewItem");
    r.add<AppLogic::ShopLuckDropRewardPreviewNewPage>("ShopLuckDropRewardPreviewNewPage");
    r.add<AppLogic::PetCachaRewardShowTitleItem>("PetCachaRewardShowTitleItem");
    r.add<AppLogic::PetCachaRewardShowItem>("PetCachaRewardShowItem");
    r.add<AppLogic::ShopLuckDropRewardPreviewPage>("ShopLuckDropRewardPreviewPage");
}

namespace {
// The comma expression drops the void result and yields true, which gives the call a variable to
// initialise and so runs it at load time.
const bool s_types = (hh_game_liveops_register(), true);
// By the time the hook fires the types are normally present and the call returns at its first
// check; it fills the registry only if the mark is not there.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "live-ops types",
                                         &hh_game_liveops_register);
} // namespace
