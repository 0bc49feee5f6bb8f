/*
 * Draws one level's patch of the world map from the state the level system reports. InitializeUI
 * resets the widgets to a locked look, opens up what the area state allows, chooses the buttons
 * and then spawns the building cells from a pool. Between those full redraws, bus events refresh
 * the building bubbles and a timer in update refreshes the cells' progress. Clicks shrink the
 * buttons, pan the map to the area and open the unlock pop-up. Cells are appended on each spawn,
 * so DespawnInvestmentBuild has to run before InitializeUI is called again.
 */
#include "game/level/pages/LevelArea.h"

#include "cfg/rows/LevelInfo.h"
#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/InvestmentBuildCell.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/LevelUnlockPopPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"

#include <algorithm>
#include <string>

namespace AppLogic {

// Shared by LevelArea and AreaUI. It uses Levels() without a null test, because both callers have
// already returned when there is none.
void WorldMapPages::showFameProgress(const engine::Ref<engine::GameObject> &previewGroup,
                                     const engine::Ref<engine::Text> &requirement,
                                     const engine::Ref<engine::Slider> &slider,
                                     const engine::Ref<engine::Text> &progress, std::int32_t levelId) {
    const std::int32_t n = svc().Levels()->GetAreaUnlockFameRequirement(levelId);
    const std::int32_t g = svc().GlobalPlayerLevel();
    show(previewGroup, true);
    setText(requirement, std::to_string(n));
    // Player level 15 against a requirement of 20 sets the slider to 0.75 and the text to "15/20".
    // A requirement of 0 skips the division and fills the bar.
    if (auto *s = slider.get())
        s->setValue(n > 0 ? static_cast<float>(g) / static_cast<float>(n) : 1.f);
    setText(progress, std::to_string(g) + "/" + std::to_string(n));
}

using namespace AppLogic::WorldMapPages;

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Gives null both for an empty Ref and for an object without a CanvasGroup, so callers test one
// result and skip the fade.
engine::CanvasGroup *groupOf(const engine::Ref<engine::GameObject> &g) {
    return g ? g->getComponent<engine::CanvasGroup>() : nullptr;
}
// For a Ref to a GameObject this overload and the template below match equally well, and C++ then
// picks the non-template one.
void setScale(const engine::Ref<engine::GameObject> &g, float s) {
    if (g)
        g->transform().setLocalScale(engine::vec3(s));
}
template <class C> void setScale(const engine::Ref<C> &c, float s) {
    if (c)
        c->transform().setLocalScale(engine::vec3(s));
}
} // namespace

void LevelArea::awake() {
    // The key joins this object with a name, so the four listeners stay distinct.
    auto bind = [this](const engine::Ref<engine::Button> &b, const char *key, void (LevelArea::*fn)()) {
        if (auto *button = b.get())
            button->onClick.addListener({engine::DelegateKey{this, key}, [this, fn] { (this->*fn)(); }});
    };
    // Both level buttons lead to the same handler, which focuses the area and opens the unlock
    // pop-up.
    bind(_enterButton, "levelArea.enter", &LevelArea::OnUnlockButtonClick);
    bind(_unlockButton, "levelArea.unlockLevel", &LevelArea::OnUnlockButtonClick);
    bind(unlockButton, "levelArea.unlockArea", &LevelArea::OnAreaPreviewUnlockButtonClick);
    bind(lockButton, "levelArea.preview", &LevelArea::OnPreviewButtonClick);
    // The callback holds a Ref and tests it, since a clip may end after the area is gone. It
    // ignores which clip ended, so the end of any clip on this animation hides the unlock layer.
    if (auto *anim = _animUnlockArea.get())
        anim->OnClipEnd += [self = engine::Ref<LevelArea>(this)](const Nerith::Framework::AnimationClipInfo &) {
            if (self)
                self->OnUnlockAnimAfter();
        };
}

