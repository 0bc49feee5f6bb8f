/*
 * Shows one investment building on the world map and turns clicks on it into claims or pages.
 * SetData supplies the model, and RefreshBuildData redraws the cell from it whenever a matching
 * event arrives. The cell does not change the building itself: a claim goes to LevelSystem, and
 * the result comes back through the event bus. Subscriptions last from onEnable to onDisable.
 * Tweens that may still run when a new state begins are kept in members so they can be stopped
 * first.
 */
#include "game/level/pages/InvestmentBuildCell.h"

#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/InvestmentBuildLevelDataInfo.h"
#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/assets/AssetTypes.h"
#include "engine/scene/GameObject.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/level/InvestmentBuildModel.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/InvestmentBuildPages.h"
#include "game/level/pages/LevelNumberText.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"

#include <cmath>
#include <string>

namespace AppLogic {

using namespace AppLogic::WorldMapPages;

using cfg::Hearthold::BuildType;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

namespace {

// A type outside the three cases gives null, which RefreshBuildData turns into an empty sprite.
const char *claimIconOf(BuildType type) {
    switch (type) {
    case BuildType::Likability:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/Common/5.png";
    case BuildType::Cash:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/Common/现金大.png";
    case BuildType::PlayerLevel:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/Common/等级大.png";
    }
    return nullptr;
}

// Both the start of the jump and the place the icon returns to, so repeated jumps do not make it
// drift.
const engine::vec2 kIconRest{0, -35.84f};

} // namespace

void InvestmentBuildCell::awake() {
    if (auto *b = _btnBubble.get())
        b->onClick.addListener({engine::DelegateKey{this, "investCell.bubble"}, [this] { OnBtnBubbleClick(); }});
    if (auto *b = _btnClaim.get())
        b->onClick.addListener({engine::DelegateKey{this, "investCell.claim"}, [this] { OnBtnClaimClick(); }});
    // The resting outline, the same values PlayUIAnim restores when the cell opens again.
    SetShadows(1, engine::Color::white(), {1, -1});
}

void InvestmentBuildCell::onEnable() {
    auto &bus = EventBus::Global();
    // Looks at the model when an event arrives, not when subscribing, so a later SetData redirects
    // the handlers without new subscriptions. With no model set, nothing matches.
    auto mine = [this](std::int32_t id) { return _refInvestmentBuildModel && _refInvestmentBuildModel->ID() == id; };
    _tokens.push_back(bus.Subscribe<BuildInvestmentBuildEvent>([this, mine](BuildInvestmentBuildEvent &e) {
        if (!mine(e.InvestmentBuildId))
            return;
        RefreshBuildData();
        PlayBuildRootAnim();
    }));
    _tokens.push_back(bus.Subscribe<UpgradeInvestmentBuildEvent>([this, mine](UpgradeInvestmentBuildEvent &e) {
        if (!mine(e.InvestmentBuildId))
            return;
        RefreshBuildData();
        PlayBuildRootAnim();
    }));
    _tokens.push_back(bus.Subscribe<ChangeSkinInvestmentBuildEvent>([this, mine](ChangeSkinInvestmentBuildEvent &e) {
        if (!mine(e.InvestmentBuildId))
            return;
        RefreshBuildData();
        PlayBuildRootAnim();
    }));
    // Production just redraws; unlike building, upgrading or changing skin, it does not replay the
    // scale pop.
    _tokens.push_back(bus.Subscribe<InvestmentBuildProductionEvent>([this, mine](InvestmentBuildProductionEvent &e) {
        if (mine(e.InvestmentBuildId))
            RefreshBuildData();
    }));
    _tokens.push_back(bus.Subscribe<ClaimInvestmentBuildEvent>([this, mine](ClaimInvestmentBuildEvent &e) {
        if (mine(e.InvestmentBuildId))
            OnClaimed();
    }));
    // A currency change names no building, so the id test is left out. Cash and diamonds are the
    // currencies that trigger a redraw here.
    _tokens.push_back(bus.Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &e) {
        if (e.Type == GameCurrencyType::Cash || e.Type == GameCurrencyType::Diamond)
            RefreshBuildData();
    }));
}

// The handlers capture this cell, so they must be gone once it is disabled. Clearing the list also
// keeps a later onEnable from piling new tokens onto spent ones.
void InvestmentBuildCell::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

