#pragma once
// The page test shared by the nodes that act on one open page.
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIPageId.h"

namespace AppLogic {

// A page node acts only on its page while that page is open.
inline bool PageOpen(TutorialManager& ctx, Nerith::LightWeightUI::UIPageId id) {
    auto* n = ctx.Neighbours();
    return n && n->IsPageOpen(id);
}

} // namespace AppLogic
