#pragma once
// Components of the main page that keep themselves current: the activity column with its slots, the
// entry button with a selected look, the contract bar and the to-do button.
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/hud/HudNeighbours.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Hearthold {
class RedDotNode;
}

namespace AppLogic::UI {

// Base of an activity slot; features derive their slots and say when they show.
class MainPageActivityItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::LayoutElement> _layoutElement;

    virtual bool IsShow() { return false; }
    engine::GameObject* Root();
    void SetLayoutElementIgnore(bool isIgnore);

    static void describe(engine::data::Describe<MainPageActivityItem>& d);
};

// A slot that shows by a fixed flag its template sets, for an entry with no state of its own to show by (the
// activity package's: the tutorial shows and hides it through its canvas group).
class MainPageActivityFixedItem : public MainPageActivityItem {
public:
    bool show = false;
    bool IsShow() override { return show; }
    static void describe(engine::data::Describe<MainPageActivityFixedItem>& d);
};

// The first-day challenge's button in the activity list: shown while a period is open, with its time left and
// the challenge's red dot; a tap opens the challenge page.
class FirstDayChallengeEntry final : public MainPageActivityItem {
public:
    static constexpr const char* kRedDotPath = "Root.FirstDayChallengeEntry";
    engine::Ref<engine::Button> _btnEntry;
    engine::Ref<engine::GameObject> _objRedPoint;
    engine::Ref<engine::Text> _textTime;

    bool IsShow() override;
    void RefreshRedPoint(Hearthold::RedDotNode& node);
    void OnBtnEntryClick();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(engine::data::Describe<FirstDayChallengeEntry>& d);

private:
    void showTime();
    float _updateTimer = 0;
    bool listening_ = false;
};

class MainPageActivities : public engine::Behaviour {
public:
    int _itemShowCountNotExpand = 4;
    engine::Ref<engine::RectTransform> _animationRoot, _itemParent, _unshowParent;
    engine::Ref<engine::Button> _btnExpand;
    std::vector<engine::Ref<MainPageActivityItem>> _items;
    int _actualItemShowCount = 0;
    int _itemNeedShowCount = 0;
    bool _isExpand = false;
    bool _isAnimating = false;
    float _timeCount = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    void RefreshPanel(bool setSize);
    void SetDefault();
    void OnExpandBtnPressed();
    void DoExpand();

    static void describe(engine::data::Describe<MainPageActivities>& d);

private:
    enum class Pending { None, SetSize, Tween };
    Pending pending_ = Pending::None;
    Nerith::Framework::SubscriptionToken _refreshUIToken;
    engine::Tween sizeTween_;
};

class MainPageButtonBTN : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _idleImage, _selectedImage;
    engine::Ref<engine::Text> _textName;
    bool IsCommingSoon = false;
    std::function<void()> _buttonPressedAction;

    void awake() override;
    void SetButtonClick(std::function<void()> action) { _buttonPressedAction = std::move(action); }
    void SetSelectState(bool state);
    void onPointerDown(engine::PointerEventData& e) override;
    // Back to the idle look once the pointer lifts.
    void onPointerUp(engine::PointerEventData& e) override;

    static void describe(engine::data::Describe<MainPageButtonBTN>& d);
};

// Hides the contract bar in the first level, where no contracts exist yet.
class ContractBarController : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> contractBar;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void Apply(int levelId);

    static void describe(engine::data::Describe<ContractBarController>& d);

private:
    Nerith::Framework::SubscriptionToken token_;
};

class MainPageToDoListTip : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Transform> _animationLayer;
    bool isShow = true;
    engine::Tween scaleTween;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void TryUpdateUI(bool isSet);
    void OnBtnClick();

    static void describe(engine::data::Describe<MainPageToDoListTip>& d);

private:
    Nerith::Framework::SubscriptionToken token_;
};

// The double-income and double-intimacy entry.
class DoubleIncomeEntry : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> doubleIncomeCanvasGroup;
    engine::Ref<engine::Button> _btnDoubleIncomePage;
    engine::Ref<engine::Text> _factorText, _buffTimeText, _factorTextIntimacy, _buffTimeTextIntimacy;
    engine::Ref<engine::GameObject> _buffActiveLayer, _buffInActiveLayer, _buffActiveLayerIntimacy, _buffInActiveLayerIntimacy;
    engine::Ref<engine::GameObject> _objRedpoint;
    float _refreshTimer = 0;

    void awake() override;
    void onEnable() override;
    void update() override;
    // The three subscriptions live with the component and end with it.
    void onDestroy() override;

    void RefreshUI();
    void OnBtnDoubleIncomeClick();
    void TryTriggerWeakGuide();

    static void describe(engine::data::Describe<DoubleIncomeEntry>& d);

private:
    // A buff's two texts, kept with what they were made from: the buff's state, the answers asked, and the
    // language and table they were read in. The refresh runs three times a second; the texts change far less.
    struct KeptBuffTexts {
        bool valid = false, active = false;
        float factor = 0;
        std::int64_t secondsLeft = 0;
        const void* answers = nullptr;
        const void* source = nullptr;
        std::string language, factorText, timeText;
    };
    void Refresh();
    void FillTexts(HudQueries& q, const HudQueries::BuffState& income, const HudQueries::BuffState& intimacy);
    void ApplyLock(bool unlocked);
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    KeptBuffTexts incomeTexts_, intimacyTexts_;
};

// The world-map entry: shown once the map is unlocked, with its red dot and price-off countdown.
class GlobalMapEntry : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> entry, ObjRedPoint, objTimeLeft;
    engine::Ref<engine::Button> _btnLevelSystem;
    engine::Ref<engine::Text> textTimeLeft;
    float _checkTimer = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    void UpdateEntryState();
    bool TryTriggerWeakGuide();
    void OnBtnLevelSystemClick();

    static void describe(engine::data::Describe<GlobalMapEntry>& d);

private:
    void UpdateCountdown();
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

// The main page's task entry: opens the task page; its red dot shows while a task or the safe can be claimed.
class TaskEntry : public engine::Behaviour {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> rewardMark, redPoint;

    void awake() override;
    void start() override { SetData(); }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void SetData();
    // The main page's finger at the entry, once both first guides are done and a task wants it.
    bool TryTriggerWeakGuide();
    void OnButtonClick();

    static void describe(engine::data::Describe<TaskEntry>& d);

private:
    bool enabled_ = false; // the task system is on
    Nerith::Framework::SubscriptionToken _guideEndEventToken;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

} // namespace AppLogic::UI