// The model is borrowed, not owned, and must outlive its use here. Passing null stops further
// redraws but leaves the last picture in place.
void InvestmentBuildCell::SetData(InvestmentBuildModel *refInvestmentBuildModel) {
    _refInvestmentBuildModel = refInvestmentBuildModel;
    RefreshBuildData();
}

// A built likability building shows its button even with nothing stored, since its effect is a
// standing bonus. The others need an amount above 0.
bool InvestmentBuildCell::ClaimShown() const {
    auto *m = _refInvestmentBuildModel;
    return m && m->IsBuild() && (m->Data->BuildType == BuildType::Likability || m->ProductionAmount > 0);
}

void InvestmentBuildCell::SetIconJump(bool play) {
    auto *icon = _animationIconJump.get();
    if (!icon)
        return;
    if (play) {
        // Refreshes come often, so a running jump is left alone; restarting it each time would
        // keep throwing the icon back to its rest position.
        if (!_iconJump.isActive()) {
            icon->anchoredPosition = kIconRest;
            // Rises from -35.84 to -23.84 in 0.4 seconds and comes back the same way, without end,
            // until it is killed.
            _iconJump = engine::tw::anchorPosY(*icon, kIconRest.y + 12, 0.4f)
                            .ease(engine::Ease::OutQuad)
                            .loops(-1, engine::LoopType::Yoyo);
        }
        _iconJump.play();
        return;
    }
    // The endless tween has to be stopped before the reset, or it would move the icon again. The
    // reset is needed because the kill can catch it halfway up.
    _iconJump.kill();
    icon->setLocalScale(engine::vec3(1));
    icon->anchoredPosition = kIconRest;
}

// Sets every marker from the model's present state instead of tracking changes, so it can be
// called repeatedly and in any order with the events. Without a model or its data row it does
// nothing.
void InvestmentBuildCell::RefreshBuildData() {
    auto *m = _refInvestmentBuildModel;
    if (!m || !m->Data)
        return;
    if (auto *g = _canvasGroupBubble.get())
        g->alpha = 1;
    if (auto *skin = _imgBuildSkin.get()) {
        skin->sprite = svc().Sprite(m->CurrSkinMapIconPath());
        // Our sprites keep their pivot normalised already.
        if (auto *s = skin->sprite.get())
            if (auto *rt = dynamic_cast<engine::RectTransform *>(&skin->transform()))
                rt->pivot = s->pivot;
    }
    const BuildType type = m->Data->BuildType;
    if (auto *icon = _imgProductionCurrencyIcon.get()) {
        const char *address = claimIconOf(type);
        icon->sprite = address ? svc().Sprite(address) : nullptr;
    }
    if (auto *bubbleIcon = _imgBuildBubbleIcon.get())
        bubbleIcon->sprite = svc().Sprite(m->BuildIconPath());
    const bool built = m->IsBuild();
    const std::int32_t id = m->ID();
    // The built flag splits the markers into two groups that never show together. Ids 2001 and
    // 1001 are exceptions for the icon backgrounds.
    show(_imgUnBuildBG, !built);
    show(_imgUnBuildIconBG, !built && id != 2001);
    show(_imgBuildSkin, built);
    show(_imgBuildIconBG, built && id == 1001);
    show(_imgBuildBG_Normal, built && !m->IsEventBuild);
    show(_imgBuildBG_Event, built && m->IsEventBuild);
    // Likability buildings have no progress bar. A built cash building that is not an event
    // building shows the normal background and the normal bar; as an event building it shows the
    // event pair.
    const bool bar = built && type != BuildType::Likability;
    show(_imgProductionProcess_Normal, bar && !m->IsEventBuild);
    show(_imgProductionProcess_Event, bar && m->IsEventBuild);
    show(_objCanBuild, m->CheckCanBuild());
    show(_objCanUpgrade, built && !m->IsMaxLevel());
    show(_objStorageMax, m->IsStorageMax());
    // Held back while something is still stored: an exhausted building with 50 left shows its
    // claim button, and this marker appears once the amount is down to 0.
    show(_objExhausted, m->IsExhausted() && m->ProductionAmount <= 0);
    // Skins differ in size, so the image is resized after its new sprite has been set; otherwise
    // it would keep the previous skin's size.
    if (auto *skin = _imgBuildSkin.get())
        skin->setNativeSize();
    // Building 3001 has its own offset; the others share one.
    if (auto *root = _objUIRoot.get())
        if (auto *rt = dynamic_cast<engine::RectTransform *>(&root->transform()))
            rt->anchoredPosition = id == 3001 ? engine::vec2(-164, 4) : engine::vec2(0, 51.89075f);
    const bool claim = ClaimShown();
    show(_btnClaim, claim);
    // The button of a likability building has nothing to collect, so its icon stays still.
    SetIconJump(claim && type != BuildType::Likability);
    RefreshProcessData();
}

