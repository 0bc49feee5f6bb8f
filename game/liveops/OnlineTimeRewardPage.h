#pragma once
// The online-time reward page: the day's ladder with the bars between its items, the pet bank with its marks
// and price, the lucky-drop button with the next drop's stars, and the times to the next reward and the reset.
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <functional>

namespace AppLogic {

struct OnlineTimeRewardItemModel;

class OnlineTimeRewardItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btnreward_bg;
    engine::Ref<engine::Image> UnLockedState, reward_icon, drop_star, pet_icon, Claimed, progress_root, progress;
    engine::Ref<engine::Text> reward_txt;

    // The item shows ladder row `id`; the last one hides its bar.
    void Init(const OnlineTimeRewardItemModel &model, bool isHide);
    // Runs after a claim of this item went through: the bank and the drop line change with it.
    std::function<void()> onClaimed;
    void Refresh();
    void OnClick();
    std::int32_t Id() const { return _id; }

    static void describe(engine::data::Describe<OnlineTimeRewardItem> &d);

private:
    const OnlineTimeRewardItemModel *Model() const;
    std::int32_t _id = 0;
};

class OnlineTimeRewardPage final : public Nerith::LightWeightUI::UIPage {
public:
    OnlineTimeRewardPage() { LayerName = "Normal"; }

    engine::Ref<engine::Button> closeBtn, detailBtn, AdsBtnPurchaseIap2, petLockedBtn, petPurchaseBtn, LuckyDorp;
    // The shared price button's component on AdsBtnPurchaseIap2.
    engine::Ref<engine::Behaviour> commonBtnPurchaseIap;
    engine::Ref<engine::Text> pet_save_diamond, next_time, Next_Luckydrop, refresh_time;
    engine::Ref<engine::RectTransform> pet_progress, _rect_pet_progress_num, _rectRewardRoot, _rectStarRoot;
    engine::Ref<engine::Image> glow;
    engine::Ref<OnlineTimeRewardItem> itemTemplate;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;

    void Refresh(bool needAnim);
    void Refresh_PurchaseBtn();
    void Init_PetProgressNum();
    void Refresh_PetProgress(bool needAnim);
    void RefreshSelf();
    void RefreshDropStarLevel();
    void ShowDropStarCount(int StarCount);
    void OnLuckyDropClick();
    void OnPetLockedClick();
    void OnDetailClick();
    void Close();
    // The width the bank's bar grows to: measured along the marks' own anchored x.
    float PetProgressWidth() const;

    static void describe(engine::data::Describe<OnlineTimeRewardPage> &d);

private:
    Nerith::Framework::ScopedSubscription _refreshToken;
    // One grow of the bank's bar at a time: a later refresh replaces a running one.
    engine::Tween _barTween;
};

} // namespace AppLogic
