/*
 * Declares a popup page and the view for one reward entry on it. An entry is filled through one of
 * two SetData overloads, from a currency amount or from a goods reward, and its private fields
 * have room for either kind. The page refers to one entry as a template, beside its root and its
 * purchase control.
 */
#pragma once
// The pass preview: what the shown week's pass gives, its paid rewards summed into one entry per kind, and the
// price button that buys it.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace AppLogic {

// Declared only, as it is used here just by reference; code that reads its fields needs the full
// type.
struct IAPGameItemReward;

class MonthSignInRewardShowItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Image> rewardIcon, special_bg, TenantIcon, drop_star, Pet_Icon;
    engine::Ref<engine::Text> num, tenant_name;
    engine::Ref<engine::GameObject> TenantIconRoot;

    void awake() override;
    void SetData(const cfg::Hearthold::GameCurrencyNum &reward);
    void SetData(const IAPGameItemReward &reward);
    void OnClick();

    static void describe(engine::data::Describe<MonthSignInRewardShowItem> &d);

private:
    bool _isCurrency = true;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> _reward; // holds the item shown
    // Starts empty although _isCurrency starts true, so the flag alone does not prove that there
    // is an amount to read.
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
};

class MonthSignInRewardPreviewPage final : public Nerith::LightWeightUI::UIPage {
public:
    MonthSignInRewardPreviewPage() { LayerName = "Popup"; }

    engine::Ref<engine::Button> _btnClose_bg, closeBtn;
    engine::Ref<engine::RectTransform> main_bg, _rectRewardShow_root;
    engine::Ref<engine::Behaviour> commonBtnPurchaseIap;
    engine::Ref<MonthSignInRewardShowItem> entryTemplate;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    bool OnMobileNativeBackEvent() override;
    void InitData();
    void purchase();
    void Close();

    static void describe(engine::data::Describe<MonthSignInRewardPreviewPage> &d);
};

} // namespace AppLogic