// An unbuilt building has no progress, so its bars and text are left untouched.
void InvestmentBuildCell::RefreshProcessData() {
    auto *m = _refInvestmentBuildModel;
    if (!m || !m->Data || !m->IsBuild())
        return;
    const float process = m->ProductionProcess();
    // Both bars get the same fill, since RefreshBuildData has already chosen which one is visible.
    if (auto *i = _imgProductionProcess_Normal.get())
        i->setFillAmount(process);
    if (auto *i = _imgProductionProcess_Event.get())
        i->setFillAmount(process);
    if (auto *t = _textStorageAmount.get()) {
        // For likability the text is the current level's percentage, the same Parameter2 that
        // GetCurrLevelLikabilityMultiple divides by 100, or 0 without a level row. Otherwise it is
        // the stored amount with its fraction cut off, so 99.9 is formatted as 99.
        if (m->Data->BuildType == BuildType::Likability)
            t->setText("+" + PlainNumber(m->CurrLevelData ? m->CurrLevelData->Parameter2 : 0.f) + "%");
        else
            t->setText(FormatUtility::FormatMoney(static_cast<std::int64_t>(m->ProductionAmount)));
    }
    show(_textMax, m->IsStorageMax());
}

void InvestmentBuildCell::SetBubbleShowState(bool show) {
    if (auto *b = _btnBubble.get())
        b->gameObject().setActive(show);
    // Showing the bubble does not by itself bring the claim button back; ClaimShown must agree.
    // Hiding takes both away and also ends the icon's jump.
    const bool claim = show && ClaimShown();
    if (auto *b = _btnClaim.get())
        b->gameObject().setActive(claim);
    auto *m = _refInvestmentBuildModel;
    SetIconJump(claim && m && m->Data->BuildType != BuildType::Likability);
}

void InvestmentBuildCell::PlayCanvasGroupAlphaAnim() {
    auto *g = _canvasGroupBubble.get();
    if (!g)
        return;
    // An earlier countdown is stopped first, so its end cannot start a fade in the middle of this
    // one.
    _bubbleFade.kill();
    g->alpha = 0;
    engine::Ref<engine::CanvasGroup> group(g);
    // The first tween is only a delay of 1.3 unscaled seconds with the bubble invisible; the fade
    // that follows takes 0.5. The group is held by Ref and tested because it may be gone by then.
    _bubbleFade = engine::tw::to<float>(0.f, 1.f, 1.3f).unscaled().onComplete([group] {
        if (group)
            engine::tw::fade(*group, 1, 0.5f);
    });
}

// Applies one look to all three outline effects, skipping those that are not set.
void InvestmentBuildCell::SetShadows(float fade, engine::Color color, engine::vec2 distance) {
    for (auto *e : {_uiEffectUnBuildIconBG.get(), _uiEffectBuildIconBG.get(), _uiEffectBuildSkin.get()}) {
        if (!e)
            continue;
        e->fade = fade;
        e->effectColor = color;
        e->effectDistance = distance;
    }
}

// Jumps to 0.9 and grows back to 1 in 0.3 seconds; the OutBack ease overshoots slightly before
// settling.
void InvestmentBuildCell::PlayBuildRootAnim() {
    auto *root = _transBuildRoot.get();
    if (!root)
        return;
    root->setLocalScale(engine::vec3(0.9f));
    engine::tw::scale(*root, engine::vec3(1), 0.3f).ease(engine::Ease::OutBack);
}

