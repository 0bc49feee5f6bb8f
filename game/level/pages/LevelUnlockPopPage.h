#pragma once
// The bubble over the world map for one level: its name, description and picture and, by the level's
// state, the fame that opens its area, a buy button with the cash price (twice it shown as the origin
// price, and the time left while a price-off runs) or an enter button. It grows out of its anchor.
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>

namespace AppLogic {
class LevelArea;
}

namespace AppLogic::UI {

class LevelUnlockPopPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> m_btnLockBtn;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Text> levelInfoText;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::RectTransform> animRoot;
    engine::Ref<engine::RectTransform> rectPanel;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Text> originPriceText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::RectTransform> buyButtonLayout;
    engine::Ref<engine::Button> enterBtn;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::GameObject> objLockLayer;
    engine::Ref<engine::Text> textUnlockLevel;

    engine::Button *_btnLockBtn();
    std::int32_t LevelId() const { return _levelId; }

    void SetData(std::int32_t levelId, engine::Transform *targetTrans, LevelArea *simLevelBtn);
    void UpdateState();
    void OnBuyBtnClick();
    void OnEnterBtnClick();
    void OnLockBtnClick();
    void OnCloseBtnClick();
    engine::Task<void> DoClose();
    bool OnMobileNativeBackEvent() override;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    void OnCloseBefore() override;
    void OnCloseAfter() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(engine::data::Describe<LevelUnlockPopPage> &d);

private:
    engine::Ref<LevelArea> _simLevelBtn;
    engine::Ref<engine::Transform> _transTargetBubble;
    std::int32_t _levelId = 0;
    float _checkTimer = 0;
    Nerith::Framework::SubscriptionToken _levelUnlockedPriceOffToken;
};

} // namespace AppLogic::UI
