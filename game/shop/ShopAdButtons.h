#pragma once
// The shop's two offer buttons: extra cash for a rewarded ad (cool-down, uses left today, the ad's state) and
// the daily free diamonds (counting down to the next day once taken). Their offers are the boosts' controllers,
// read through the shop page's hooks.
#include "game/ui/widgets/AdEventButtons.h"

#include <functional>

namespace engine {
class Text;
class ToneEffect;
} // namespace engine

namespace AppLogic {

// The controllers' states, as the boosts number them.
enum class ShopOfferState : int { None = 0, Locked = 100, WaitingTrigger = 200, CoolingDown = 300 };

class AdEventBtnShopExtraCash final : public AdEventBtnCtrl {
public:
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::GameObject> imgAdIcon, rectLoadingStyle;
    engine::Ref<engine::Text> textHint, textFree;
    engine::Ref<engine::ToneEffect> greyScaleEffect;
    std::function<void()> _onClick;

    void awake() override;
    void onEnable() override;
    void update() override;
    void OnStateChange(AdEventState state) override;
    void SetData(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void UpdateBtnStyle();
    void OnBtnClick();
    // "ready", "loading", "no ads", "cooling" or "run out".
    const char *Style() const { return style_; }
    static void describe(engine::data::Describe<AdEventBtnShopExtraCash> &d);

private:
    void applyStyle(const char *style, bool adIcon, bool loading, bool free, bool press, bool grey);
    bool _isTickTime = false;
    int lastState_ = -1;
    const char *style_ = "";
};

class AdEventBtnShopExtraDiamond final : public AdEventBtnCtrl {
public:
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::GameObject> imgAdIcon, rectLoadingStyle;
    engine::Ref<engine::Text> cdLeftText, textFree;
    engine::Ref<engine::ToneEffect> greyScaleEffect;
    // Run after a press took the diamonds.
    std::function<void()> onTaken;

    void awake() override;
    void onEnable() override;
    void update() override;
    void OnStateChange(AdEventState state) override;
    void UpdateBtnStyle();
    void OnBtnClick();
    bool InCd() const { return _inCd; }
    static void describe(engine::data::Describe<AdEventBtnShopExtraDiamond> &d);

private:
    bool _inCd = false;
    int lastState_ = -1;
};

} // namespace AppLogic
