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
#include <string>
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
    // In: shown and interactable, moving to x 0; out: not interactable, moving to x 300, then hidden. A
    // layout entry joins the column before the slide in and leaves it once the slide out is over.
    void Slide(bool in, float seconds, bool realTime, engine::LayoutElement* layout);
    // At the target at once.
    void Place(bool in);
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

// The offline earnings: shown while they wait to be collected; a press opens their page. It starts from the
// current level's saved offline time, then follows the page's use and the main page's refreshes.
class AdditionalFeatureBtnOfflineEarning : public AdditionalFeatureBtnBase {
public:
    engine::Ref<engine::LayoutElement> _layoutElement;
    void UpdateState();
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<AdditionalFeatureBtnOfflineEarning>& d);

private:
    Nerith::Framework::ScopedSubscription _offlineEarningsPageOperationToken;
};

// The ad-draw buttons: shown while their system is unlocked and ad draws are left, with "left/max"; a press
// opens the draw pop-up. They move on real time, so a paused game still sees them go.
class AdditionalFeatureBtnDraws : public AdditionalFeatureBtnBase {
public:
    static constexpr float kMoveSeconds = 0.5f;
    engine::Ref<engine::Text> _adGachaTimesText; // "left/max"
    void UpdateUI();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<AdditionalFeatureBtnDraws>& d);

protected:
    virtual bool ShouldShow() const = 0;
    virtual int Left() const = 0;
    virtual int Max() const = 0;
    virtual int PageId() const = 0;
    virtual engine::LayoutElement* Layout() const { return nullptr; }
    virtual void Follow(std::vector<Nerith::Framework::ScopedSubscription>& tokens) = 0;

private:
    void SetText();
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

class AdditionalFeatureBtnPetGacha : public AdditionalFeatureBtnDraws {
public:
    engine::Ref<engine::LayoutElement> _layoutElement;
    void awake() override;
    static void describe(engine::data::Describe<AdditionalFeatureBtnPetGacha>& d);

protected:
    bool ShouldShow() const override;
    int Left() const override;
    int Max() const override;
    int PageId() const override;
    engine::LayoutElement* Layout() const override { return _layoutElement.get(); }
    void Follow(std::vector<Nerith::Framework::ScopedSubscription>& tokens) override;
};

class AdditionalFeatureBtnLuckDrop : public AdditionalFeatureBtnDraws {
public:
    // The entry's slot in the side column: left while out, so the column does not pin the sliding button.
    engine::Ref<engine::LayoutElement> _layoutElement;
    void awake() override;
    static void describe(engine::data::Describe<AdditionalFeatureBtnLuckDrop>& d);

protected:
    bool ShouldShow() const override;
    int Left() const override;
    int Max() const override;
    int PageId() const override;
    engine::LayoutElement* Layout() const override { return _layoutElement.get(); }
    void Follow(std::vector<Nerith::Framework::ScopedSubscription>& tokens) override;
};

// "side buttons: offline out, pet in 3/3, luck drop out 0/3".
std::string SideButtonsLine(const AdditionalFeatureBtnOfflineEarning* offline, const AdditionalFeatureBtnPetGacha* pet,
                            const AdditionalFeatureBtnLuckDrop* luckDrop);

} // namespace AppLogic::UI
