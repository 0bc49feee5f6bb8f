/*
 * Runs the toasts, the pet-coin panel and the income bars from data to dismissal. A toast is
 * filled by SetData and started by PlayEnterAnimation; from then on update() counts its time and
 * the end of the exit clip hides it. The pet-coin panel fades with chained tweens while a routine
 * counts the coins. Settlement events become tips in one shared queue, from which the controller
 * feeds free bars, and each bar times its own exit. Toasts and the pet-coin panel register with
 * GameMessageManager in awake and withdraw on destruction.
 */
#include "game/messages/ToastViews.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/routines/IRoutineHost.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GameMessageUIConfig.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/MessagePageHelpers.h"
#include "game/messages/MessageViewServices.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using Nerith::Framework::AnimationClipInfo;
using Nerith::Framework::CurrentLanguageChangedEvent;
using Nerith::Framework::EventBus;
using Nerith::Framework::EventHandler;
using Nerith::Framework::SimpleAnimation;
using Nerith::Framework::Audio::AudioClipName;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

// The value is not capped: 12 of 10 reads "12/10", although SetProgress stops the bar at full.
std::string coinText(int value, int costOnce) {
    return std::to_string(value) + "/" + std::to_string(costOnce);
}

} // namespace

// --- GameMessageUi.

void GameMessageUi::awake() {
    _simpleAnimation = gameObject().getComponent<SimpleAnimation>();
    // The handler captures this, so its id is kept for onDestroy to remove.
    if (_simpleAnimation)
        _clipEndHandler = _simpleAnimation->OnClipEnd += [this](const AnimationClipInfo &clip) { OnClipEnd(clip); };
    _currentLanguageChangedEventToken =
        EventBus::Global().Subscribe<CurrentLanguageChangedEvent>(EventHandler<CurrentLanguageChangedEvent>(
            engine::DelegateKey{this, "GameMessageUi.OnLanguageChanged"},
            [this](const CurrentLanguageChangedEvent &) { OnLanguageChanged(); }));
    // A toast starts hidden until PlayEnterAnimation. The derived awakes register the view after
    // this call, so the service receives one that is already inactive.
    gameObject().setActive(false);
}

void GameMessageUi::onDestroy() {
    _currentLanguageChangedEventToken.Dispose();
    // A zero id means that awake added no handler, as when the object has no SimpleAnimation.
    if (_simpleAnimation && _clipEndHandler)
        _simpleAnimation->OnClipEnd.remove(_clipEndHandler);
}

bool GameMessageUi::IsPlayAnim() const {
    return _simpleAnimation && _simpleAnimation->IsPlaying();
}

// The object is activated before the clip is played on it, and OnAnimationStart runs in between so
// that a derived view can prepare. Calling this on a toast that is already entered gives it its
// full display time again.
void GameMessageUi::PlayEnterAnimation() {
    gameObject().setActive(true);
    OnAnimationStart();
    if (_simpleAnimation)
        _simpleAnimation->ForwardPlay(kEnterClip);
    _playEnterCompleteTime = 0;
    _isEnter = true;
}

void GameMessageUi::PlayExitAnimation() {
    // Entered is over before the clip starts: a view without its exit clip hides during the call.
    _playEnterCompleteTime = 0;
    _isEnter = false;
    // With no animation component no clip will ever end, so the end is reported by hand: the toast
    // is still hidden and OnAnimationEnd still runs.
    if (_simpleAnimation)
        _simpleAnimation->ForwardPlay(kExitClip);
    else
        OnClipEnd(AnimationClipInfo{kExitClip, {}, 0, {}});
}

// The exit starts only once the total is past the display time: with a time of 2 and steps of 0.5,
// the fourth step reaches 2.0 and the toast stays, the fifth reaches 2.5 and it leaves.
// PlayExitAnimation clears _isEnter, so later frames return at once and the exit is started a
// single time.
void GameMessageUi::Step(float unscaledDeltaTime) {
    if (!_isEnter)
        return;
    _playEnterCompleteTime += unscaledDeltaTime;
    if (_playEnterCompleteTime > GetMessageExistTime())
        PlayExitAnimation();
}

