/*
 * Tells the engine's type registry about the two toast pages and gathers the registration of the
 * message types behind one call. RegisterMessageTypes adds both pages under their names, then
 * hands the same registry to one register function for each group of views and pages.
 */
#include "game/messages/ToastPages.h"

#include "game/messages/GameHelpPages.h"
#include "game/messages/MessageDialogPages.h"
#include "game/messages/RatingPage.h"
#include "game/messages/RewardPages.h"
#include "game/messages/TenantExpPages.h"
#include "game/messages/ToastViews.h"
#include "game/messages/TutorialMessageDialogPage.h"
#include "game/messages/UIHintComponents.h"

#include "engine/data/Describe.h"

namespace AppLogic {

// The base is given as engine::Behaviour, not UIPage, and LayerName is listed as a field of its
// own.
void AccomplishedToastPage::describe(engine::data::Describe<AccomplishedToastPage> &d) {
    d.base<engine::Behaviour>().field("LayerName", &AccomplishedToastPage::LayerName);
}

void HintToastPage::describe(engine::data::Describe<HintToastPage> &d) {
    d.base<engine::Behaviour>().field("LayerName", &HintToastPage::LayerName);
}

void RegisterMessageTypes(engine::data::TypeRegistry &r) {
    r.add<AccomplishedToastPage>("AccomplishedToastPage");
    r.add<HintToastPage>("HintToastPage");
    RegisterUIHintTypes(r);
    RegisterMessageDialogTypes(r);
    RegisterGameHelpTypes(r);
    RegisterRatingTypes(r);
    RegisterToastViewTypes(r);
    RegisterTutorialDialogTypes(r);
    RegisterRewardPageTypes(r);
    RegisterTenantExpPageTypes(r);
}

} // namespace AppLogic
