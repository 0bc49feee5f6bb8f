/*
 * Fills and animates the bubble for one level, then handles buying or entering that level. SetData
 * stores the level id, the anchor and the area, and calls UpdateState, which picks the visible
 * buttons and the panel height from the area's state. The open hooks and update read the buy
 * button's visibility and the time left to run the countdown, while OnOpenAfter grows the bubble
 * on its anchor and stops map dragging. The close button and the back event shrink the bubble
 * first, whereas buying and entering close the page at once. OnCloseAfter brings the area back and
 * turns map dragging on again.
 */
#include "game/level/pages/LevelUnlockPopPage.h"

#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic::UI {

using namespace AppLogic::WorldMapPages;

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Gives 0 when there is no level service, which callers treat the same as no running price-off.
double timeLeft() {
    auto *levels = svc().Levels();
    return levels ? levels->UnlockLevelPriceOffTimeLeft() : 0;
}
} // namespace

// Finds the help button by its path under the page. Both callers check the result for null.
engine::Button *LevelUnlockPopPage::_btnLockBtn() {
    return FindWidget(*this, m_btnLockBtn, "AnimRoot/Panel/BtnGroup/@_btnLockBtn");
}

void LevelUnlockPopPage::OnCreate() {
    UIPage::OnCreate();
    // Skips a null button, so a layout without one of them still gets the other handlers.
    auto bind = [this](engine::Button *b, const char *key, void (LevelUnlockPopPage::*fn)()) {
        if (b)
            b->onClick.addListener({engine::DelegateKey{this, key}, [this, fn] { (this->*fn)(); }});
    };
    bind(closeBtn.get(), "levelPop.close", &LevelUnlockPopPage::OnCloseBtnClick);
    bind(buyBtn.get(), "levelPop.buy", &LevelUnlockPopPage::OnBuyBtnClick);
    bind(enterBtn.get(), "levelPop.enter", &LevelUnlockPopPage::OnEnterBtnClick);
    bind(_btnLockBtn(), "levelPop.lock", &LevelUnlockPopPage::OnLockBtnClick);
}

void LevelUnlockPopPage::onEnable() {
    UIPage::onEnable();
    // A price-off that starts while the bubble is open shows on the next opening.
    _levelUnlockedPriceOffToken =
        EventBus::Global().Subscribe<LevelUnlockPriceOffEvent>([](LevelUnlockPriceOffEvent &) {});
}

void LevelUnlockPopPage::onDisable() {
    // Ends the subscription taken in onEnable, so a disabled page holds none.
    _levelUnlockedPriceOffToken.Dispose();
    UIPage::onDisable();
}

// Without a level service it returns before changing anything, so the previous level's id and
// texts stay.
void LevelUnlockPopPage::SetData(std::int32_t levelId, engine::Transform *targetTrans, LevelArea *simLevelBtn) {
    auto *levels = svc().Levels();
    if (!levels)
        return;
    _levelId = levelId;
    setText(levelNameText, levels->GetLevelName(levelId));
    setText(levelInfoText, levels->GetLevelDesc(levelId));
    if (auto *image = levelImage.get())
        image->sprite = svc().Sprite(levels->GetLevelIcon(levelId));
    // Must run after _levelId is set, because it reads that id, and before the time text is shown
    // below, because that depends on whether the buy button is visible.
    UpdateState();
    _transTargetBubble = targetTrans;
    _simLevelBtn = simLevelBtn;
    show(textTimeLeft, shown(buyBtn) && timeLeft() > 0);
    setText(originPriceText, FormatUtility::FormatMoney(levels->GetLevelUnlockPrice(levelId) * 2));
}