void GameMessageUi::update() {
    Step(engine::time().unscaledDeltaTime);
}

// The end of any clip but the exit clip is ignored, so the toast stays visible when its enter clip
// finishes.
void GameMessageUi::OnClipEnd(const AnimationClipInfo &clip) {
    if (clip.PlayName != kExitClip)
        return;
    gameObject().setActive(false);
    OnAnimationEnd();
}

// --- HintToast.

engine::Image *HintToast::PropertyIcon() {
    return FindWidget(*this, icon_, "@PropertyIcon");
}
engine::Text *HintToast::DescriptionText() {
    return FindWidget(*this, text_, "@DescriptionText");
}
engine::GameObject *HintToast::Mask() {
    return FindWidget(*this, mask_, "@Mask");
}

void HintToast::awake() {
    GameMessageUi::awake();
    GameMessageManager::SetHintToast(this);
}

// The comparison keeps a newer toast registered when an older one is destroyed after it.
HintToast::~HintToast() {
    if (GameMessageManager::HintToast() == this)
        GameMessageManager::SetHintToast(nullptr);
}

// If the destructor follows, it finds another pointer or null in the manager and changes nothing.
void HintToast::onDestroy() {
    GameMessageUi::onDestroy();
    if (GameMessageManager::HintToast() == this)
        GameMessageManager::SetHintToast(nullptr);
}

// The info is kept so that OnLanguageChanged can fill the view again.
void HintToast::SetData(const Info &info) {
    _info = info;
    if (auto *icon = PropertyIcon()) {
        // Without a path the icon is hidden and keeps its old sprite, and no sprite is requested
        // for an empty path.
        icon->gameObject().setActive(!info.IconPath.empty());
        if (!info.IconPath.empty())
            icon->sprite = MessageViewServices::Sprite(info.IconPath);
    }
    // A text key wins over the plain description, which is shown as it stands.
    setText(DescriptionText(),
            info.DescriptionIdt.empty() ? info.Description : UiUtility::GetText(info.DescriptionIdt));
}

float HintToast::GetMessageExistTime() const {
    return GameMessageUIConfig::Current().HintToast_MessageExistTime;
}

// The mask is on for the whole cycle, exit clip included, and goes off in OnAnimationEnd.
void HintToast::OnAnimationStart() {
    if (auto *mask = Mask())
        mask->setActive(true);
}

void HintToast::OnAnimationEnd() {
    if (auto *mask = Mask())
        mask->setActive(false);
}

// SetData assigns its argument to _info, so it is given a copy and not a reference to that same
// member. A hidden toast is skipped, since it gets its text from the next SetData.
void HintToast::OnLanguageChanged() {
    if (gameObject().activeInHierarchy() && _info)
        SetData(Info(*_info));
}

// --- AccomplishedToast.

engine::Text *AccomplishedToast::TitleText() {
    return FindWidget(*this, title_, "@TitleText");
}
engine::Text *AccomplishedToast::DescriptionText() {
    return FindWidget(*this, desc_, "@DescriptionText");
}

void AccomplishedToast::awake() {
    GameMessageUi::awake();
    GameMessageManager::SetAccomplishedToast(this);
}

AccomplishedToast::~AccomplishedToast() {
    if (GameMessageManager::AccomplishedToast() == this)
        GameMessageManager::SetAccomplishedToast(nullptr);
}

void AccomplishedToast::onDestroy() {
    GameMessageUi::onDestroy();
    if (GameMessageManager::AccomplishedToast() == this)
        GameMessageManager::SetAccomplishedToast(nullptr);
}

