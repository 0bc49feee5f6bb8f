#pragma once
// Spending experience cards on one signed tenant: a card count picked with a slider and two arrows, a preview
// of where the cards bring the tenant (bar, percentage, stars, across levels), a one-level button and, without
// cards, the roads to the offers that sell them.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/tenant/TenantExpOperateProcessData.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <optional>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class ITenantZone;
class TenantModel;
class TenantStarUnit;

class TenantExpOperatePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Slider> processSlider;
    engine::Ref<TenantStarUnit> TenantStarUnitRef; // "TenantStarUnit" in the template

    // Found by their path below the page when it is created.
    engine::Ref<engine::Button> m_btnClose, m_btnLeftArrow, m_btnRightArow, m_btnUseTenantExpCard, m_btnOneLevelUP,
        m_btnAdJump, m_btnShopJump, m_btnPassJump;
    engine::Ref<engine::GameObject> m_btnLeftArrowGrey, m_btnRightArowGrey, m_rectHaveTenantExpCard,
        m_rectNotHaveTenantExpCard, m_rectBtnArrowRoot, m_rectCanOneLevelUpTips, m_rectAdJumpRoot, m_rectShopJumpRoot,
        m_rectPassJumpRoot;
    engine::Ref<engine::Image> m_slicedExpProcessBeforeUse, m_slicedExpProcessAfterUse;
    engine::Ref<engine::Text> m_txtExpProcess, m_txtCurrentNumText, m_txtTenantExpCardNum, m_txtOneLevelUpNeedExpCardNum;

    void SetData(ITenantZone *refDevZoneModel, TenantModel *tenantModel);
    void RefreshAllPanel();
    void RefreshHaveExpCardPanel();
    void RefreshProcessData();
    void RefreshOneLevelUpPanel();
    void refreshSliderPanel();
    void ApplyExpCardChange(std::int64_t newValue);

    void OnClickClose();
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void OnSliderValueChanged(float value);
    void OnClickUseTenantExpCard();
    void OnClickOneLevelUp();
    void OnClickAdJump();
    void OnClickShopJump();
    void OnClickPassJump();

    std::int64_t CurrentExpCardUseNum() const { return _currentExpCardUseNum; }
    const TenantExpOperateProcessData *ProcessData() const { return _processData ? &*_processData : nullptr; }
    TenantModel *Tenant() const { return _tenantModel; }
    ITenantZone *Zone() const { return _refDevZoneModel; }

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override {
        OnClickClose();
        return false;
    }
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<TenantExpOperatePage> &d);

private:
    std::int64_t cardsHeld() const;
    // The experience of n cards: the tenant's income over n card lengths, taken as one span.
    std::int64_t expOfCards(std::int64_t n) const;
    void showMaxToast();

    std::int64_t _currentExpCardUseNum = 1;
    std::optional<TenantExpOperateProcessData> _processData;
    TenantModel *_tenantModel = nullptr;
    ITenantZone *_refDevZoneModel = nullptr;
    float _lastSliderValue = 1;
    Nerith::Framework::SubscriptionToken _currencyChangedEventToken;
};

} // namespace AppLogic