// Hides all three choices first and then shows at most one, so it can be called again after the
// state changes, as OnBuyBtnClick does.
void LevelUnlockPopPage::UpdateState() {
    auto *levels = svc().Levels();
    if (!levels)
        return;
    const bool unlocked = levels->IsLevelUnlocked(_levelId);
    const AreaState state = levels->GetAreaState(_levelId);
    show(enterBtn, false);
    show(buyBtn, false);
    show(objLockLayer, false);
    // The help button belongs to the lock layer: it explains the fame the area waits for.
    if (auto *help = _btnLockBtn())
        help->gameObject().setActive(state == AreaState::Preview);
    // The shorter height stays for the Locked and Unlockable states, which show no button and no
    // lock layer.
    float height = 718;
    switch (state) {
    case AreaState::Preview:
        show(objLockLayer, true);
        setText(textUnlockLevel, std::to_string(levels->GetAreaUnlockFameRequirement(_levelId)));
        height = 838;
        break;
    case AreaState::Unlocked:
        // An open area does not mean the level is owned: the area state and the level's own unlock
        // are separate checks, and an unowned level gets the buy button.
        if (unlocked) {
            show(enterBtn, true);
        } else {
            show(buyBtn, true);
            setText(priceText, FormatUtility::FormatMoney(levels->GetLevelUnlockPrice(_levelId)));
            // The price text has just changed, so the button's layout is rebuilt in the same call.
            if (auto *layout = buyButtonLayout.get())
                engine::layout::forceRebuildImmediate(*layout);
        }
        height = 838;
        break;
    case AreaState::Locked:
    case AreaState::Unlockable:
        break;
    }
    if (auto *panel = rectPanel.get())
        panel->sizeDelta.y = height;
}

// Writes the time at once, since update would first do so only after a full second.
void LevelUnlockPopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _checkTimer = 0;
    const double left = timeLeft();
    if (shown(buyBtn) && left > 0)
        setText(textTimeLeft, FormatUtility::FormatTime(left));
    else
        show(textTimeLeft, false);
}

void LevelUnlockPopPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    auto *root = animRoot.get();
    if (!root)
        return;
    if (auto *g = root->gameObject().getComponent<engine::CanvasGroup>()) {
        g->alpha = 0;
        engine::tw::fade(*g, 1, 0.4f).ease(engine::Ease::Linear);
    }
    root->setLocalScale(engine::vec3(0));
    // The tween calls back on later frames, so the page and its root are checked again on each
    // call.
    engine::Ref<LevelUnlockPopPage> self(this);
    engine::tw::scale(*root, engine::vec3(1), 0.4f).ease(engine::Ease::OutBack).onUpdate([self] {
        if (!self || !self->animRoot)
            return;
        // Puts the bubble back on its anchor at every tween step; with no anchor it grows where it
        // stands.
        if (auto *anchor = self->_transTargetBubble.get())
            self->animRoot->setPosition(anchor->position());
    });
    if (auto *map = OpenWorldMapPage())
        map->SetDragAndScaleEnabled(false, false);
}

void LevelUnlockPopPage::update() {
    // Unscaled time keeps the countdown going when the game's time scale is 0.
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer < 1)
        return;
    // Restarts from zero and drops the excess: two frames of 0.6 s reach 1.2, refresh the text
    // once, and the next second counts from 0.
    _checkTimer = 0;
    const double left = timeLeft();
    if (left > 0)
        setText(textTimeLeft, FormatUtility::FormatTime(left));
    else
        show(textTimeLeft, false);
}

// Sets full alpha and scale before shrinking, so a close during the opening tween starts from full
// size. Only the scale tween is awaited; the fade has the same 0.4 s length and runs beside it.
engine::Task<void> LevelUnlockPopPage::DoClose() {
    auto *root = animRoot.get();
    if (!root) {
        svc().ClosePage(this, true);
        co_return;
    }
    if (auto *g = root->gameObject().getComponent<engine::CanvasGroup>()) {
        g->alpha = 1;
        engine::tw::fade(*g, 0, 0.4f).ease(engine::Ease::Linear);
    }
    root->setLocalScale(engine::vec3(1));
    co_await engine::tw::scale(*root, engine::vec3(0), 0.4f).ease(engine::Ease::InBack);
    // Closes by page id, so no member is read after the wait.
    svc().ClosePage(UIPageId::LevelUnlockPopPage, true);
}

