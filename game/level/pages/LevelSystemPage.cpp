/*
 * Runs the world map page, with two simpler map components, AreaUI and SimLevelBtn, at the end.
 * Opening the page resets the scale, collects the active level areas and redraws them; bus events
 * then trigger redraws without moving the map. Focusing moves the content so that a target comes
 * to the centre, held within limits worked out from content size, scale and canvas size. Leaving
 * goes through a transition page that is handed the action to run. The area list holds raw
 * pointers gathered at each opening, so refreshes depend on OnOpenBefore having run.
 */
#include "game/level/pages/LevelSystemPage.h"

#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/GuideIds.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelUnlockPopPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace AppLogic::UI {

using namespace AppLogic::WorldMapPages;

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioBgmLayerId;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Every active area under the content, depth first.
void collectAreas(engine::Transform &t, std::vector<LevelArea *> &out) {
    // An inactive object ends the search for its whole subtree, so areas below it are not
    // collected either.
    if (!t.gameObject().activeInHierarchy())
        return;
    if (auto *area = t.gameObject().getComponent<LevelArea>(); area && area->enabled())
        out.push_back(area);
    for (auto *child : t.children())
        collectAreas(*child, out);
}

// With a limit of 960, a target at 300 gives -300, while 1200 gives -960 and -1200 gives 960. The
// limit must not be negative, which Limit ensures.
float clampToLimit(float x, float limit) {
    // The focus position: the target brought to the centre as far as the limits allow.
    if (x < -limit)
        return limit;
    if (x > limit)
        return -limit;
    return -x;
}

} // namespace

// The page is looked up just when it is open, so callers can take null to mean that there is no
// map to move.
LevelSystemPage *OpenWorldMapPage() {
    if (!svc().IsPageOpen(UIPageId::LevelSystemPage))
        return nullptr;
    return dynamic_cast<LevelSystemPage *>(svc().GetPage(UIPageId::LevelSystemPage));
}

// A one-line state of the map, such as "world map: open, focus 3, drag on". When several areas
// count as focused, the first in the list is named.
std::string WorldMapLine() {
    auto *map = OpenWorldMapPage();
    if (!map)
        return "world map: closed";
    std::string focus = "none";
    for (auto *area : map->LevelAreas())
        if (auto *rt = dynamic_cast<engine::RectTransform *>(&area->transform());
            rt && map->CheckTargetIsFocused(*rt)) {
            focus = std::to_string(area->LevelId());
            break;
        }
    return "world map: open, focus " + focus + ", drag " + (map->IsDragEnabled() ? "on" : "off");
}

void LevelSystemPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "worldMap.close"}, [this] { OnCloseBtnClick(); }});
    if (auto *b = _btnHome.get())
        b->onClick.addListener({engine::DelegateKey{this, "worldMap.home"}, [this] { OnHomeBtnClick(); }});
}

// Scale comes first, then the areas, because focusing an area reads the content's scale and size.
void LevelSystemPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    SetCanvasGroupAlpha(1);
    svc().SetBgmLayer(AudioBgmLayerId::WorldMap, AudioClipName::bgm_worldmap, 0.3f, 0);
    if (auto *content = contentTransform.get())
        content->setLocalScale(engine::vec3(1));
    if (auto *constrain = _uiRectConstrain.get())
        constrain->UpdateTargetCorner();
    if (auto *pinch = _pinchScale.get()) {
        pinch->UpdateScaleInfo();
        pinch->SetPinchScale(_defualtScale);
        pinch->RefreshScale();
    }
    // Rebuilt at every opening, so the list follows which areas are active now and keeps no
    // pointer from last time.
    _levelAreaList.clear();
    if (auto *content = contentTransform.get())
        collectAreas(*content, _levelAreaList);
    // Every area gives its cells back before the first one spawns again in RefreshAllArea.
    for (auto *area : _levelAreaList)
        area->DespawnInvestmentBuild();
    // Not forced, so while a guide is running this call changes nothing.
    SetDragAndScaleEnabled(true, false);
    RefreshAllArea(true);
    RefreshHomeUiView();
    RefreshRedDot();
    if (auto *levels = svc().Levels())
        levels->ViewLevelSystemPage();
    svc().ViewMap();
}

void LevelSystemPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    svc().MuteBGM(AudioBgmLayerId::WorldMap, 0.3f);
}

void LevelSystemPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // Passing false keeps the map where the player left it and plays no Appear.
    _areaUnlockedToken = bus.Subscribe<AreaUnlockedEvent>([this](AreaUnlockedEvent &) { RefreshAllArea(false); });
    // The player level feeds the fame progress of areas in preview as well as the home button and
    // the red dot, so all three are redrawn.
    _globalPlayerLevelChangeToken = bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](GlobalPlayerLevelChangeEvent &) {
        RefreshAllArea(false);
        RefreshHomeUiView();
        RefreshRedDot();
    });
    _exitCarPageToken = svc().OnHomeExitCarShop([this] { RefreshRedDot(); });
    _guideEndToken = svc().OnGuideEnd([this] { RefreshHomeUiView(); });
}

// The handlers captured a bare this, so all four tokens are disposed before the page goes quiet.
void LevelSystemPage::onDisable() {
    _areaUnlockedToken.Dispose();
    _exitCarPageToken.Dispose();
    _globalPlayerLevelChangeToken.Dispose();
    _guideEndToken.Dispose();
    UIPage::onDisable();
}

// Takes the same path as the close button, transition included.
bool LevelSystemPage::OnMobileNativeBackEvent() {
    OnCloseBtnClick();
    return true;
}

// While a guide runs, calls that are not forced are ignored, both for enabling and for disabling.
// Otherwise ordinary page code could undo what the guide has set.
void LevelSystemPage::SetDragAndScaleEnabled(bool enabled, bool isTutorialForceControl) {
    if (svc().IsGuideRunning() && !isTutorialForceControl)
        return;
    if (auto *drag = _dragTranslate.get())
        drag->setEnabled(enabled);
    if (auto *pinch = _pinchScale.get())
        pinch->setEnabled(enabled);
}

// A page without the drag component reports false.
bool LevelSystemPage::IsDragEnabled() const {
    auto *drag = _dragTranslate.get();
    return drag && drag->enabled();
}

void LevelSystemPage::SetCanvasGroupAlpha(float alpha) {
    if (auto *g = _canvasGroup.get())
        g->alpha = alpha;
}

// The despawn has to come first, since InitializeUI appends new cells to whatever the area still
// holds.
void LevelSystemPage::RefreshAllArea(bool needFocus) {
    for (auto *area : _levelAreaList) {
        area->DespawnInvestmentBuild();
        area->InitializeUI(needFocus);
    }
}

// The button depends on a finished guide, which is why the guide-end handler calls this too. It
// also overwrites whatever TutorialControlHomeCarBtn set.
void LevelSystemPage::RefreshHomeUiView() {
    show(_btnHome, svc().IsGuideCompleted(Nerith::Framework::GuideIds::NewLevelUnlockTip));
}

void LevelSystemPage::RefreshRedDot() {
    const bool upgrade = svc().CheckAnyDevZoneCanUpgrade();
    // An upgrade alone is not enough: the dot stays off until the home system is unlocked.
    show(_redDotHome, upgrade && svc().CheckHomeSysUnlock());
}

void LevelSystemPage::TutorialControlHomeCarBtn(bool isShow) {
    show(_btnHome, isShow);
}

// The action is moved into the transition page, which runs it. If that page cannot be opened, the
// action is dropped and the map stays as it is.
void LevelSystemPage::RunTransition(std::function<void()> action) {
    auto *ui = UIManager::Instance();
    auto *page = ui ? dynamic_cast<TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true, false)) : nullptr;
    if (!page)
        return;
    page->SetData(std::move(action)).forget();
}

