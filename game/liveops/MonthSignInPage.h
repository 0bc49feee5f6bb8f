#pragma once
// The month sign-in page: four period tabs over the shown period's seven days, each day a row of a free, an ad
// and a paid cell; the pass's buy button with its price, and a countdown mask over a period not open yet.
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <array>
#include <cstdint>

namespace AppLogic {

struct MonthSignInCellModel;
struct MonthSignInItemModel;
struct MonthSignPeriodModel;

class MonthSignInCell final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Image> UnLockedState, common_reward_icon, TenantIcon, drop_star, pet_icon, LockedState;
    engine::Ref<engine::Text> reward_count, tenant_name;
    engine::Ref<engine::GameObject> _rect_video_ads, ClaimedState;

    void awake() override;
    void Init(MonthSignInCellModel &model) { Refresh(model); }
    void Refresh(MonthSignInCellModel &model);
    void RefreshUIState();
    void ClaimClick();
    void ClaimClickFree();
    void ClaimClickAds();
    void ClaimClickIAP();
    void OnWatchSuccess();
    void OpenRewardPreviewPage();
    MonthSignInCellModel *Model() const { return model; }

    static void describe(engine::data::Describe<MonthSignInCell> &d);

private:
    // Takes the cash-limit step, then claims and redraws.
    void claim();
    MonthSignInCellModel *model = nullptr;
};

class MonthSignInItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> OrderId;
    engine::Ref<engine::GameObject> Locked_Mask;
    engine::Ref<MonthSignInCell> Cell1, Cell2, Cell3;

    void Init(MonthSignInItemModel &model);
    void Refresh(MonthSignInItemModel &model);

    static void describe(engine::data::Describe<MonthSignInItem> &d);
};

class MonthSignInPage final : public Nerith::LightWeightUI::UIPage {
public:
    MonthSignInPage() { LayerName = "Normal"; }

    engine::Ref<engine::Button> detail, BtnClose, purchaseBtn, tab1, tab2, tab3, tab4, lock3, lock4;
    engine::Ref<engine::Text> price, tip_nextPage;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<engine::RectTransform> _rect_reward_root, _rect_tab_root;
    engine::Ref<engine::GameObject> view_mask;
    engine::Ref<engine::Transform> TransDiamond, TransCash, TransTenant;
    engine::Ref<MonthSignInItem> monthSignInItem;
    engine::Color SelectColor = engine::Color::white(), UnSelectColor{0.7f, 0.7f, 0.75f, 1};

    std::array<engine::Ref<MonthSignInItem>, 7> monthSignInItemArray;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool OnMobileNativeBackEvent() override;

    void SpawnMonthSignInItem();
    void BindTabSwitch();
    void InitLock();
    void Refresh();
    void RefreshMonthSignInItem();
    void SelectTab(int period);
    void purchase();
    void Tips_LockedPage();
    void OpenInfoTipsPage();
    void Close();
    // The shown period's pass price, or the template's text while the store has none.
    void RefreshPrice();

    static void describe(engine::data::Describe<MonthSignInPage> &d);

private:
    MonthSignPeriodModel *shown() const;
    Nerith::Framework::ScopedSubscription _purchaseToken;
    float _priceTimer = 0;
};

} // namespace AppLogic
