#pragma once
// Small overlays: the info tip (a title and a text with a close button), the pet-coin toast (the coin flies
// in and the count rolls up against the price of one pet draw), the cloud transition (clouds close, the
// caller's switch runs behind them, clouds open, the page closes) and the notice shown before an
// interstitial video.
#include "cfg/Enums.h"
#include "engine/anim/Tween.h"
#include "engine/async/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/CloudMoveAnimationController.h"

#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic {

class InfoTipsPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Button* closeBtn();
    engine::Text* title();
    engine::Text* content();

    void Set(const std::string& title, const std::string& content);
    void Close();
    // Closes the tip; the key ends here.
    bool OnMobileNativeBackEvent() override;
    void OnCreate() override;

    static void describe(engine::data::Describe<InfoTipsPage>& d) { d.base<Nerith::LightWeightUI::UIPage>(); }

private:
    engine::Ref<engine::Button> closeBtn_;
    engine::Ref<engine::Text> title_, content_;
};

// What the pet-coin toast asks of the account and the pets; the scene root wires them, tests fake them.
struct PetToastServices {
    std::function<std::int64_t(cfg::Hearthold::GameCurrencyType type)> GetCurrency;
    // The price of one draw of the pod the coin buys (normal coins: the normal pod, else the advanced one).
    std::function<std::int32_t(cfg::Hearthold::GameCurrencyType type)> DrawPriceOnce;
    std::function<engine::Sprite*(cfg::Hearthold::GameCurrencyType type)> GetCurrencySprite;
    // Flies the currency's effect from the pet to the toast's coin (to none: the effect's own target).
    std::function<void(cfg::Hearthold::GameCurrencyType type, engine::Transform *from, engine::Transform *to)>
        FlyCurrency;
};

class PetToastPage : public Nerith::LightWeightUI::UIPage {
public:
    static PetToastServices& Services();

    engine::RectTransform* _rectGetPetCoinToast();
    engine::Text* NumText();
    engine::Image* Coin();

    void ShowPetItemGet(cfg::Hearthold::GameCurrencyType type, engine::Transform* startTransform, std::int32_t num);
    void OnPetCoinGet(cfg::Hearthold::GameCurrencyType type, int rewardNum);
    bool OnMobileNativeBackEvent() override { return true; }

    static void describe(engine::data::Describe<PetToastPage>& d) { d.base<Nerith::LightWeightUI::UIPage>(); }

private:
    engine::Routine RewardNumAnimation(std::int32_t start, std::int32_t end, std::int32_t price);
    engine::Ref<engine::RectTransform> toast_;
    engine::Ref<engine::Text> numText_;
    engine::Ref<engine::Image> coin_;
    engine::Tween fade_;
};

class TransitionPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<CloudMoveAnimationController> cloudAnimController;

    // Clouds in over 0.9 s, the action behind them, clouds out, close. The waits run on real time. The clouds
    // always open and the page always closes, also when the action throws (logged).
    engine::Task<void> SetData(std::function<void()> openAfterAction);
    void ClosePage();
    bool OnMobileNativeBackEvent() override { return false; }

    static void describe(engine::data::Describe<TransitionPage>& d) {
        d.base<Nerith::LightWeightUI::UIPage>().field("cloudAnimController", &TransitionPage::cloudAnimController);
    }

private:
    engine::Task<void> Run(std::function<void()> openAfterAction);
};

class AdsInterVideoTipCanvas : public engine::Behaviour {
public:
    std::function<void()> OnFullScreenVideoTipShowed;
    float openTime = 0;

    void Show(std::function<void()> onFullScreenVideoTipShowed);
    void awake() override;
    void update() override;

    static void describe(engine::data::Describe<AdsInterVideoTipCanvas>& d) { d.base<engine::Behaviour>(); }
};

} // namespace AppLogic
