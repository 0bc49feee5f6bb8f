#pragma once
// The operate page's panel for a special shop: the selected shop's name, icon, cost and upgrade button, and
// its buff now and at the next level ("x125%"), as cash or tenant experience.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

class DevZoneOperatePage;

class DevZoneOperateSpecialType : public engine::Behaviour {
public:
    engine::Ref<engine::Button> BtnUpgrade;
    engine::Ref<engine::GameObject> ImgMaxLevelMark, NextLevelRoot;
    engine::Ref<engine::Image> ImgSelectedTargetIcon, ImgSelectedTargetCostIcon;
    engine::Ref<engine::Text> TextSelectedTargetName, TextSelectedTargetCostValue, CurrentBuffValue, NextLevelBuffValue;
    engine::Ref<engine::GameObject> CurrentCashIcon, NextCashIcon, CurrentTenantExp, NextTenantExp, _rectCashTxt,
        _TenantExpTxt;

    void awake() override;
    void SetData(DevZoneOperatePage &page);
    // Also after an upgrade: the zone of the page's selected cell.
    void RefreshSelectedTargetUnit();

    static std::string BuffText(int percent) { return "x" + std::to_string(percent) + "%"; }
    static void describe(engine::data::Describe<DevZoneOperateSpecialType> &d);

private:
    DevZoneOperatePage *_page = nullptr;
};

} // namespace AppLogic
