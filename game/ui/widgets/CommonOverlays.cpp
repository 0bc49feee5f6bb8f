/*
 * Four independent overlays share this code. The three pages reach their widgets by path through
 * FindWidget and treat a missing widget as something to skip. The pet toast reads balance, price
 * and sprites through a shared set of service functions, each of which may be unset. The
 * transition runs as an awaitable task, while the notice is a plain component that times itself in
 * update.
 */
#include "game/ui/widgets/CommonOverlays.h"

#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/level/CloudMoveAnimationController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <exception>

namespace AppLogic {

namespace hh = cfg::Hearthold;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

// Info tip.

engine::Button* InfoTipsPage::closeBtn() { return FindWidget(*this, closeBtn_, "#bg/@closeBtn"); }
engine::Text* InfoTipsPage::title() { return FindWidget(*this, title_, "#bg/@title"); }
engine::Text* InfoTipsPage::content() { return FindWidget(*this, content_, "#bg/@content"); }

void InfoTipsPage::OnCreate() {
    UIPage::OnCreate();
    if (auto* b = closeBtn()) b->onClick.addListener({this, &InfoTipsPage::Close});
}

void InfoTipsPage::Set(const std::string& titleText, const std::string& contentText) {
    if (auto* t = title()) t->text = titleText;
    if (auto* t = content()) t->text = contentText;
}

void InfoTipsPage::Close() {
    if (auto* ui = UIManager::Instance()) ui->ClosePage(UIPageId::InfoTipsPage, true);
}

bool InfoTipsPage::OnMobileNativeBackEvent() {
    Close();
    // The key closed the tip; passing it on would also close or leave the page below.
    return false;
}

// Pet-coin toast.

PetToastServices& PetToastPage::Services() {
    static PetToastServices services;
    return services;
}

// The leading part of the child paths below repeats this node's name, so renaming the toast node
// means changing all three paths.
engine::RectTransform* PetToastPage::_rectGetPetCoinToast() { return FindWidget(*this, toast_, "@_rectGetPetCoinToast"); }
engine::Text* PetToastPage::NumText() { return FindWidget(*this, numText_, "@_rectGetPetCoinToast/@ProgressBG/@NumText"); }
engine::Image* PetToastPage::Coin() { return FindWidget(*this, coin_, "@_rectGetPetCoinToast/@Coin"); }

// Starts the flying coin if an effect helper is available, then the toast itself. The toast does
// not wait for the coin to land, and it appears even without the effect.
void PetToastPage::ShowPetItemGet(hh::GameCurrencyType type, engine::Transform* startTransform, std::int32_t num) {
    auto& s = Services();
    if (CurrencyGainEffectHelper* fly = s.CurrencyEffectHelper ? s.CurrencyEffectHelper() : nullptr) {
        engine::Image* coin = Coin();
        fly->FlyItem(type, startTransform, coin ? &coin->transform() : nullptr, {}, false);
    }
    OnPetCoinGet(type, num);
}

void PetToastPage::OnPetCoinGet(hh::GameCurrencyType type, int rewardNum) {
    // A second reward during the toast restarts the fade; the old sequence must stop first or its
    // fade-out would pull the new toast's alpha down.
    fade_.kill();
    if (engine::RectTransform* toast = _rectGetPetCoinToast()) {
        if (auto* group = toast->gameObject().getComponent<engine::CanvasGroup>()) {
            engine::Sequence seq = engine::tw::sequence();
            seq.append(engine::tw::fade(*group, 1, 0.3f).unscaled());
            // The whole sequence lasts 0.3 + 1.5 + 0.3 = 2.1 s. The count starts after 1 s and is
            // planned to take 0.3 s, so it ends while the toast is still fully visible.
            seq.appendInterval(1.5f);
            seq.append(engine::tw::fade(*group, 0, 0.3f).unscaled());
            seq.unscaled();
            fade_ = seq;
        }
    }
    auto& s = Services();
    const std::int32_t price = s.DrawPriceOnce ? s.DrawPriceOnce(type) : 0;
    const auto end = static_cast<std::int32_t>(s.GetCurrency ? s.GetCurrency(type) : 0);
    // The reward must already be in the balance when this is called. With a balance of 25 and a
    // reward of 5 the text rolls from 20 to 25.
    const std::int32_t start = end - rewardNum;
    if (auto* t = NumText()) t->text = std::to_string(start) + "/" + std::to_string(price);
    startRoutine(RewardNumAnimation(start, end, price));
    if (auto* coin = Coin()) coin->sprite = s.GetCurrencySprite ? s.GetCurrencySprite(type) : nullptr;
}

engine::Routine PetToastPage::RewardNumAnimation(std::int32_t start, std::int32_t end, std::int32_t price) {
    co_await engine::wait::seconds(1);
    // Spreads 0.3 s over the steps: from 10 to 13 each step waits 0.1 s. Equal values would divide
    // by zero, so they get a step of 0 and the loop writes the number once.
    const float step = end != start ? 0.3f / static_cast<float>(end - start) : 0.f;
    for (std::int32_t i = start; i <= end; ++i) {
        if (auto* t = NumText()) t->text = std::to_string(i) + "/" + std::to_string(price);
        if (i == end) break;
        co_await engine::wait::seconds(step);
    }
}

// Cloud transition.

engine::Task<void> TransitionPage::SetData(std::function<void()> openAfterAction) {
    return startTask(&TransitionPage::Run, this, std::move(openAfterAction));
}

engine::Task<void> TransitionPage::Run(std::function<void()> openAfterAction) {
    // The reference is read again after the wait and the action, because the action may replace
    // the scene and destroy the clouds.
    CloudMoveAnimationController* clouds = cloudAnimController.get();
    if (clouds) clouds->PlayCloudMoveIn(0.9f).forget();
    co_await engine::loop::delay(0.9, engine::TimeKind::Unscaled, engine::Timing::Update);
    if (openAfterAction) {
        // An exception is caught here so that the steps after the action still run; otherwise the
        // page would stay over the screen with the clouds closed.
        try {
            openAfterAction();
        } catch (const std::exception& e) {
            engine::logError(std::string("transition: the switch behind the clouds failed: ") + e.what());
        } catch (...) {
            engine::logError("transition: the switch behind the clouds failed");
        }
    }
    if ((clouds = cloudAnimController.get())) clouds->PlayCloudMoveOut(0.6f).forget();
    // Waits 0.1 s longer than the clouds take to open, so the page is not closed before they are
    // gone.
    co_await engine::loop::delay(0.7, engine::TimeKind::Unscaled, engine::Timing::Update);
    ClosePage();
}

void TransitionPage::ClosePage() {
    if (auto* ui = UIManager::Instance()) ui->ClosePage(this, true);
}

// Interstitial notice.

void AdsInterVideoTipCanvas::awake() {
    if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>()) scaler->referenceResolution = {720, 1280};
    // Keeps the notice alive across scene loads.
    engine::world().dontDestroyOnLoad(&gameObject());
    gameObject().setActive(false);
}

void AdsInterVideoTipCanvas::Show(std::function<void()> onFullScreenVideoTipShowed) {
    OnFullScreenVideoTipShowed = std::move(onFullScreenVideoTipShowed);
    // Real time keeps the notice running its course even when game time is paused.
    openTime = static_cast<float>(engine::time().realtimeSinceStartup());
    gameObject().setActive(true);
}

void AdsInterVideoTipCanvas::update() {
    const float shown = static_cast<float>(engine::time().realtimeSinceStartup()) - openTime;
    if (shown > 1 && OnFullScreenVideoTipShowed) {
        // The callback is moved out and the member cleared before the call, so it runs once per
        // Show although update comes back here every frame. The notice itself stays up until 1.5
        // s.
        auto callback = std::move(OnFullScreenVideoTipShowed);
        OnFullScreenVideoTipShowed = {};
        callback();
    }
    if (shown > 1.5f) gameObject().setActive(false);
}

} // namespace AppLogic