// The handlers capture a bare this, so each subscription made here must be disposed in onDisable,
// or an event could reach an area that no longer exists.
void LevelArea::onEnable() {
    auto &bus = EventBus::Global();
    _buildInvestmentBuildToken = bus.Subscribe<BuildInvestmentBuildEvent>([this](BuildInvestmentBuildEvent &e) {
        auto *levels = svc().Levels();
        // The event names a building and not an area, so each area looks the id up in its own
        // config row and the others ignore it.
        const auto *info = levels ? levels->GetLevelInfo(_levelId) : nullptr;
        if (!info)
            return;
        const auto &ids = info->InvestmentBuild;
        if (std::find(ids.begin(), ids.end(), e.InvestmentBuildId) != ids.end())
            RefreshEventBuildAreaUI(false);
    });
    // Passing true makes the cells fade in as well as show their bubbles, which the handler above
    // does not ask for.
    _areaUnlockedToken = bus.Subscribe<AreaUnlockedEvent>([this](AreaUnlockedEvent &e) {
        if (e.AreaId == _levelId)
            RefreshEventBuildAreaUI(true);
    });
}

void LevelArea::onDisable() {
    _buildInvestmentBuildToken.Dispose();
    _areaUnlockedToken.Dispose();
}

// Limits the cell refresh to intervals just over 0.05 s of unscaled time, so it goes on when game
// time is slowed. With frames of 0.02 s the sum passes the limit at 0.06, on the third frame, and
// the extra 0.01 is dropped.
void LevelArea::update() {
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer > 0.05f) {
        _checkTimer = 0;
        RefreshBuildCell();
    }
}

// Pass true for needFocus when the map opens: the current level then plays Appear and is centred,
// and a level not entered yet plays Appear. With false the widgets are redrawn in place, without
// moving the map.
void LevelArea::InitializeUI(bool needFocus) {
    auto *levels = svc().Levels();
    if (!levels)
        return;
    const AreaState state = levels->GetAreaState(_levelId);
    const std::int32_t current = svc().TargetLevelId();
    if (blackMask)
        blackMask->gameObject().setActive(true);
    show(lockerIcon, true);
    // PlayCanvasGroupAlphaAnim sets both alphas to 0 before fading, so an opening map puts them
    // back to 1. A plain refresh leaves them alone and does not cut into a fade that is still
    // running.
    if (needFocus) {
        if (auto *g = canvasGroup.get())
            g->alpha = 1;
        setAlpha(UnlockLevelNameText.get(), 1);
    }
    // Everything that depends on the state is switched off first, so the switch below has just to
    // turn on what its state needs, and nothing is left over from the last state.
    show(UnlockLevelNameText, false);
    show(previewGroup, false);
    show(unlockableGroup, false);
    show(_objAreaUnlockAnimLayer, false);
    SwitchAllClouds(false);
    show(levelAreaUI, true);
    setText(levelNameText, levels->GetLevelName(_levelId));
    setText(UnlockLevelNameText, levels->GetLevelName(_levelId));
    show(_objBtnRoot, false);
    switch (state) {
    case AreaState::Locked: {
        // Clouds unless the entry before this one in the country's list is open; the first has none.
        const auto previous = levels->PreviousLevelInCountry(_levelId);
        // With list entries 1, 2 and 3, where 1 is unlocked and the others locked, entry 2 shows
        // its name and lock while entry 3 stays under clouds, because entry 2 is not open yet.
        if (!previous || levels->GetAreaState(*previous) != AreaState::Unlocked) {
            SwitchAllClouds(true);
            show(levelAreaUI, false);
        }
        break;
    }
    case AreaState::Preview:
        showFameProgress(previewGroup, fameRequirementText, fameProgressSlider, fameProgressText, _levelId);
        break;
    case AreaState::Unlockable:
        show(unlockableGroup, true);
        break;
    case AreaState::Unlocked:
        show(_objBtnRoot, true);
        if (blackMask)
            blackMask->gameObject().setActive(false);
        show(lockerIcon, false);
        show(UnlockLevelNameText, true);
        break;
    }
    // Not final: the last branch below hides this button again for a level that is neither current
    // nor entered before, so the order matters.
    if (levels->IsLevelUnlocked(_levelId))
        show(_enterButton, true);
    show(_objCurrLevelLayer, _levelId == current);
    // A star level of 2 with three stars shows indices 0 and 1 and hides index 2. Without a value
    // the stars keep their last state.
    if (const auto stars = svc().StarLevelOf(_levelId))
        for (std::size_t i = 0; i < starList.size(); ++i)
            show(starList[i], static_cast<std::int32_t>(i) < *stars);
    show(starRoot, svc().IsStarLevelUnlocked());
    const float buttonScale = _levelId == current ? 1.f : 0.7f;
    setScale(_enterButton, buttonScale);
    setScale(_unlockButton, buttonScale);
    const auto entered = levels->GetPreviouslyEnteredLevelsId();
    // Three cases: the current level drops the unlock button, a level entered earlier drops it too
    // but plays no animation, and any other level swaps the enter button for the unlock button.
    if (_levelId == current) {
        if (needFocus) {
            Appear().forget();
            engine::Ref<LevelArea> self(this);
            // The tween is used as a short timer, so the focus runs 0.02 s later and not in the
            // middle of this setup. The Ref skips it if the area has gone by then.
            engine::tw::to<float>(0.f, 1.f, 0.02f).onComplete([self] {
                if (self)
                    self->FocusOnThis();
            });
        }
        show(_unlockButton, false);
    } else if (std::find(entered.begin(), entered.end(), _levelId) != entered.end()) {
        show(_unlockButton, false);
    } else {
        if (needFocus)
            Appear().forget();
        show(_unlockButton, true);
        show(_enterButton, false);
    }
    // Disappear leaves this root at scale 0. Without this line a refresh that does not run Appear
    // would keep the buttons shrunk.
    setScale(_objMainBtnAnimRoot, 1);
    SpawnInvestmentBuild();
}