void LevelSystemPage::OnCloseBtnClick() {
    RunTransition([this] { ExitLevelSystemState(); });
}

void LevelSystemPage::ExitLevelSystemState() {
    playSound(AudioClipName::sfx_ui_map_go_back);
    svc().PlayMainBGM();
    // The main page is told of the return just when the call really gives a page back.
    if (auto *main = svc().CloseAndOpenPage(UIPageId::LevelSystemPage, UIPageId::MainPage, true))
        svc().MainPageReturned(*main);
    svc().OpenTopInfoPage(true);
}

// Levels are asked for by number and recorded by id, so the number 2 is translated first. Without
// a level system the answer is false.
bool LevelSystemPage::LevelTwoEntered() const {
    auto *levels = svc().Levels();
    return levels && svc().HasLevelRecord(levels->GetLevelIdByNumber(2));
}

// Fills one message with the two conditions the home and car buttons check: the name of level 2
// and the player level needed. Both are wrapped in the same bold colour tags; without a level
// system the name is empty.
std::string LevelSystemPage::UnlockToast(std::int32_t unlockLevel) const {
    auto *levels = svc().Levels();
    const std::string name = levels ? levels->GetLevelName(levels->GetLevelIdByNumber(2)) : std::string();
    return svc().Text("Message_Task_Unlock_And", "<b><color=#F86F24>" + name + "</color></b>",
                      "<b><color=#F86F24>" + std::to_string(unlockLevel) + "</color></b>");
}

// Both conditions must hold; otherwise the player gets the toast naming them.
void LevelSystemPage::OnHomeBtnClick() {
    if (LevelTwoEntered() && svc().CheckHomeSysUnlock()) {
        RunTransition([this] {
            // The map is left first and the home page entered after it, both inside the one
            // transition.
            ExitLevelSystemState();
            svc().EnterHomePageState();
        });
        return;
    }
    svc().AddHintToast({}, UnlockToast(svc().HomeEntryUnlockLevel()), 0);
}

// Has the same two-part gate as the home button, but its transition goes straight to the garage
// state without calling ExitLevelSystemState.
void LevelSystemPage::OnCarBtnClick() {
    if (LevelTwoEntered() && svc().CheckCarSysUnlock()) {
        RunTransition([] { svc().GoGarageState(); });
        return;
    }
    svc().AddHintToast({}, UnlockToast(svc().CarEntryUnlockLevel()), 0);
}

// Expresses the child's position in the parent's own space and drops z. The result is unscaled, so
// callers multiply by the content's scale. For an unrotated parent the second step changes
// nothing.
engine::vec2 LevelSystemPage::GetRelativeAnchoredPosition(const engine::RectTransform &parentA,
                                                          const engine::Transform &child) {
    engine::vec3 p = parentA.inverseTransformPoint(child.position());
    p = glm::inverse(parentA.rotation()) * p;
    return {p.x, p.y};
}

// The distance the content may move each way from the centre, half of what sticks out. A width of
// 3000 at scale 1 on a canvas of 1080 gives 960; at scale 0.3 it is 900 wide and the limit is 0.
engine::vec2 LevelSystemPage::Limit(float scale) const {
    auto *content = contentTransform.get();
    if (!content)
        return engine::vec2(0);
    const engine::vec2 c = content->rect().size();
    const engine::vec2 v = svc().UiRootCanvasSize();
    // A content smaller than the screen cannot move: the limit stays at 0.
    return glm::max((scale * c - v) * 0.5f, engine::vec2(0));
}

// Compares the content's position with the place focusing would move it to. That place is clamped
// in the same way, so an area near the edge that cannot reach the centre still counts as focused.
bool LevelSystemPage::CheckTargetIsFocused(const engine::RectTransform &target) const {
    auto *content = contentTransform.get();
    if (!content)
        return false;
    const float s = content->localScale().x;
    const engine::vec2 limit = Limit(s);
    const engine::vec2 y = -s * GetRelativeAnchoredPosition(*content, target);
    const engine::vec2 f{std::clamp(y.x, -limit.x, limit.x), std::clamp(y.y, -limit.y, limit.y)};
    const engine::vec2 d = content->anchoredPosition - f;
    // Compares squares to avoid a root: the content must be less than 20 units away. An offset of
    // (12, 12) gives 288 and passes, (15, 15) gives 450 and fails.
    return d.x * d.x + d.y * d.y < 400;
}

