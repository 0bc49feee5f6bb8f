/*
 * Flies a feature's icon from a fixed start position to the UI element registered for that
 * feature, over a background that fades on landing. SetData picks the icon, hides the main page's
 * entries unless a guide runs, and starts the countdown; update then steps through the phases
 * Wait, Appear, Move and Arrive, with left_ holding the seconds remaining. OnCreate must have
 * stored the start position before SetData uses it. The sequence ends in finish, an outside close
 * in OnCloseBefore, and both go through restoreEntries to give back what was hidden.
 */
#include "game/hud/SystemUnlockOverlay.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/hud/HudNeighbours.h"
#include "game/hud/HudPageHelpers.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic::UI {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Null when there is no manager, when the page is not open or when it is of another class, so a
// caller can test once and skip the work.
template <class P> P* openPage(UIPageId id) {
    auto* ui = UIManager::Instance();
    return ui && ui->IsPageOpen(id) ? dynamic_cast<P*>(ui->GetPage(id)) : nullptr;
}
void setEntries(bool show) {
    if (auto* main = openPage<MainPage>(UIPageId::MainPage)) main->SetEntryShowState(show);
}
template <class T> void setActive(engine::Ref<T>& c, bool on) {
    if (auto* o = c.get()) o->gameObject().setActive(on);
}
} // namespace

void UnlockIconInfo::describe(engine::data::Describe<UnlockIconInfo>& d) {
    d.field("Type", &UnlockIconInfo::Type).field("OriginIcon", &UnlockIconInfo::OriginIcon)
        .field("TargetIcon", &UnlockIconInfo::TargetIcon).field("UIId", &UnlockIconInfo::UIId);
}

void TutorialMainPage_CommonSystemUnlock::OnCreate() {
    UIPage::OnCreate();
    // Read once before any flight, because the tween moves this same transform; SetData and
    // startFlight both put it back here.
    if (auto* m = moverTransform.get()) _originMovePos = m->position();
}

void TutorialMainPage_CommonSystemUnlock::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Both icons start invisible through alpha, as SetData activates the mover at the start of the
    // wait, well before it may be seen; the Appear step fades them in.
    if (auto* g = moverCanvasGroup.get()) g->alpha = 0;
    setActive(moverTransform, false);
    setActive(targetTransform, true);
    if (auto* g = targetCanvasGroup.get()) g->alpha = 0;
}

void TutorialMainPage_CommonSystemUnlock::OnCloseBefore() {
    UIPage::OnCloseBefore();
    phase_ = Phase::Idle;
    restoreEntries();
}

// What SetData hid comes back, the top bar's buttons too: a close that returns to the idle main page does not
// show them again by itself.
void TutorialMainPage_CommonSystemUnlock::restoreEntries() {
    // finish and OnCloseBefore may both get here for one close. The flag is cleared before the
    // work, so the second call does nothing, and entries this overlay did not hide are left alone.
    if (!entriesHidden_) return;
    entriesHidden_ = false;
    setEntries(true);
    if (auto* top = openPage<TopInfoPage>(UIPageId::TopInfoPage)) top->SetSettingBtnActive(true);
}

void TutorialMainPage_CommonSystemUnlock::SetData(SystemUnlockIconType type) {
    type_ = type;
    // Whether the entries were hidden is decided now and honoured at the end, whatever a guide does meanwhile.
    entriesHidden_ = !HudQueries::Current().IsGuideRunning();
    if (entriesHidden_) {
        setEntries(false);
        if (auto* top = openPage<TopInfoPage>(UIPageId::TopInfoPage)) top->SetSettingBtnActive(false);
    }
    for (auto& info : unlockIconInfos) {
        setActive(info.OriginIcon, false);
        setActive(info.TargetIcon, false);
    }
    // Each entry of the type is lit, but the flight below takes its UIId from the first match
    // only.
    for (auto& info : unlockIconInfos)
        if (info.Type == type) {
            setActive(info.OriginIcon, true);
            setActive(info.TargetIcon, true);
        }
    // The landing of an earlier flight fades this to 0, so a reused page needs it back at 1.
    if (auto* g = canvasGroupBG.get()) g->alpha = 1;

    // Without a mover, a marker, an icon of the type or a registered entry there is nowhere to fly: the
    // overlay closes at once and gives the entries back.
    auto* mover = moverTransform.get();
    const UnlockIconInfo* info = nullptr;
    for (auto& i : unlockIconInfos)
        if (i.Type == type) {
            info = &i;
            break;
        }
    target_ = info ? HudQueries::Current().FindGuideUi(info->UIId) : nullptr;
    if (!mover || !targetTransform.get() || !target_.get()) {
        // The log tells a type without an icon from a UIId without a registered element. A missing
        // mover or marker closes the overlay without a message.
        if (!info) engine::logWarning("system unlock: no icon for type " + std::to_string(static_cast<int>(type)));
        else if (!target_.get()) engine::logWarning("system unlock: nothing registered under " + info->UIId);
        finish();
        return;
    }
    mover->gameObject().setActive(true);
    mover->setPosition(_originMovePos);
    // The wait is cut to whole milliseconds: 1.2345 seconds becomes 1234 and then 1.234.
    enter(Phase::Wait, static_cast<float>(static_cast<int>(waitDuration * 1000)) / 1000.f);
}