// Pairs building ids with slots by index and appends a cell for each, without clearing the list
// first.
void LevelArea::SpawnInvestmentBuild() {
    auto *levels = svc().Levels();
    const auto *info = levels ? levels->GetLevelInfo(_levelId) : nullptr;
    if (!info)
        return;
    const auto &ids = info->InvestmentBuild;
    // Guards the slot indexing in the loop: with 3 ids and 2 slots nothing is spawned at all. An
    // area with neither ids nor slots passes and needs no template.
    if (_investmentBuildSlotList.size() != ids.size()) {
        engine::logError("levelArea的投资建筑槽位个数与配置表中投资建筑id个数不匹配");
        return;
    }
    auto *templ = _investmentBuildCellTemplate.get();
    if (!templ && !ids.empty()) {
        engine::logError("LevelArea " + std::to_string(_levelId) + ": no investment building cell template");
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto *copy = engine::templatePools().take(*templ, _investmentBuildSlotList[i].get());
        auto *cell = copy ? copy->getComponent<InvestmentBuildCell>() : nullptr;
        if (!cell)
            continue;
        // Puts the copy exactly on its slot, whatever offset the template or an earlier use gave
        // it.
        if (auto *rt = dynamic_cast<engine::RectTransform *>(&copy->transform()))
            rt->anchoredPosition = engine::vec2(0);
        cell->SetData(levels->TryGetInvestmentBuildModel(ids[i]));
        _investmentBuildCellList.push_back(cell);
    }
    // The new cells need their bubble state set once; false keeps them from fading on an ordinary
    // redraw.
    RefreshEventBuildAreaUI(false);
}

// The list is cleared as soon as the copies are back in the pool, because update walks it and must
// not touch a cell that may be handed out elsewhere.
void LevelArea::DespawnInvestmentBuild() {
    for (auto *cell : _investmentBuildCellList)
        engine::templatePools().giveBack(&cell->gameObject());
    _investmentBuildCellList.clear();
}

void LevelArea::RefreshBuildCell() {
    for (auto *cell : _investmentBuildCellList)
        cell->RefreshProcessData();
}

void LevelArea::RefreshEventBuildAreaUI(bool isUnlockRefresh) {
    show(_objUnBuildEventBuildLayer, false);
    show(_objBuildEventBuildLayer, false);
    auto *levels = svc().Levels();
    // A missing level system counts as not unlocked, so the bubbles are hidden.
    const bool unlocked = levels && levels->GetAreaState(_levelId) == AreaState::Unlocked;
    for (auto *cell : _investmentBuildCellList) {
        cell->SetBubbleShowState(unlocked);
        if (isUnlockRefresh)
            cell->PlayCanvasGroupAlphaAnim();
    }
}

// Does nothing while the map page is closed or when the area has no RectTransform.
void LevelArea::FocusOnThis() {
    auto *map = UI::OpenWorldMapPage();
    auto *rt = dynamic_cast<engine::RectTransform *>(&transform());
    if (map && rt)
        map->FocusOnTargetImmediate(*rt);
}