void LevelUnlockPopPage::OnCloseBtnClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    DoClose().forget();
}

bool LevelUnlockPopPage::OnMobileNativeBackEvent() {
    OnCloseBtnClick();
    return true;
}

void LevelUnlockPopPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (auto *map = OpenWorldMapPage())
        map->ChildPageBackLevelSystem();
}

void LevelUnlockPopPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // The area may be unset or gone by now, so it is checked first.
    if (auto *area = _simLevelBtn.get())
        area->Appear().forget();
    if (auto *map = OpenWorldMapPage())
        map->SetDragAndScaleEnabled(true, false);
}

void LevelUnlockPopPage::OnBuyBtnClick() {
    auto *levels = svc().Levels();
    if (!levels)
        return;
    svc().Report("OnMapSwitch", "点击购买新关卡按钮", _levelId);
    playSound(AudioClipName::sfx_ui_common_click);
    // A local copy, so the entry and the reports below do not read the member after the page is
    // closed.
    const std::int32_t levelId = _levelId;
    if (levels->TryUnlockLevel(levelId)) {
        playSound(AudioClipName::sfx_ui_common_cost_cash);
        UpdateState();
        // The price-off is used up only after a successful unlock, so a failed try keeps it.
        if (levels->UnlockLevelPriceOffTimeLeft() > 0)
            levels->UseUnlockLevelPriceOff();
        svc().ClosePage(UIPageId::LevelUnlockPopPage, true);
        levels->EntryLevel(levelId, nullptr).forget();
        svc().Report("OnMapSwitch", "点击按钮进入新关卡", levelId);
        svc().Report("OnKeyLevelSwitch_Entry", {}, levelId);
        return;
    }
    // Reached when the unlock failed. The quick cash page opens only if cash does not cover the
    // price; for another cause the bubble just stays open.
    const std::int64_t price = levels->GetLevelUnlockPrice(levelId);
    if (!svc().CheckCurrencyCost(cfg::Hearthold::GameCurrencyType::Cash, price))
        svc().OpenQuickCashPage(price);
}

void LevelUnlockPopPage::OnEnterBtnClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    const std::int32_t levelId = _levelId;
    // Choosing the level that is already the target shows a hint and closes the bubble, without
    // starting an entry.
    if (levelId == svc().TargetLevelId()) {
        svc().AddHintToast("General_Tips_Map", {}, 12001);
        svc().ClosePage(UIPageId::LevelUnlockPopPage, true);
        return;
    }
    svc().ClosePage(UIPageId::LevelUnlockPopPage, true);
    if (auto *levels = svc().Levels())
        levels->EntryLevel(levelId, nullptr).forget();
    svc().Report("OnMapSwitch", "点击按钮进入新关卡", levelId);
    svc().Report("OnKeyLevelSwitch_Entry", {}, levelId);
}

void LevelUnlockPopPage::OnLockBtnClick() {
    svc().OpenPage(UIPageId::PlayerLevelHelpPage, true);
}

void LevelUnlockPopPage::describe(engine::data::Describe<LevelUnlockPopPage> &d) {
    using T = LevelUnlockPopPage;
    // The level id, anchor and area are not listed, since SetData supplies them at run time. Nor
    // is m_btnLockBtn, which _btnLockBtn looks up by path.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("levelNameText", &T::levelNameText)
        .field("levelInfoText", &T::levelInfoText)
        .field("levelImage", &T::levelImage)
        .field("closeBtn", &T::closeBtn)
        .field("animRoot", &T::animRoot)
        .field("rectPanel", &T::rectPanel)
        .field("buyBtn", &T::buyBtn)
        .field("originPriceText", &T::originPriceText)
        .field("priceText", &T::priceText)
        .field("buyButtonLayout", &T::buyButtonLayout)
        .field("enterBtn", &T::enterBtn)
        .field("textTimeLeft", &T::textTimeLeft)
        .field("objLockLayer", &T::objLockLayer)
        .field("textUnlockLevel", &T::textUnlockLevel);
}

} // namespace AppLogic::UI