// Jumps in one step. Areas use this on opening, where a visible pan is not wanted.
void LevelSystemPage::FocusOnTargetImmediate(const engine::RectTransform &target) {
    auto *content = contentTransform.get();
    if (!content)
        return;
    const float s = content->localScale().x;
    const engine::vec2 limit = Limit(s);
    const engine::vec2 x = s * GetRelativeAnchoredPosition(*content, target);
    content->anchoredPosition = {clampToLimit(x.x, limit.x), clampToLimit(x.y, limit.y)};
}

// Starts the pan for the first area with this id and does not wait for it; an unknown id does
// nothing.
void LevelSystemPage::FocusOnTarget(std::int32_t level) {
    for (auto *area : _levelAreaList)
        if (area->LevelId() == level) {
            if (auto *rt = dynamic_cast<engine::RectTransform *>(&area->transform()))
                FocusOnTarget(engine::Ref<engine::RectTransform>(rt), 0.25f).forget();
            return;
        }
}

// Waits two frames and then eases the content to the target. The Refs are tested again after the
// waits, because the page or the target may be gone by then.
engine::Task<void> LevelSystemPage::FocusOnTarget(engine::Ref<engine::RectTransform> target, float duration) {
    auto *content = contentTransform.get();
    if (!content)
        co_return;
    // Scale and limits are taken before the waits, so a pinch during these frames or the pan does
    // not change the goal.
    const float s = content->localScale().x;
    const engine::vec2 limit = Limit(s);
    co_await engine::loop::nextFrame();
    if (!target || !contentTransform)
        co_return;
    const engine::vec2 a = s * GetRelativeAnchoredPosition(*contentTransform, *target);
    co_await engine::loop::nextFrame();
    const engine::vec2 goal{clampToLimit(a.x, limit.x), clampToLimit(a.y, limit.y)};
    if (!contentTransform)
        co_return;
    // The start is read after both waits, so any movement in those frames is kept and the pan does
    // not jump.
    const engine::vec2 q = contentTransform->anchoredPosition;
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division, and the last assignment puts the
    // content on the goal directly.
    while (elapsed < duration) {
        elapsed += engine::time().deltaTime;
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        // A smooth curve with no speed at either end: t = 0.25 gives about 0.16, 0.5 gives 0.5 and
        // 0.75 gives about 0.84.
        const float e = std::clamp(3 * t * t - 2 * t * t * t, 0.f, 1.f);
        if (!contentTransform)
            co_return;
        contentTransform->anchoredPosition = q + (goal - q) * e;
        co_await engine::loop::nextFrame();
    }
    if (contentTransform)
        contentTransform->anchoredPosition = goal;
}

// Does what a click on the area would do. The state decides the anchor: the preview icon for an
// area in preview, the unlock button for the others.
void LevelSystemPage::OpenLevelInfoPage(std::int32_t level) {
    auto *levels = svc().Levels();
    for (auto *area : _levelAreaList)
        if (area->LevelId() == level) {
            const bool preview = levels && levels->GetAreaState(level) == AreaState::Preview;
            area->DoUnlockButtonClick(preview).forget();
            return;
        }
}

// Lists the page's widgets and its default scale; the area list and the tokens are runtime state
// and are left out.
void LevelSystemPage::describe(engine::data::Describe<LevelSystemPage> &d) {
    using T = LevelSystemPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_canvasGroup", &T::_canvasGroup)
        .field("_dragTranslate", &T::_dragTranslate)
        .field("_pinchScale", &T::_pinchScale)
        .field("_uiRectConstrain", &T::_uiRectConstrain)
        .field("_defualtScale", &T::_defualtScale)
        .field("_btnClose", &T::_btnClose)
        .field("_btnHome", &T::_btnHome)
        .field("_redDotHome", &T::_redDotHome)
        .field("contentTransform", &T::contentTransform)
        .field("TransContent", &T::TransContent);
}