// With true the cell grows and fades in with its resting outline; with false it pops, shrinks and
// fades out, and the outline starts to pulse in lime. DoBtnBubbleClick uses false just before it
// opens a page.
void InvestmentBuildCell::PlayUIAnim(bool isOpen) {
    // Tweens left from the opposite direction would fight the new ones over the same scale and
    // alpha.
    for (auto &t : _uiTweens)
        t.kill();
    _uiTweens.clear();
    auto *root = _objUIRoot.get();
    auto *group = root ? root->getComponent<engine::CanvasGroup>() : nullptr;
    if (isOpen) {
        if (root) {
            root->transform().setLocalScale(engine::vec3(0));
            _uiTweens.push_back(
                engine::tw::scale(root->transform(), engine::vec3(1), 0.25f).ease(engine::Ease::OutBack));
        }
        if (group) {
            group->alpha = 0;
            _uiTweens.push_back(engine::tw::fade(*group, 1, 0.2f).ease(engine::Ease::Linear));
        }
        // The pulse loops without end and writes the fade, so it must stop before the resting
        // values are set, or it would overwrite them.
        _sequenceOutline.kill();
        SetShadows(1, engine::Color::white(), {1, -1});
        return;
    }
    PlayBuildRootAnim();
    if (root) {
        // Scale and alpha are put at their full values first, so closing starts from the same
        // state even when it interrupts an opening.
        root->transform().setLocalScale(engine::vec3(1));
        _uiTweens.push_back(engine::tw::scale(root->transform(), engine::vec3(0), 0.25f).ease(engine::Ease::OutQuart));
    }
    if (group) {
        group->alpha = 1;
        _uiTweens.push_back(engine::tw::fade(*group, 0, 0.2f).ease(engine::Ease::Linear));
    }
    const engine::Color lime{0.7607843f, 1.f, 0.2862745f, 1.f};
    // Sets only colour and distance; the fade is left to the pulse below.
    for (auto *e : {_uiEffectUnBuildIconBG.get(), _uiEffectBuildIconBG.get(), _uiEffectBuildSkin.get()})
        if (e) {
            e->effectColor = lime;
            e->effectDistance = {2, -2};
        }
    _sequenceOutline.kill();
    // The pulse has no end of its own and may outlast the cell, so the callbacks hold a Ref and
    // test it before touching any effect.
    engine::Ref<InvestmentBuildCell> self(this);
    // The skin effect's fade stands for all three, with 1 as the fallback when it is missing.
    // Every step writes the same value to each effect, which keeps them in time.
    auto pulse = engine::tw::to<float>(
                     [self] { return self && self->_uiEffectBuildSkin ? self->_uiEffectBuildSkin->fade : 1.f; },
                     [self](float v) {
                         if (!self)
                             return;
                         for (auto *e : {self->_uiEffectUnBuildIconBG.get(), self->_uiEffectBuildIconBG.get(),
                                         self->_uiEffectBuildSkin.get()})
                             if (e)
                                 e->fade = v;
                     },
                     0.f, 1.f)
                     .ease(engine::Ease::Linear);
    _sequenceOutline = engine::tw::sequence();
    _sequenceOutline.append(pulse).loops(-1, engine::LoopType::Yoyo);
}

void InvestmentBuildCell::OnBtnBubbleClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    // The click handler cannot wait, so the task is let go and runs on by itself.
    DoBtnBubbleClick().forget();
}

