/*
 * Registers the page and cell classes of the features under the names their templates use. One
 * function holds the whole list; it runs once while this file's statics are initialised and is
 * also handed to the engine's subsystem-registration hook. A new page or cell type needs its own
 * line in that list.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/DoubleIncomePage.h"
#include "game/features/TowerEventPages.h"
#include "game/features/WealthRankPages.h"

// Every binary that links the features keeps this file, so their page templates find their types.
extern "C" void hh_game_features_register() {
    using namespace AppLogic;
    // Fetched through an accessor because the first call comes during static initialisation,
    // before main has begun.
    auto &r = engine::data::TypeRegistry::instance();
    // The string is the lookup key and is independent of the C++ name, so renaming a class must
    // leave its string alone unless the templates change with it.
    r.add<DoubleIncomePage>("DoubleIncomePage");
    r.add<DoubleBuffAdBtn>("DoubleBuffAdBtn");
    r.add<DoubleIncomeAdBtn>("DoubleIncomeAdBtn");
    r.add<DoubleIntimacyAdBtn>("DoubleIntimacyAdBtn");
    r.add<DoubleBuffFactorUnit>("DoubleBuffFactorUnit");
    r.add<DoubleIncomeFactorUnit>("DoubleIncomeFactorUnit");
    r.add<DoubleIntimacyFactorUnit>("DoubleIntimacyFactorUnit");
    // The key leaves out the namespace, so two classes of the same short name in different
    // namespaces would compete for one key.
    r.add<NxGame::UI::TowerEventEntry>("TowerEventEntry");
    r.add<NxGame::UI::TowerFloorGrid>("TowerFloorGrid");
    r.add<TowerRewardRow>("TowerRewardRow");
    r.add<TowerRewardGrid>("TowerRewardGrid");
    r.add<TowerRewardBigReward>("TowerRewardBigReward");
    r.add<TowerEventPage>("TowerEventPage");
    r.add<TowerEventUnLockPage>("TowerEventUnLockPage");
    r.add<PageKit::FadeInHelpPage>("FadeInHelpPage");
    r.add<TowerEventHelpPage>("TowerEventHelpPage");
    r.add<WealthRankCell>("WealthRankCell");
    r.add<WealthRankPage>("WealthRankPage");
    r.add<WealthPromoteCell>("WealthPromoteCell");
    r.add<WealthRankPromotePage>("WealthRankPromotePage");
    r.add<WealthRankHelpPage>("WealthRankHelpPage");
    r.add<CardCollectionRewardCell>("CardCollectionRewardCell");
    r.add<CardCollectionSubThemeCell>("CardCollectionSubThemeCell");
    r.add<CardCollectionCardCell>("CardCollectionCardCell");
    r.add<CardCollectionThemePage>("CardCollectionThemePage");
    r.add<CardCollectionSubThemePage>("CardCollectionSubThemePage");
    r.add<CardCollectionCardPage>("CardCollectionCardPage");
    r.add<CardCollectionHelpPage>("CardCollectionHelpPage");
    r.add<CardPackCell>("CardPackCell");
    r.add<CardCollectionCardPackPage>("CardCollectionCardPackPage");
    r.add<CardCollectionCardPackInfoPage>("CardCollectionCardPackInfoPage");
    r.add<CardCollectionCardPack3D>("CardCollectionCardPack3D");
    r.add<CardCollectionResultCardCell>("CardCollectionResultCardCell");
    r.add<CardRowContainer>("CardRowContainer");
    r.add<CardPackGiftCardPackInfo>("CardPackGiftCardPackInfo");
    r.add<CardCollectionResultPage>("CardCollectionResultPage");
    r.add<CardCollectionResultTutorialPage>("CardCollectionResultTutorialPage");
}

namespace {
// The comma expression calls the function and then yields true; the variable exists just to make
// the call happen.
const bool s_types = (hh_game_features_register(), true);
// Constructed after s_types, since statics of one file are initialised in the order they are
// written.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "feature page types",
                                         &hh_game_features_register);
} // namespace