void AccomplishedToast::SetData(const Info &info, bool isDevZoneUpgradePageShow) {
    _info = info;
    setText(TitleText(), info.TitleIdt.empty() ? info.Title : UiUtility::GetText(info.TitleIdt));
    // Without a key the function gives the text in the current language; Description itself is not shown.
    std::string desc;
    // With neither a key nor a function the description is set to empty, which clears the text of
    // the previous message.
    if (!info.DescriptionIdt.empty())
        desc = UiUtility::GetText(info.DescriptionIdt);
    else if (info.Func)
        desc = info.Func();
    setText(DescriptionText(), desc);
    // The finish sound is left out only while LevelNamePage is open; without a UI service to ask,
    // it plays.
    auto *ui = MessageNeighbours::UI();
    if (!ui || !ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::LevelNamePage))
        Nerith::Framework::Audio::AudioManager::PlaySound(AudioClipName::sfx_event_task_finish, std::nullopt, false,
                                                          true);
    // Only the height changes: by default -3, or -500 while the upgrade page is showing.
    if (auto *rect = gameObject().rectTransform())
        rect->anchoredPosition.y =
            static_cast<float>(isDevZoneUpgradePageShow ? _devZoneUpgradePagedefaultPosY : _defaultPosY);
}

float AccomplishedToast::GetMessageExistTime() const {
    return GameMessageUIConfig::Current().AccomplishedToast_ExistTime;
}

void AccomplishedToast::OnLanguageChanged() {
    if (gameObject().activeInHierarchy() && _info)
        SetData(Info(*_info), false);
}

// --- GetPetCoinToast.

engine::Text *GetPetCoinToast::NumText() {
    return FindWidget(*this, num_, "@_numText");
}
engine::RectTransform *GetPetCoinToast::ProgressRect() {
    return FindWidget(*this, progress_, "@_progressRect");
}
// The group sits on this object itself, not on a named child, and is looked up again until it is
// found.
engine::CanvasGroup *GetPetCoinToast::Group() {
    if (!group_)
        group_ = gameObject().getComponent<engine::CanvasGroup>();
    return group_.get();
}

