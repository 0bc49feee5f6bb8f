#pragma once
// The main screen and the top bar, as far as the launch and the UI state machine use them; their content
// comes with the HUD.
#include "game/ui/framework/UIPage.h"

namespace engine::data {
template <class T> class Describe;
}

namespace NxGame::GameApp {

class MainPage : public Nerith::LightWeightUI::UIPage {
public:
    MainPage() { LayerName = "Normal"; }
    bool OnMobileNativeBackEvent() override { return true; }
    // Plays the function areas out (hide) or in.
    void PlayFunctionAreaAnim(bool isHide) { FunctionAreasHidden = isHide; }
    void RefreshAdditionalFeatureState() {}
    bool FunctionAreasHidden = false;

    static void describe(engine::data::Describe<MainPage> &d);
};

class TopInfoPage : public Nerith::LightWeightUI::UIPage {
public:
    TopInfoPage() { LayerName = "Top"; }
    bool OnMobileNativeBackEvent() override { return true; }
    void OnMainPageActive(bool) {}

    static void describe(engine::data::Describe<TopInfoPage> &d);
};

} // namespace NxGame::GameApp
