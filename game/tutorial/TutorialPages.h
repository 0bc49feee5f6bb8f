#pragma once
// The tutorial's input blocker: a full-screen page over everything while a guide's graph runs. It stands in
// for the tutorial pages until they are built and is filled in place then.
#include "game/ui/framework/UIPage.h"

namespace AppLogic {

class Tutorial_DisableUIInput final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr bool Placeholder = true;
    // The back key stops here while a guide runs.
    bool OnMobileNativeBackEvent() override { return false; }
    static void describe(engine::data::Describe<Tutorial_DisableUIInput>& d) {
        d.base<Nerith::LightWeightUI::UIPage>();
    }
};

} // namespace AppLogic
