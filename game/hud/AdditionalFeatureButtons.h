#pragma once
// The ad offers on the main page's edge. Each slides its button in while its offer can be taken and out of
// sight while not; the main page asks them again whenever it comes back.
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/hud/HudNeighbours.h"

#include <vector>

namespace AppLogic::UI {

// What the offers share: the sliding part and its button.
class AdditionalFeatureBtnBase : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.3f, kOutX = 300;
    engine::Ref<engine::RectTransform> _moveRoot;
    engine::Ref<engine::Button> _btn;
    bool IsShown = false;
    engine::Tween moveTween;

    void onDestroy() override { moveTween.kill(); }
    static void describe(engine::data::Describe<AdditionalFeatureBtnBase>& d);

protected:
    // In: shown and interactable, moving to x 0; out: not interactable, moving to x 300, then hidden.
    void Slide(bool in);
};

// The extra-cash or extra-experience offer.
// It follows its offer's state events while enabled; a press opens the offer's pop-up.
class AdditionalFeatureBtnInterval : public AdditionalFeatureBtnBase {
public:
    HudQueries::IntervalOffer _offer = HudQueries::IntervalOffer::ExtraCash;
    void UpdateState();
    void OnClick();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<AdditionalFeatureBtnInterval>& d);

private:
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

class AdditionalFeatureBtnOfflineEarning : public AdditionalFeatureBtnBase {
public:
    void UpdateState();
    static void describe(engine::data::Describe<AdditionalFeatureBtnOfflineEarning>& d);
};

// The pet-draw offer: in the column only while pets are unlocked and ad draws are left.
class AdditionalFeatureBtnPetGacha : public AdditionalFeatureBtnBase {
public:
    static constexpr float kMoveSeconds = 0.5f;
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::Text> _countText; // "left/max"
    void UpdateUI();
    static void describe(engine::data::Describe<AdditionalFeatureBtnPetGacha>& d);
};

} // namespace AppLogic::UI
