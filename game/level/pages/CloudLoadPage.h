#pragma once
// The cloud cover over a level switch, and the two small pages that name the level just entered.
#include "engine/async/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/level/CloudMoveAnimationController.h"
#include "game/level/LevelNeighbours.h"
#include "game/ui/framework/UIPage.h"

namespace AppLogic::UI {

class CloudLoadPage : public Nerith::LightWeightUI::UIPage, public ICloudLoadPage {
public:
    engine::Ref<CloudMoveAnimationController> cloudAnimController;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // Clouds in: the sound, then the clouds over 1.2 s (the wait is 1.5 s of game time).
    engine::Task<void> WaitUntilCloudIn() override;
    // Clouds out, then the page closes: by itself, or with the world map when the entry came from there.
    engine::Task<void> WaitUntilCloudOut() override;
    void ClosePage() override;
    // The key stops here while the clouds cover the screen.
    bool OnMobileNativeBackEvent() override { return false; }

    static void describe(engine::data::Describe<CloudLoadPage> &d) {
        d.base<Nerith::LightWeightUI::UIPage>()
            .field("cloudAnimController", &CloudLoadPage::cloudAnimController)
            .field("_canvasGroup", &CloudLoadPage::_canvasGroup);
    }

private:
    bool NeedBlackMask() const;
};

class EnterNewLevelPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Text *txt_levelName();
    engine::Button *btn_Confirm();

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnBtnConfirmClick() { ClosePage(); }
    void ClosePage();
    bool OnMobileNativeBackEvent() override { return false; }

    static void describe(engine::data::Describe<EnterNewLevelPage> &d) { d.base<Nerith::LightWeightUI::UIPage>(); }

private:
    engine::Ref<engine::Text> mtxt_levelName;
    engine::Ref<engine::Button> mbtn_Confirm;
};

class LevelNamePage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Text> levelNameText;

    void SetData();
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override { return true; }

    static void describe(engine::data::Describe<LevelNamePage> &d) {
        d.base<Nerith::LightWeightUI::UIPage>().field("levelNameText", &LevelNamePage::levelNameText);
    }
};

} // namespace AppLogic::UI