engine::Task<void> InvestmentBuildCell::DoBtnBubbleClick() {
    auto *m = _refInvestmentBuildModel;
    if (!m)
        co_return;
    auto *map = UI::OpenWorldMapPage();
    auto *rt = dynamic_cast<engine::RectTransform *>(&transform());
    // The map moves only when this cell is not already in focus. With no map page or no
    // RectTransform the focusing is skipped and the click still goes on.
    if (map && rt && !map->CheckTargetIsFocused(*rt))
        co_await map->FocusOnTarget(engine::Ref<engine::RectTransform>(rt), 0.25f);
    // Read again because SetData may have changed the model during the focus move; the pointer
    // from before the wait could be out of date.
    m = _refInvestmentBuildModel;
    if (!m)
        co_return;
    if (m->IsCanUnlock()) {
        PlayUIAnim(false);
        // World position of the bubble icon, handed to the page with this cell; without an icon it
        // is the origin.
        const engine::vec3 anchor = _imgBuildBubbleIcon ? _imgBuildBubbleIcon->transform().position() : engine::vec3(0);
        // A building already built opens the info page, while one that is merely unlocked opens
        // the build page.
        if (m->IsBuild()) {
            if (auto *page = dynamic_cast<UI::InvestmentBuildInfoPage *>(
                    svc().OpenPage(UIPageId::InvestmentBuildInfoPage, true)))
                page->SetData(m, this, anchor);
        } else if (auto *page = dynamic_cast<UI::InvestmentBuildBuildPage *>(
                       svc().OpenPage(UIPageId::InvestmentBuildBuildPage, true))) {
            page->SetData(m, this, anchor);
        }
    } else {
        // Still locked: a hint names the level from the data row at which the building becomes
        // available.
        svc().AddHintToast({}, svc().Text("Investment_Tips_Locked", std::to_string(m->Data->UnlockLevel)), 0);
    }
    co_await engine::loop::nextFrame();
}

// The outcome is not read here; the cell learns of a claim through the events it subscribed to.
void InvestmentBuildCell::OnBtnClaimClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    auto *levels = svc().Levels();
    if (_refInvestmentBuildModel && levels)
        levels->TryClaimInvestmentBuild(_refInvestmentBuildModel->ID());
}

void InvestmentBuildCell::OnClaimed() {
    RefreshBuildData();
    auto *m = _refInvestmentBuildModel;
    const auto type = m && m->Data->BuildType == BuildType::PlayerLevel ? GameCurrencyType::GlobalPlayerLevel
                                                                        : GameCurrencyType::Cash;
    // The flight starts at the claim button, or at the cell itself if no button is set.
    engine::Transform *from = _btnClaim ? &_btnClaim->transform() : &transform();
    // Published from the flight's callback rather than at the claim. The callback captures
    // nothing, so it does not depend on this cell still existing.
    svc().FlyCurrency(type, from, [] {
        GlobalPlayerLevelEffectFlyDone done;
        EventBus::Global().Publish(done);
    });
}

// Lists the widget references under their names. The strings are separate from the members, so
// renaming a member does not rename its entry. The model, the tokens and the tweens are left out,
// as they are set while running.
void InvestmentBuildCell::describe(engine::data::Describe<InvestmentBuildCell> &d) {
    using T = InvestmentBuildCell;
    d.base<engine::Behaviour>()
        .field("_objUIRoot", &T::_objUIRoot)
        .field("_canvasGroupBubble", &T::_canvasGroupBubble)
        .field("_transBuildRoot", &T::_transBuildRoot)
        .field("_btnBubble", &T::_btnBubble)
        .field("_imgBuildBubbleIcon", &T::_imgBuildBubbleIcon)
        .field("_btnClaim", &T::_btnClaim)
        .field("_imgProductionCurrencyIcon", &T::_imgProductionCurrencyIcon)
        .field("_textStorageAmount", &T::_textStorageAmount)
        .field("_textMax", &T::_textMax)
        .field("_imgProductionProcess_Normal", &T::_imgProductionProcess_Normal)
        .field("_imgProductionProcess_Event", &T::_imgProductionProcess_Event)
        .field("_imgUnBuildBG", &T::_imgUnBuildBG)
        .field("_imgUnBuildIconBG", &T::_imgUnBuildIconBG)
        .field("_imgBuildSkin", &T::_imgBuildSkin)
        .field("_imgBuildIconBG", &T::_imgBuildIconBG)
        .field("_imgBuildBG_Normal", &T::_imgBuildBG_Normal)
        .field("_imgBuildBG_Event", &T::_imgBuildBG_Event)
        .field("_uiEffectUnBuildIconBG", &T::_uiEffectUnBuildIconBG)
        .field("_uiEffectBuildIconBG", &T::_uiEffectBuildIconBG)
        .field("_uiEffectBuildSkin", &T::_uiEffectBuildSkin)
        .field("_objCanBuild", &T::_objCanBuild)
        .field("_objCanUpgrade", &T::_objCanUpgrade)
        .field("_objStorageMax", &T::_objStorageMax)
        .field("_objExhausted", &T::_objExhausted)
        .field("_animationIconJump", &T::_animationIconJump);
}

} // namespace AppLogic