// --- AreaUI -----------------------------------------------------------------------------------------------

void AreaUI::awake() {
    if (auto *b = unlockButton.get())
        b->onClick.addListener({engine::DelegateKey{this, "areaUI.unlock"}, [this] { OnUnlockButtonClick(); }});
}

// Like LevelArea, it resets everything to the locked look before the switch. Here every locked
// area gets its clouds, whatever the state of its neighbours.
void AreaUI::InitializeUI() {
    auto *levels = svc().Levels();
    if (!levels)
        return;
    const AreaState state = levels->GetAreaState(levelId);
    if (blackMask)
        blackMask->gameObject().setActive(true);
    show(lockerIcon, true);
    show(previewGroup, false);
    show(unlockableGroup, false);
    for (auto &b : subLevelBtns)
        show(b, false);
    for (auto &c : clouds)
        show(c, false);
    setText(levelNameText, levels->GetLevelName(levelId));
    switch (state) {
    case AreaState::Locked:
        for (auto &c : clouds)
            show(c, true);
        break;
    case AreaState::Preview:
        showFameProgress(previewGroup, fameRequirementText, fameProgressSlider, fameProgressText, levelId);
        break;
    case AreaState::Unlockable:
        show(unlockableGroup, true);
        break;
    case AreaState::Unlocked:
        if (blackMask)
            blackMask->gameObject().setActive(false);
        show(lockerIcon, false);
        for (auto &b : subLevelBtns)
            show(b, true);
        break;
    }
}

// Changes the look itself after the unlock, since this component subscribes to no event that would
// redraw it.
void AreaUI::OnUnlockButtonClick() {
    if (auto *levels = svc().Levels())
        levels->UnlockArea(levelId);
    for (auto &b : subLevelBtns)
        show(b, true);
    show(unlockableGroup, false);
    show(lockerIcon, false);
    // The mask fades out over a second and stays active; the next InitializeUI deactivates it once
    // the area counts as unlocked.
    if (auto *mask = blackMask.get())
        engine::tw::fade(*mask, 0, 1);
}

void AreaUI::describe(engine::data::Describe<AreaUI> &d) {
    using T = AreaUI;
    d.base<engine::Behaviour>()
        .field("levelId", &T::levelId)
        .field("levelNameText", &T::levelNameText)
        .field("subLevelBtns", &T::subLevelBtns)
        .field("unlockButton", &T::unlockButton)
        .field("blackMask", &T::blackMask)
        .field("lockerIcon", &T::lockerIcon)
        .field("clouds", &T::clouds)
        .field("previewGroup", &T::previewGroup)
        .field("fameRequirementText", &T::fameRequirementText)
        .field("fameProgressSlider", &T::fameProgressSlider)
        .field("fameProgressText", &T::fameProgressText)
        .field("unlockableGroup", &T::unlockableGroup);
}

// --- SimLevelBtn ------------------------------------------------------------------------------------------

void SimLevelBtn::awake() {
    if (auto *b = _enterButton.get())
        b->onClick.addListener({engine::DelegateKey{this, "simLevelBtn.enter"}, [this] { OnEnterButtonClick(); }});
    if (auto *b = _unlockButton.get())
        b->onClick.addListener({engine::DelegateKey{this, "simLevelBtn.unlock"}, [this] { OnUnlockButtonClick(); }});
}