// The fades and the icon's scale are started and left running; just the button root is awaited, so
// the task ends with the 0.25 s scale. The icon grows to 0.7, the size Disappear starts from.
engine::Task<void> LevelArea::Appear() {
    if (auto *g = groupOf(_objMainBtnAnimRoot)) {
        g->alpha = 0;
        engine::tw::fade(*g, 1, 0.2f).ease(engine::Ease::Linear);
    }
    if (auto *g = groupOf(previewIconRoot)) {
        g->alpha = 0;
        engine::tw::fade(*g, 1, 0.2f).ease(engine::Ease::Linear);
    }
    if (auto *icon = previewIconRoot.get()) {
        icon->transform().setLocalScale(engine::vec3(0));
        engine::tw::scale(icon->transform(), engine::vec3(0.7f), 0.25f).ease(engine::Ease::OutBack);
    }
    // Without this root the task ends at once, though the icon's tweens above have already
    // started.
    auto *root = _objMainBtnAnimRoot.get();
    if (!root)
        co_return;
    root->transform().setLocalScale(engine::vec3(0));
    co_await engine::tw::scale(root->transform(), engine::vec3(1), 0.25f).ease(engine::Ease::OutBack);
}

// Mirrors Appear. Start values are written first, so a call during an unfinished Appear jumps to
// the full look before shrinking.
engine::Task<void> LevelArea::Disappear() {
    if (auto *g = groupOf(_objMainBtnAnimRoot)) {
        g->alpha = 1;
        engine::tw::fade(*g, 0, 0.2f).ease(engine::Ease::Linear);
    }
    if (auto *g = groupOf(previewIconRoot)) {
        g->alpha = 1;
        engine::tw::fade(*g, 0, 0.2f).ease(engine::Ease::Linear);
    }
    if (auto *icon = previewIconRoot.get()) {
        icon->transform().setLocalScale(engine::vec3(0.7f));
        engine::tw::scale(icon->transform(), engine::vec3(0), 0.25f).ease(engine::Ease::InBack);
    }
    auto *root = _objMainBtnAnimRoot.get();
    if (!root)
        co_return;
    root->transform().setLocalScale(engine::vec3(1));
    co_await engine::tw::scale(root->transform(), engine::vec3(0), 0.25f).ease(engine::Ease::InBack);
}

// Shrinks the buttons, brings the area to the centre, opens the pop-up and gives it its data one
// frame later. The steps run in sequence, but the shrinking is not waited for.
engine::Task<void> LevelArea::DoUnlockButtonClick(bool isPreview) {
    Disappear().forget();
    auto *map = UI::OpenWorldMapPage();
    auto *rt = dynamic_cast<engine::RectTransform *>(&transform());
    // An area already in focus skips the 0.25 s pan, so its pop-up opens sooner.
    if (map && rt && !map->CheckTargetIsFocused(*rt))
        co_await map->FocusOnTarget(engine::Ref<engine::RectTransform>(rt), 0.25f);
    auto *page = dynamic_cast<UI::LevelUnlockPopPage *>(svc().OpenPage(UIPageId::LevelUnlockPopPage, true));
    co_await engine::loop::nextFrame();
    // Stays null when the widget for this case is not set; the page is then given a null anchor.
    engine::Transform *anchor = nullptr;
    if (isPreview && previewIconRoot)
        anchor = &previewIconRoot->transform();
    else if (!isPreview && _unlockButton)
        anchor = &_unlockButton->transform();
    if (page)
        page->SetData(_levelId, anchor, this);
    svc().Report("OnKeyLevelSwitch_Click", {}, _levelId);
}

void LevelArea::OnUnlockButtonClick() {
    DoUnlockButtonClick(false).forget();
}
void LevelArea::OnPreviewButtonClick() {
    DoUnlockButtonClick(true).forget();
}

// Unlocks in the level system first and then changes the look directly: the buttons come on and
// the lock goes at once, while the mask takes a second to fade.
void LevelArea::OnAreaPreviewUnlockButtonClick() {
    if (auto *levels = svc().Levels())
        levels->UnlockArea(_levelId);
    PlayCanvasGroupAlphaAnim();
    playSound(AudioClipName::sfx_ui_map_unlockarea);
    // The layer has to be active before the clip plays; the clip's end then calls
    // OnUnlockAnimAfter, which hides it again.
    show(_objAreaUnlockAnimLayer, true);
    if (auto *anim = _animUnlockArea.get())
        anim->Play("Unlock");
    show(_objBtnRoot, true);
    show(unlockableGroup, false);
    show(lockerIcon, false);
    if (auto *mask = blackMask.get())
        engine::tw::fade(*mask, 0, 1);
}

