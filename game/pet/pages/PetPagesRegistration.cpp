/*
 * Registers the pet page and item types by name, both while static objects are initialised and
 * again through a startup hook.
 */
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetGachaCinematic.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetSmallPages.h"
#include "game/pet/pages/PetTroublePages.h"
#include "game/pet/pages/PetZonePages.h"

// Every binary that links the pet pages keeps this file, so templates find their types.
#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

// Has C linkage, so other code can refer to it by its plain name. Each string is the name its type
// is looked up by, so it has to match the data, and a new page type needs its own line here.
extern "C" void hh_game_pet_pages_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::Pet::PetHandbookItem>("PetHandbookItem");
    r.add<AppLogic::Pet::PetHandbookPage>("PetHandbookPage");
    r.add<AppLogic::Pet::UICommonTipLayer>("UICommonTipLayer");
    r.add<AppLogic::Pet::PetDetailPage>("PetDetailPage");
    r.add<AppLogic::Pet::PetRenamePage>("PetRenamePage");
    r.add<AppLogic::Pet::PetWikiPage>("PetWikiPage");
    r.add<AppLogic::Pet::PetHelpPage>("PetHelpPage");
    r.add<AppLogic::Pet::PetUnsignTipPage>("PetUnsignTipPage");
    r.add<AppLogic::Pet::PetCantUpdatePage>("PetCantUpdatePage");
    r.add<AppLogic::Pet::PetDevZonePage>("PetDevZonePage");
    r.add<AppLogic::Pet::PetSignSealPage>("PetSignSealPage");
    r.add<AppLogic::Pet::DevZonePetSickPage>("DevZonePetSickPage");
    r.add<AppLogic::Pet::DevZoneNoPetProtestPage>("DevZoneNoPetProtestPage");
    r.add<AppLogic::Pet::PetGachaCinematic>("PetGachaCinematic");
    r.add<AppLogic::Pet::PetGachaResultItem>("PetGachaResultItem");
    r.add<AppLogic::Pet::PetGachaResultPage>("PetGachaResultPage");
    r.add<AppLogic::Pet::PetGachaPopPage>("PetGachaPopPage");
    r.add<AppLogic::Pet::PetGachaInfoPage>("PetGachaInfoPage");
    r.add<AppLogic::Pet::PetGachaPetDetailInfoItem>("PetGachaPetDetailInfoItem");
    r.add<AppLogic::Pet::PetGachaPetDetailInfoPage>("PetGachaPetDetailInfoPage");
    r.add<AppLogic::Pet::PetGachaLackCoinPage>("PetGachaLackCoinPage");
}

namespace {
// The comma expression runs the registration for its effect and stores true. This happens during
// static initialisation, so the registry's instance() must already work that early.
const bool s_types = (hh_game_pet_pages_register(), true);
// Hands the same function to the engine's startup. Types can therefore be added more than once,
// and nothing in the function may rely on running a single time.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "pet page types",
                                         &hh_game_pet_pages_register);
} // namespace