// Unlike the toasts, this panel is hidden by its alpha and stays active. It takes no input at any
// alpha, because the fades change nothing else.
void GetPetCoinToast::awake() {
    if (auto *group = Group()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The size found here stands for a full bar. SetProgress scales from it, so it must be read
    // before the first change of the bar's width.
    if (auto *progress = ProgressRect())
        _progressSize = progress->rect().size();
    GameMessageManager::SetGetPetCoinToast(this);
}

void GetPetCoinToast::onDestroy() {
    // Only this view registers for pet coins; the service reads null as "nothing shows them".
    GameMessageManager::SetGetPetCoinToast(nullptr);
}

// The flying coin is decoration: it needs both the service and the coin image, and the count goes
// ahead without waiting for it.
void GetPetCoinToast::ShowPetCoinGet(cfg::Hearthold::GameCurrencyType type, engine::Transform *startTransform,
                                     int num) {
    auto &services = MessageViewServices::Get();
    auto *coin = FindWidget(*this, coin_, "@_coinImage");
    if (services.FlyItem && coin)
        services.FlyItem(type, startTransform, &coin->transform());
    OnPetCoinGet(type, num);
}

// With a full width of 200, 3 coins of 12 give a fill of 0.25 and a width of 50. A cost of zero or
// less leaves the bar as it is and avoids the division.
void GetPetCoinToast::SetProgress(int value, int costOnce) {
    auto *progress = ProgressRect();
    if (!progress || costOnce <= 0)
        return;
    float fill = std::min(static_cast<float>(value) / static_cast<float>(costOnce), 1.f);
    progress->sizeDelta = {fill * _progressSize.x, _progressSize.y};
}

void GetPetCoinToast::OnPetCoinGet(cfg::Hearthold::GameCurrencyType type, int rewardNum) {
    using cfg::Hearthold::GameCurrencyType;
    // A new grant replaces the running fade, whether the panel is appearing, waiting or
    // disappearing; otherwise the old fade-out could hide the new count.
    if (_showTween.isActive())
        _showTween.kill(false);
    if (auto *group = Group()) {
        // The callbacks hold a Ref and test it, because the panel may be destroyed before a tween
        // completes.
        engine::Ref<GetPetCoinToast> self(this);
        _showTween = engine::tw::fade(*group, 1, 0.3f).unscaled().onComplete([self] {
            auto *me = self.get();
            if (!me || !me->Group())
                return;
            // Fading in takes 0.3 s, the wait 1.5 s and fading out 0.3 s, about 2.1 s in all. The
            // second tween is stored in _showTween too, so that a grant arriving during the wait
            // can stop it.
            me->_showTween = engine::tw::fade(*me->Group(), 0, 0.3f).delay(1.5f).unscaled().onComplete([self] {
                if (auto *m = self.get())
                    m->_showTween = {};
            });
        });
    }
    auto &services = MessageViewServices::Get();
    const int costOnce = services.PetCoinsPerDraw ? services.PetCoinsPerDraw(type) : 0;
    const int endNum = services.GetCurrency ? static_cast<int>(services.GetCurrency(type)) : 0;
    // The balance is taken to include the reward already: with 12 coins now and a reward of 5, the
    // count runs from 7 to 12.
    const int startNum = endNum - rewardNum;
    setText(NumText(), coinText(startNum, costOnce));
    SetProgress(startNum, costOnce);

    // Neither way of starting ties the routine to this component, so the routine itself has to
    // check that the panel still exists.
    auto routine = RewardNumAnimation(startNum, endNum, costOnce);
    if (auto *host = Nerith::Framework::IRoutineHost::Current())
        host->StartHostedRoutine(std::move(routine));
    else
        engine::routines::start(std::move(routine));

    // Each box shows for its own currency only; for any other type both are hidden.
    if (auto *normal = FindWidget(*this, normalBox_, "@_normalBoxImage"))
        normal->gameObject().setActive(type == GameCurrencyType::NormalPetCoin);
    if (auto *advance = FindWidget(*this, advanceBox_, "@_advaneBoxImage"))
        advance->gameObject().setActive(type == GameCurrencyType::AdvancePetCoin);
    if (auto *shiny = FindWidget(*this, shiny_, "@Shiny"))
        shiny->setActive(true);
    if (auto *coin = FindWidget(*this, coin_, "@_coinImage"))
        coin->sprite = MessageViewServices::Currency(type, CurrencyIconKind::Standard);
}

// The count begins after one second of real time, then shows each whole number in turn. From 7 to
// 12 the step is 0.3 / 5 = 0.06 s, and as both ends are shown there are six steps, about 0.36 s.
engine::Routine GetPetCoinToast::RewardNumAnimation(int startNum, int endNum, int costOnce) {
    engine::Ref<GetPetCoinToast> self(this);
    co_await engine::wait::realtime(1.f);
    // A reward of zero or less has nothing to count, and leaving here also keeps the step below
    // from dividing by zero.
    if (endNum <= startNum)
        co_return;
    const float step = 0.3f / static_cast<float>(endNum - startNum);
    // The bar trails the text by one step.
    for (int v = startNum; v <= endNum; ++v) {
        // The panel can vanish during any wait, so it is tested after each one before it is
        // touched.
        if (!self)
            co_return;
        setText(self->NumText(), coinText(v, costOnce));
        co_await engine::wait::realtime(step);
        if (!self)
            co_return;
        self->SetProgress(v, costOnce);
    }
}

// --- BulletBar.

engine::RectTransform *BulletBar::AnimationRoot() {
    return FindWidget(*this, root_, "@animationRoot");
}
engine::Text *BulletBar::DescriptionText() {
    return FindWidget(*this, desc_, "@animationRoot/@Tip_MainUi/@Tip_DescriptionText");
}
engine::Text *BulletBar::ValueText() {
    return FindWidget(*this, value_, "@animationRoot/@Tip_MainUi/@Tip_PropertyValueText");
}
engine::Image *BulletBar::PropertyIcon() {
    return FindWidget(*this, icon_, "@animationRoot/@Tip_MainUi/@Tip_PropertyIcon");
}

void BulletBar::awake() {
    // The subscription lasts from awake to onDestroy, so hidden bars hear the event too; only a
    // visible bar with a tip fills itself again. It passes a copy because SetTip writes to
    // _tipValue.
    _currentLanguageChangedEventToken =
        EventBus::Global().Subscribe<CurrentLanguageChangedEvent>(EventHandler<CurrentLanguageChangedEvent>(
            engine::DelegateKey{this, "BulletBar.OnLanguageChanged"}, [this](const CurrentLanguageChangedEvent &) {
                if (gameObject().activeInHierarchy() && _tipValue)
                    SetTip(BulletTip(*_tipValue));
            }));
    gameObject().setActive(false);
    _isAvaliable = true;
}

void BulletBar::onDestroy() {
    _currentLanguageChangedEventToken.Dispose();
}

engine::Tween BulletBar::Slide(float toX) {
    // The previous slide is stopped first, so that two tweens never move the root at once.
    slide_.kill(false);
    auto *root = AnimationRoot();
    slide_ = root ? engine::tw::localMoveX(*root, toX, kSlideSeconds) : engine::Tween{};
    return slide_;
}

// Takes the bar out of the free ones until Exit ends, and activates it before sliding it in from
// wherever the root stands, which after an exit is kHiddenX.
void BulletBar::SetTip(const BulletTip &tip) {
    gameObject().setActive(true);
    _isAvaliable = false;
    // The clock starts before the slide, so the half second of sliding in counts towards the
    // display time.
    _activationTime = Nerith::Framework::AppTimeUtil::GetNow();
    _tipValue = tip;
    if (auto *main = FindWidget(*this, mainUi_, "@animationRoot/@Tip_MainUi"))
        main->setActive(true);
    // For a room both arguments are text keys themselves: they are translated first and then put
    // into the text of TextIdt.
    setText(DescriptionText(), tip.IsRoomType ? UiUtility::GetText(tip.TextIdt, UiUtility::GetText(tip.Arg1Idt),
                                                                   UiUtility::GetText(tip.Arg2Idt))
                                              : UiUtility::GetText(tip.TextIdt));
    // An unset icon shows none rather than asking the asset service for nothing.
    const auto &iconRef = GameMessageUIConfig::Current().BulletBar_TipPropertyIcon;
    if (auto *icon = PropertyIcon())
        icon->sprite =
            iconRef == Nerith::Framework::AssetPathRef{} ? nullptr : iconRef.FindGameAsset<engine::Sprite>().get();
    setText(ValueText(), FormatUtility::FormatMoney(tip.Value));
    Slide(0);
}

void BulletBar::update() {
    // A free bar has nothing to time. _isExiting covers the slide out, when the bar is still not
    // free and its time is still over; without it each of those frames would start another Exit.
    if (_isAvaliable || _isExiting)
        return;
    if (Nerith::Framework::AppTimeUtil::GetNow() - _activationTime >
        GameMessageUIConfig::Current().BulletBar_MessageExistTime)
        startRoutine(Exit());
}

// The bar becomes free only after the slide out has finished, so the controller cannot hand it a
// tip halfway. The flags are set before the object is deactivated, which leaves the state complete
// by then.
engine::Routine BulletBar::Exit() {
    _isExiting = true;
    engine::Tween slide = Slide(kHiddenX);
    co_await slide;
    _isExiting = false;
    _isAvaliable = true;
    gameObject().setActive(false);
}

// --- BulletBarController.

std::deque<BulletTip> &BulletBarController::TipMessages() {
    // Created on first use and kept for the life of the program, so tips still waiting outlast the
    // controller that queued them.
    static std::deque<BulletTip> tips;
    return tips;
}

// Events are heard only while the controller is enabled; a settlement published while it is
// disabled adds no tip through it.
void BulletBarController::onEnable() {
    auto &bus = EventBus::Global();
    _tipSettlementEventToken = bus.Subscribe<RoomTypeTipSettlementEvent>(EventHandler<RoomTypeTipSettlementEvent>(
        engine::DelegateKey{this, "BulletBarController.OnTipSettlementEvent"},
        [this](const RoomTypeTipSettlementEvent &e) { OnTipSettlementEvent(e); }));
    _nonRoomTypeTipSettlementEventToken =
        bus.Subscribe<NonRoomTypeTipSettlementEvent>(EventHandler<NonRoomTypeTipSettlementEvent>(
            engine::DelegateKey{this, "BulletBarController.OnNonRoomTypeTipSettlementEvent"},
            [this](const NonRoomTypeTipSettlementEvent &e) { OnNonRoomTypeTipSettlementEvent(e); }));
}

void BulletBarController::onDisable() {
    _tipSettlementEventToken.Dispose();
    _nonRoomTypeTipSettlementEventToken.Dispose();
}

void BulletBarController::OnTipSettlementEvent(const RoomTypeTipSettlementEvent &e) {
    const auto *zone = e.DevZoneModel;
    if (!zone)
        return;
    auto &services = MessageViewServices::Get();
    // Without the service the buff is 0 and the tip shows a value of 0. With a buff of 1.5 and an
    // income of 25, 37.5 is rounded down to 37.
    const double buff = services.IncomeBuffValue ? services.IncomeBuffValue() : 0;
    TipMessages().push_back({zone->IsRoomType(), zone->IncomeDescriptionIdt(),
                             static_cast<std::int32_t>(std::floor(buff * zone->TotalIncomeWithBuff())), zone->NameIdt(),
                             zone->TenantTalentName()});
    TryShowMessageTip();
}

void BulletBarController::OnNonRoomTypeTipSettlementEvent(const NonRoomTypeTipSettlementEvent &e) {
    auto &services = MessageViewServices::Get();
    const double factor = services.DoubleIncomeBuffFactor ? services.DoubleIncomeBuffFactor() : 0;
    // This is not a room tip, so SetTip never reads the two empty argument keys.
    TipMessages().push_back({false, "Common_Tips_Cash_Public",
                             static_cast<std::int32_t>(std::floor(factor * e.TipSettlementValue)), "", ""});
    TryShowMessageTip();
}

// Gives at most one tip to each bar, in list order. With three free bars, a limit of 2 and three
// tips, the first two bars take the two oldest and the third tip stays queued.
void BulletBarController::TryShowMessageTip() {
    auto &queue = TipMessages();
    if (queue.empty())
        return;
    // A negative limit counts as 0, since converting it directly to size_t would give a huge
    // number.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, GameMessageUIConfig::Current().MaxBulletBarCount));
    for (std::size_t i = 0; i < BulletBars_Tips.size() && i < limit; ++i) {
        auto *bar = BulletBars_Tips[i].get();
        if (!bar || !bar->IsAvaliable())
            continue;
        // SetTip gets a reference into the queue and copies the tip, so the entry may be removed
        // only afterwards.
        bar->SetTip(queue.front());
        queue.pop_front();
        if (queue.empty())
            return;
    }
}

// --- Registration.

void GameMessageUi::describe(engine::data::Describe<GameMessageUi> &d) {
    d.base<engine::Behaviour>();
}
void HintToast::describe(engine::data::Describe<HintToast> &d) {
    d.base<GameMessageUi>();
}
// Both heights are described as fields, so the numbers in the class are just their initial values.
void AccomplishedToast::describe(engine::data::Describe<AccomplishedToast> &d) {
    d.base<GameMessageUi>()
        .field("_defaultPosY", &AccomplishedToast::_defaultPosY)
        .field("_devZoneUpgradePagedefaultPosY", &AccomplishedToast::_devZoneUpgradePagedefaultPosY);
}
void GetPetCoinToast::describe(engine::data::Describe<GetPetCoinToast> &d) {
    d.base<engine::Behaviour>();
}
void BulletBar::describe(engine::data::Describe<BulletBar> &d) {
    d.base<engine::Behaviour>();
}
// The described list is the controller's only source of bars; it neither searches for them nor
// creates any.
void BulletBarController::describe(engine::data::Describe<BulletBarController> &d) {
    d.base<engine::Behaviour>().field("BulletBars_Tips", &BulletBarController::BulletBars_Tips);
}

// GameMessageUi is not added because it is abstract and no object can be made of it. The types of
// SimpleAnimation are registered here as well, since the toasts look for that component on their
// own object.
void RegisterToastViewTypes(engine::data::TypeRegistry &r) {
    Nerith::Framework::SimpleAnimation::RegisterTypes(r);
    r.add<HintToast>("HintToast");
    r.add<AccomplishedToast>("AccomplishedToast");
    r.add<GetPetCoinToast>("GetPetCoinToast");
    r.add<BulletBar>("BulletBar");
    r.add<BulletBarController>("BulletBarController");
}

} // namespace AppLogic
