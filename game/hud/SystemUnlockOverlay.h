#pragma once
// The overlay that shows a newly available feature's icon over a dimmed screen and flies it to the
// feature's entry. The main page's entries are hidden meanwhile unless a guide owns them.
#include "engine/anim/Tween.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AppLogic::UI {

enum class SystemUnlockIconType : std::int32_t {
    Task = 0, Turntable = 1, PigBank = 2, Phone = 3, Pet = 4, OnlineReward = 5, MonthSign = 6, IAAChallenge = 7,
    RerorazWose = 8, CardCollection = 9,
};

struct UnlockIconInfo {
    SystemUnlockIconType Type{};
    engine::Ref<engine::GameObject> OriginIcon, TargetIcon;
    std::string UIId;
    static void describe(engine::data::Describe<UnlockIconInfo>& d);
};

class TutorialMainPage_CommonSystemUnlock : public Nerith::LightWeightUI::UIPage, public AppLogic::ISystemUnlockIconPage {
public:
    TutorialMainPage_CommonSystemUnlock() { LayerName = "Popup"; }

    std::vector<UnlockIconInfo> unlockIconInfos;
    engine::Ref<engine::CanvasGroup> canvasGroupBG;
    engine::Ref<engine::RectTransform> targetTransform, moverTransform;
    engine::Ref<engine::CanvasGroup> targetCanvasGroup, moverCanvasGroup;
    engine::Ref<engine::ParticleSystem> fxUiEffect;
    float appearDuration = 0.2f;
    float waitDuration = 1;
    float moveDuration = 0.5f;
    engine::vec3 _originMovePos{0};

    void OnCreate() override;
    void OnOpenBefore() override;
    // A close from outside (the pop-up queue's) ends the flight and gives the entries back.
    void OnCloseBefore() override;
    // The back key is swallowed while the overlay runs.
    bool OnMobileNativeBackEvent() override { return false; }
    void update() override;

    void SetData(SystemUnlockIconType type);
    // The pop-up queue names the icon in its own words; the numbers are the same.
    void SetData(AppLogic::SystemUnlockIconType icon) override { SetData(static_cast<SystemUnlockIconType>(icon)); }
    bool Running() const { return phase_ != Phase::Idle; }

    static void describe(engine::data::Describe<TutorialMainPage_CommonSystemUnlock>& d);

private:
    enum class Phase { Idle, Wait, Appear, Move, Arrive };
    void enter(Phase p, float seconds);
    void startFlight();
    void finish();
    void restoreEntries();
    Phase phase_ = Phase::Idle;
    float left_ = 0;
    bool entriesHidden_ = false;
    SystemUnlockIconType type_{};
    engine::Ref<engine::Transform> target_;
};

// A hand hint: its animation is authored in the template; the operations do nothing.
class UITipHand : public engine::Behaviour {
public:
    enum class HandType : std::int32_t { DoubleIncome = 0, Task = 1 };
    HandType showHandType = HandType::DoubleIncome;
    engine::Ref<engine::GameObject> imgHand;
    engine::Ref<engine::RectTransform> rectHand, rectHandStartPos, rectHandEndPos;
    float _showTime = 2, _intervalTime = 2;
    void PlayAnim() {}
    void StopAnim() {}
    static void describe(engine::data::Describe<UITipHand>& d);
};

} // namespace AppLogic::UI
