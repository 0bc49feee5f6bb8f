#pragma once
// The generic watch-ad pop-up: a title, a description, an ad button and a cancel button. Each opening sets
// what the press of the ad button does; the press runs it and closes the page.
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <functional>
#include <string>

namespace AppLogic {

class CommonPopAdPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Text* Text_title();
    engine::Text* Text_desc();
    AdEventBtnCtrlBasic* AdEventBtn();
    engine::Button* BTN_Cancel();

    // Only the action of the latest opening runs on a press.
    void Set(const std::string& title, const std::string& content, std::function<void()> onClick);
    void OnCancelClick();
    bool OnMobileNativeBackEvent() override { return false; }

    void OnCreate() override;

    // Opens the pop-up (animated) and sets it.
    static CommonPopAdPage* Open(const std::string& title, const std::string& desc, std::function<void()> action);

    static void describe(engine::data::Describe<CommonPopAdPage>& d) { d.base<Nerith::LightWeightUI::UIPage>(); }

private:
    void Close();
    engine::Ref<engine::Text> title_, desc_;
    engine::Ref<AdEventBtnCtrlBasic> adBtn_;
    engine::Ref<engine::Button> cancel_;
};

} // namespace AppLogic
