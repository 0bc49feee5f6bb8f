#pragma once
// The ad offers on the main page's edge. Each slides its button in while its offer can be taken and out of
// sight while not; the main page asks them again whenever it comes back.
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/async/Routine.h"
#include "game/framework/events/Event.h"
#include "game/hud/HudNeighbours.h"

#include <cstdint>
#include <vector>

namespace AppLogic {
enum class GameAdditionalFeatureId : std::int32_t;
class GameAdditionalFeatureControllerBase;
} // namespace AppLogic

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

// The extra-cash or extra-experience offer: shown (slid in, pressable, in the column's layout) exactly while
// its controller waits to be taken. It follows the controller's state events while enabled and the main
// page's refreshes; a press opens the offer's pop-up.
class AdditionalFeatureBtnInterval : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.3f, kOutX = 300, kLabelRefreshSeconds = 5;
    AppLogic::GameAdditionalFeatureId featureId{}; // ExtraCash
    engine::Ref<engine::Text> tmpInfo;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::RectTransform> AnimRoot;
    engine::Ref<engine::LayoutElement> _layoutElement;
    // Taken from the offers' manager when the button first starts, unless set before.
    AppLogic::GameAdditionalFeatureControllerBase *GameAdditionalFeatureController = nullptr;
    bool IsShown = false;
    engine::Tween moveTween;

    void UpdateState();
    void SetData();
    void OnClick();
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { moveTween.kill(); }
    static void describe(engine::data::Describe<AdditionalFeatureBtnInterval>& d);

private:
    // An id no slot is made for is an authoring fault.
    void CheckFeatureId() const;
    engine::Routine CoroRefreshExtraCash();
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
    engine::RoutineHandle _extraCashRefreshCoro;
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
