#pragma once
// The short self-dismissing views: the hint and accomplished toasts (enter, stay, exit), the pet-coin panel
// that counts coins up towards the next pod draw, and the stack of sliding income bars. The message service
// decides when a toast starts; a toast decides how long it stays.
#include "game/framework/events/Event.h"
#include "game/messages/MessagePages.h"

#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace Nerith::Framework {
class SimpleAnimation;
struct AnimationClipInfo;
} // namespace Nerith::Framework

namespace AppLogic {

// The enter, display and exit cycle of a toast: "进入", entered for its display time of unscaled time
// (counted from the start of the enter clip), then "退出", hidden when that clip ends.
class GameMessageUi : public engine::Behaviour {
public:
    static constexpr const char *kEnterClip = "进入";
    static constexpr const char *kExitClip = "退出";

    bool IsEnter() const { return _isEnter; }
    double PlayEnterCompleteTime() const { return _playEnterCompleteTime; }
    // True while the animation plays any clip.
    bool IsPlayAnim() const;
    void PlayEnterAnimation();
    void PlayExitAnimation();
    // One frame of unscaled time while entered; update() passes the frame's.
    void Step(float unscaledDeltaTime);

    virtual float GetMessageExistTime() const = 0;
    virtual void OnAnimationStart() {}
    virtual void OnLanguageChanged() = 0;
    virtual void OnAnimationEnd() {}

    void awake() override;
    void onDestroy() override;
    void update() override;
    static void describe(engine::data::Describe<GameMessageUi> &d);

protected:
    Nerith::Framework::SimpleAnimation *_simpleAnimation = nullptr;

private:
    void OnClipEnd(const Nerith::Framework::AnimationClipInfo &clip);
    bool _isEnter = false;
    double _playEnterCompleteTime = 0;
    int _clipEndHandler = 0;
    Nerith::Framework::ScopedSubscription _currentLanguageChangedEventToken;
};

class HintToast final : public GameMessageUi, public IHintToastView {
public:
    // Engine teardown runs no onDestroy: the destructor lets go of the registration too.
    ~HintToast() override;
    engine::Image *PropertyIcon();
    engine::Text *DescriptionText();
    engine::GameObject *Mask();

    void SetData(const Info &info) override;
    const std::optional<Info> &CurrentInfo() const override { return _info; }
    std::optional<std::int32_t> CurrentMessageId() const { return _info ? _info->MessageId : std::nullopt; }
    bool IsEnter() const override { return GameMessageUi::IsEnter(); }
    bool IsPlayAnim() const override { return GameMessageUi::IsPlayAnim(); }
    void PlayEnterAnimation() override { GameMessageUi::PlayEnterAnimation(); }

    float GetMessageExistTime() const override;
    void OnAnimationStart() override;
    void OnAnimationEnd() override;
    void OnLanguageChanged() override;
    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<HintToast> &d);

private:
    std::optional<Info> _info;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::GameObject> mask_;
};

class AccomplishedToast final : public GameMessageUi, public IAccomplishedToastView {
public:
    ~AccomplishedToast() override;
    engine::Text *TitleText();
    engine::Text *DescriptionText();

    void SetData(const Info &info, bool isDevZoneUpgradePageShow) override;
    bool IsEnter() const override { return GameMessageUi::IsEnter(); }
    bool IsPlayAnim() const override { return GameMessageUi::IsPlayAnim(); }
    void PlayEnterAnimation() override { GameMessageUi::PlayEnterAnimation(); }

    float GetMessageExistTime() const override;
    void OnLanguageChanged() override;
    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<AccomplishedToast> &d);

    int _defaultPosY = -3;
    int _devZoneUpgradePagedefaultPosY = -500;

private:
    std::optional<Info> _info;
    engine::Ref<engine::Text> title_, desc_;
};

// The small panel that shows pet coins flying in and counting up towards the next pod draw.
class GetPetCoinToast final : public engine::Behaviour, public IPetCoinToastView {
public:
    void ShowPetCoinGet(cfg::Hearthold::GameCurrencyType type, engine::Transform *startTransform, int num) override;
    void OnPetCoinGet(cfg::Hearthold::GameCurrencyType type, int rewardNum);

    engine::Text *NumText();
    engine::RectTransform *ProgressRect();
    engine::CanvasGroup *Group();

    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<GetPetCoinToast> &d);

private:
    engine::Routine RewardNumAnimation(int startNum, int endNum, int costOnce);
    void SetProgress(int value, int costOnce);
    engine::Tween _showTween;
    engine::vec2 _progressSize{};
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> progress_;
    engine::Ref<engine::Image> coin_, normalBox_, advanceBox_;
    engine::Ref<engine::Text> num_;
    engine::Ref<engine::GameObject> shiny_;
};

// A zone whose tips were settled, as the bullet bars read it.
class ITipSettlementZone {
public:
    virtual ~ITipSettlementZone() = default;
    virtual bool IsRoomType() const = 0;
    virtual std::string IncomeDescriptionIdt() const = 0;
    virtual double TotalIncomeWithBuff() const = 0;
    virtual std::string NameIdt() const = 0;
    // The text key of the signed tenant's name; empty without a tenant.
    virtual std::string TenantTalentName() const = 0;
};

struct RoomTypeTipSettlementEvent : Nerith::Framework::IEvent {
    ITipSettlementZone *DevZoneModel = nullptr;
};

struct NonRoomTypeTipSettlementEvent : Nerith::Framework::IEvent {
    std::int32_t TipSettlementValue = 0;
};

// One tip: a room's tip formats its text with the two argument keys.
struct BulletTip {
    bool IsRoomType = false;
    std::string TextIdt;
    std::int32_t Value = 0;
    std::string Arg1Idt;
    std::string Arg2Idt;
};

class BulletBar final : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHiddenX = -400;

    bool IsAvaliable() const { return _isAvaliable; }
    double ActivationTime() const { return _activationTime; }
    const std::optional<BulletTip> &Tip() const { return _tipValue; }
    void SetTip(const BulletTip &tip);
    engine::Routine Exit();

    engine::RectTransform *AnimationRoot();
    engine::Text *DescriptionText();
    engine::Text *ValueText();
    engine::Image *PropertyIcon();

    void awake() override;
    void onDestroy() override;
    void update() override;
    static void describe(engine::data::Describe<BulletBar> &d);

private:
    engine::Tween Slide(float toX);
    bool _isAvaliable = true;
    bool _isExiting = false;
    double _activationTime = 0;
    std::optional<BulletTip> _tipValue;
    engine::Tween slide_;
    Nerith::Framework::ScopedSubscription _currentLanguageChangedEventToken;
    engine::Ref<engine::RectTransform> root_;
    engine::Ref<engine::GameObject> mainUi_;
    engine::Ref<engine::Text> desc_, value_;
    engine::Ref<engine::Image> icon_;
};

class BulletBarController final : public engine::Behaviour {
public:
    std::vector<engine::Ref<BulletBar>> BulletBars_Tips;
    // Shared by every controller: tips wait here until a bar takes them.
    static std::deque<BulletTip> &TipMessages();

    void OnTipSettlementEvent(const RoomTypeTipSettlementEvent &e);
    void OnNonRoomTypeTipSettlementEvent(const NonRoomTypeTipSettlementEvent &e);
    // Free bars (within the bar limit) take the oldest tips; a bar that becomes free later waits for the next tip.
    void TryShowMessageTip();

    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<BulletBarController> &d);

private:
    Nerith::Framework::ScopedSubscription _tipSettlementEventToken, _nonRoomTypeTipSettlementEventToken;
};

void RegisterToastViewTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