// Chooses the buttons each time the object is enabled. The current level shows the enter button
// and centres the map, a level entered before just loses its unlock button, and any other level
// shows the unlock button alone.
void SimLevelBtn::onEnable() {
    show(animRoot, true);
    auto *levels = svc().Levels();
    if (_levelId == svc().TargetLevelId()) {
        Appear().forget();
        show(_enterButton, true);
        show(_unlockButton, false);
        engine::Ref<SimLevelBtn> self(this);
        // A 0.02 s tween serves as a timer, so the focus comes after the enabling is done, and the
        // Ref covers a button destroyed in between.
        engine::tw::to<float>(0.f, 1.f, 0.02f).onComplete([self] {
            if (self)
                self->FocusOnThis();
        });
        return;
    }
    // Without a level system the list is empty, so the level is treated as not entered yet.
    const auto entered = levels ? levels->GetPreviouslyEnteredLevelsId() : std::vector<std::int32_t>{};
    if (std::find(entered.begin(), entered.end(), _levelId) != entered.end()) {
        show(_unlockButton, false);
        return;
    }
    Appear().forget();
    show(_unlockButton, true);
    show(_enterButton, false);
}

// Grows the root from 0 to full size in 0.15 s. The start is written first, so a repeated call
// begins again from nothing.
engine::Task<void> SimLevelBtn::Appear() {
    auto *root = animRoot.get();
    if (!root)
        co_return;
    root->transform().setLocalScale(engine::vec3(0));
    co_await engine::tw::scale(root->transform(), engine::vec3(1), 0.15f);
}

engine::Task<void> SimLevelBtn::Disappear() {
    auto *root = animRoot.get();
    if (!root)
        co_return;
    root->transform().setLocalScale(engine::vec3(1));
    co_await engine::tw::scale(root->transform(), engine::vec3(0), 0.15f);
}

void SimLevelBtn::FocusOnThis() {
    auto *map = OpenWorldMapPage();
    auto *rt = dynamic_cast<engine::RectTransform *>(&transform());
    if (map && rt)
        map->FocusOnTargetImmediate(*rt);
}

void SimLevelBtn::OnEnterButtonClick() {
    // Taken before EntryLevel, so the second report can name both the level left and the level
    // entered.
    const std::int32_t current = svc().TargetLevelId();
    if (_levelId == current) {
        svc().AddHintToast("General_Tips_Map", {}, 12001);
        return;
    }
    if (auto *levels = svc().Levels())
        levels->EntryLevel(_levelId, nullptr).forget();
    svc().Report("OnMapSwitch", "点击按钮进入新关卡", _levelId);
    svc().Report("OnMapSwitchEvent", "地图系统切关", current, _levelId);
}

void SimLevelBtn::OnUnlockButtonClick() {
    DoUnlockButtonClick().forget();
}

// Needs an open map, as the pop-up follows the pan. Unlike LevelArea it pans even when the target
// is already in focus.
engine::Task<void> SimLevelBtn::DoUnlockButtonClick() {
    Disappear().forget();
    auto *map = OpenWorldMapPage();
    auto *rt = dynamic_cast<engine::RectTransform *>(&transform());
    if (!map || !rt)
        co_return;
    co_await map->FocusOnTarget(engine::Ref<engine::RectTransform>(rt), 0.25f);
    // The pop-up is told which level it shows, as a level area tells it.
    auto *page = dynamic_cast<LevelUnlockPopPage *>(svc().OpenPage(UIPageId::LevelUnlockPopPage, true));
    if (!page)
        co_return;
    co_await engine::loop::nextFrame();
    // The page may have been closed during the frame waited, so it gets its data just while it is
    // active. The last argument is null because no LevelArea stands behind this button.
    if (page->gameObject().activeInHierarchy())
        page->SetData(_levelId, &transform(), nullptr);
}

void SimLevelBtn::describe(engine::data::Describe<SimLevelBtn> &d) {
    using T = SimLevelBtn;
    d.base<engine::Behaviour>()
        .field("_levelId", &T::_levelId)
        .field("_enterButton", &T::_enterButton)
        .field("_unlockButton", &T::_unlockButton)
        .field("animRoot", &T::animRoot);
}

} // namespace AppLogic::UI