void LevelArea::OnLockButtonClick() {
    playSound(AudioClipName::sfx_ui_common_shortage_playerlevel);
    svc().AddHintToast("General_Req_Famous", {}, 0);
}

// The current level gets a hint and nothing else: no switch and no report.
void LevelArea::OnEnterButtonClick() {
    // Read before EntryLevel is called, so the report names the level being left.
    const std::int32_t current = svc().TargetLevelId();
    if (_levelId == current) {
        svc().AddHintToast("General_Tips_Map", {}, 12001);
        return;
    }
    svc().OpenTopInfoPage(true);
    svc().Report("OnMapSwitchEvent", "地图系统切关", current, _levelId);
    if (auto *levels = svc().Levels())
        levels->EntryLevel(_levelId, nullptr).forget();
    svc().Report("OnMapSwitch", "点击按钮进入新关卡", _levelId);
}

// Changes just the alpha, so the cloud object stays active. The parameter hides the helper named
// show inside this function.
void LevelArea::SwitchAllClouds(bool show) {
    if (auto *g = canvasGroupCloudsLayer.get())
        g->alpha = show ? 1.f : 0.f;
}

// Old tweens are killed first, or two fades would write the same alpha. The group and the name
// then start at 0, wait 1.3 s and fade for 0.5 s, so they are fully visible after 1.8 s.
void LevelArea::PlayCanvasGroupAlphaAnim() {
    for (auto &t : _fade)
        t.kill();
    _fade.clear();
    auto *g = canvasGroup.get();
    auto *name = UnlockLevelNameText.get();
    if (g)
        g->alpha = 0;
    setAlpha(name, 0);
    // The delay counts real time; the fade itself runs on the default clock.
    if (g)
        _fade.push_back(engine::tw::fade(*g, 1, 0.5f).delay(1.3f).unscaled());
    if (name)
        _fade.push_back(engine::tw::fade(*name, 1, 0.5f).delay(1.3f).unscaled());
}

void LevelArea::OnUnlockAnimAfter() {
    show(_objAreaUnlockAnimLayer, false);
}

// Each key is a string apart from the member's name, so renaming a member does not rename its key.
// The timer, cell list, tokens and fades are left out as runtime state.
void LevelArea::describe(engine::data::Describe<LevelArea> &d) {
    using T = LevelArea;
    d.base<engine::Behaviour>()
        .field("_levelId", &T::_levelId)
        .field("levelNameText", &T::levelNameText)
        .field("UnlockLevelNameText", &T::UnlockLevelNameText)
        .field("unlockButton", &T::unlockButton)
        .field("lockButton", &T::lockButton)
        .field("previewIconRoot", &T::previewIconRoot)
        .field("blackMask", &T::blackMask)
        .field("lockerIcon", &T::lockerIcon)
        .field("levelAreaUI", &T::levelAreaUI)
        .field("canvasGroupCloudsLayer", &T::canvasGroupCloudsLayer)
        .field("previewGroup", &T::previewGroup)
        .field("fameRequirementText", &T::fameRequirementText)
        .field("fameProgressSlider", &T::fameProgressSlider)
        .field("fameProgressText", &T::fameProgressText)
        .field("unlockableGroup", &T::unlockableGroup)
        .field("starRoot", &T::starRoot)
        .field("starList", &T::starList)
        .field("_enterButton", &T::_enterButton)
        .field("_unlockButton", &T::_unlockButton)
        .field("_objBtnRoot", &T::_objBtnRoot)
        .field("_objMainBtnAnimRoot", &T::_objMainBtnAnimRoot)
        .field("canvasGroup", &T::canvasGroup)
        .field("_objCurrLevelLayer", &T::_objCurrLevelLayer)
        .field("_objAreaUnlockAnimLayer", &T::_objAreaUnlockAnimLayer)
        .field("_animUnlockArea", &T::_animUnlockArea)
        .field("_objUnBuildEventBuildLayer", &T::_objUnBuildEventBuildLayer)
        .field("_objBuildEventBuildLayer", &T::_objBuildEventBuildLayer)
        .field("_investmentBuildCellTemplate", &T::_investmentBuildCellTemplate)
        .field("_investmentBuildSlotList", &T::_investmentBuildSlotList);
}

} // namespace AppLogic