void TutorialMainPage_CommonSystemUnlock::enter(Phase p, float seconds) {
    phase_ = p;
    left_ = seconds;
}

void TutorialMainPage_CommonSystemUnlock::update() {
    if (phase_ == Phase::Idle) return;
    left_ -= engine::time().deltaTime;   // scaled: a time scale of 0 holds the overlay
    if (left_ > 0) return;
    switch (phase_) {
    case Phase::Wait: {
        auto* target = target_.get();
        auto* marker = targetTransform.get();
        // Both were present in SetData but may have gone during the wait, so they are looked up
        // again and the overlay closes without them.
        if (!target || !marker) return finish();
        // Placed after the wait rather than in SetData, so a target that moved meanwhile is still
        // met. The flight later ends at the marker, not at the target itself.
        marker->setPosition(target->position());
        if (auto* g = targetCanvasGroup.get()) {
            g->alpha = 0;
            engine::tw::fade(*g, 1, 0.5f);
        }
        AudioManager::PlaySound(AudioClipName::sfx_ui_unlock_system_pop);
        if (auto* g = moverCanvasGroup.get()) {
            g->alpha = 0;
            engine::tw::fade(*g, 1, appearDuration);
        }
        if (auto* m = moverTransform.get()) {
            // The icon grows from 1.2 to 1.5 while it fades in; startFlight then scales it to the
            // target's size.
            m->setLocalScale(engine::vec3{1.2f});
            engine::tw::scale(*m, 1.5f, appearDuration);
        }
        return enter(Phase::Appear, appearDuration);
    }
    case Phase::Appear:
        startFlight();
        return enter(Phase::Move, moveDuration);
    case Phase::Move:
        AudioManager::PlaySound(AudioClipName::sfx_ui_unlock_system_arrive);
        return enter(Phase::Arrive, 0.5f);
    case Phase::Arrive:
        setActive(moverTransform, false);
        setActive(targetTransform, true);
        return finish();
    case Phase::Idle: return;
    }
}

void TutorialMainPage_CommonSystemUnlock::startFlight() {
    auto* m = moverTransform.get();
    auto* marker = targetTransform.get();
    auto* target = target_.get();
    if (!m || !marker) return;
    // A target lost since the Appear step does not stop the flight: the marker still gives the end
    // position and the scale falls back to 1.
    engine::tw::scale(*m, target ? target->lossyScale() : engine::vec3{1}, moveDuration);
    m->setPosition(_originMovePos);
    engine::Ref<TutorialMainPage_CommonSystemUnlock> self(this);
    // The callback may run after the page has gone, so it holds a Ref and tests it instead of
    // capturing this.
    engine::tw::move(*m, marker->position(), moveDuration).ease(engine::Ease::OutQuad).onComplete([self] {
        auto* p = self.get();
        if (!p) return;
        if (auto* fx = p->fxUiEffect.get()) fx->play();
        if (auto* bg = p->canvasGroupBG.get()) engine::tw::fade(*bg, 0, 1);
    });
}

// Idle is set before the close, so update does not count down or finish a second time.
void TutorialMainPage_CommonSystemUnlock::finish() {
    phase_ = Phase::Idle;
    // Through the UI state machine: back on the main page its function area, and the top bar's buttons hidden
    // at the start, come back.
    if (auto* states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::TutorialMainPage_CommonSystemUnlock), true);
    else if (auto* ui = UIManager::Instance())
        ui->ClosePage(UIPageId::TutorialMainPage_CommonSystemUnlock, true);
    restoreEntries();
}

void TutorialMainPage_CommonSystemUnlock::describe(engine::data::Describe<TutorialMainPage_CommonSystemUnlock>& d) {
    using T = TutorialMainPage_CommonSystemUnlock;
    // _originMovePos is left out, since OnCreate measures it at run time.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("unlockIconInfos", &T::unlockIconInfos).field("canvasGroupBG", &T::canvasGroupBG)
        .field("targetTransform", &T::targetTransform).field("targetCanvasGroup", &T::targetCanvasGroup)
        .field("moverTransform", &T::moverTransform).field("moverCanvasGroup", &T::moverCanvasGroup)
        .field("fxUiEffect", &T::fxUiEffect).field("appearDuration", &T::appearDuration)
        .field("waitDuration", &T::waitDuration).field("moveDuration", &T::moveDuration);
}

void UITipHand::describe(engine::data::Describe<UITipHand>& d) {
    using T = UITipHand;
    d.base<engine::Behaviour>()
        .field("showHandType", &T::showHandType).field("imgHand", &T::imgHand).field("rectHand", &T::rectHand)
        .field("rectHandStartPos", &T::rectHandStartPos).field("rectHandEndPos", &T::rectHandEndPos)
        .field("_showTime", &T::_showTime).field("_intervalTime", &T::_intervalTime);
}

} // namespace AppLogic::UI
