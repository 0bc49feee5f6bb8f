#pragma once
// The luck-drop ad offer: draws left of the maximum, the ad button that opens a box on the opening page, and
// the button to the pools' preview.
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace AppLogic {

class AdEventBtnCtrlBasic;

class LuckDropPopPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _adGachaInfoBtn;
    engine::Ref<engine::GameObject> _greyAdGachaInfoBtn, _adGachaRedPoint;
    engine::Ref<AdEventBtnCtrlBasic> _adGachaBtn;
    engine::Ref<engine::Text> _adGachaTimesText;

    LuckDropPopPage() { LayerName = "Popup"; }
    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;

    void UpdateAdGachaUI();
    void OnBtnAdClick();
    void OnAdInfoBtnPressed();
    void OnBtnClose();

    static void describe(engine::data::Describe<LuckDropPopPage> &d);

private:
    std::function<void()> _adAction;
    Nerith::Framework::SubscriptionToken _pageCloseEventToken;
};

} // namespace AppLogic
