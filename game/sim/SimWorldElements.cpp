/*
 * Runs the small UI elements that float over zones: the upgrade countdown, the unlock-level frame,
 * the shop buff, the star bubble, the floating income and the clickable marks. Zone data comes in
 * through SetData, which stores the model and redraws; the countdown and the income number also
 * advance every frame in update. Event and click callbacks hold an engine::Ref to the element
 * instead of a bare pointer, so one that fires after the element is gone does nothing. The
 * describe methods list the fields of each type, and RegisterSimWorldElementTypes enters the types
 * by name in the type registry.
 */
#include "game/sim/SimWorldElements.h"

#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimZoneMarkers.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>

namespace AppLogic {

using Nerith::LightWeightUI::WorldUIElement;

namespace simworldel {
// Without a sim or its presentation the level reads as 0, so a frame that needs level 5 shows
// "0/5" and an empty bar.
int globalPlayerLevel() {
    auto *sim = SimManager::Instance;
    auto *p = sim ? sim->Presentation() : nullptr;
    return p ? p->GlobalPlayerLevel() : 0;
}

void setAlpha(engine::CanvasGroup *g, float alpha) {
    if (g)
        g->alpha = alpha;
}

void show(engine::GameObject *o, bool shown) {
    if (o)
        o->setActive(shown);
}

// A signed tenant still valid, with its view in the zone.
SimTenantView *zoneTenant(DevZoneModel &zone) { return zone.CheckSignTenantIsValid() ? zone.TenantModel : nullptr; }

// Adds the click listener once per element: the flag keeps a repeated OnCreate from adding a
// second one, which would run the handler twice per click. A missing button leaves the flag false,
// so a later call can still wire it. The handler's return value is dropped, which lets handlers
// returning bool be used as well.
template <class Self, class F> void wireClick(engine::Button *button, bool &wired, Self *self, F onClick) {
    if (!button || wired)
        return;
    wired = true;
    button->onClick.addListener([ref = engine::Ref<Self>(self), onClick] {
        if (auto *s = ref.get())
            (s->*onClick)();
    });
}
} // namespace simworldel
using namespace simworldel;

// Hides through alpha only; the game object is not deactivated here. Without a canvas group just
// the Visible flag changes.
void DevZoneWorldElement::SetVisible(bool visible) {
    Visible = visible;
    setAlpha(canvasGroup.get(), visible ? 1.f : 0.f);
}

// --- Upgrade countdown.

void DevZoneUpgradeTime::OnCreate() {
    DevZoneWorldElement::OnCreate();
    // The untouched scale is kept because UpdateOffset always multiplies from it. With 0.5 here
    // and a configured Scale of 2 the result is 1 on every refresh, instead of doubling each time.
    _offsetInitScale = transform().localScale();
}

void DevZoneUpgradeTime::OnOpenBefore() {
    DevZoneWorldElement::OnOpenBefore();
    // Each opening forgets the old base, so an element opened again over another zone captures its
    // new position. This has to run before SetData, which takes the base only while the flag is
    // false.
    _hasBase = false;
    _close = false;
}

void DevZoneUpgradeTime::SetData(DevZoneModel &zone) {
    Model = &zone;
    _close = false;
    _offset = DevZoneUIConfig::Current().UpgradeTimeOffsetFor(zone.Id());
    // The base is where it was opened: a later refresh must not raise it again.
    if (!_hasBase) {
        _offsetInitPosition = FixedPoint();
        _hasBase = true;
    }
    // The offset is applied after the base is captured, since PlaceAt moves the very point
    // FixedPoint is read for. UpdateTime comes last and may close the element at once if the zone
    // is not being built or upgraded.
    UpdateOffset();
    UpdateTime();
}

void DevZoneUpgradeTime::UpdateOffset() {
    // A zone without a configured offset keeps its opening scale and position.
    if (!_offset)
        return;
    originScale = _offsetInitScale * _offset->Scale;
    transform().setLocalScale(originScale);
    // Height is added to the stored base, not to the current point: base y 3 and Height 2 give 5
    // however often this runs.
    PlaceAt(_offsetInitPosition + engine::vec3{0, _offset->Height, 0});
    UpdatePosition();
}

void DevZoneUpgradeTime::UpdatePosition() {
    WorldUIElement::UpdatePosition();
    // A second, local shift on top of the position the base class has just set, so it has to
    // follow that call.
    if (_offset)
        transform().setLocalPosition(transform().localPosition() + _offset->Position);
}

// Redraws the bar and the remaining time, then checks whether the work is over. The closing is
// thus driven by the zone's state and not by the countdown reaching zero.
void DevZoneUpgradeTime::UpdateTime() {
    if (!Model)
        return;
    if (auto *bar = imgUpgradeProgress.get())
        bar->setFillAmount(Model->GetUpgradeProgress());
    if (auto *text = UpgradeTimeText.get())
        text->setText(FormatUtility::FormatTime(Model->GetUpgradeTimeRemain()));
    const DevZoneState state = Model->CurrentState;
    if (state != DevZoneState::UnderConstruction && state != DevZoneState::Upgrading) {
        // Set before the close request so that update stops calling this method and the request is
        // not repeated each frame. OnOpenBefore and SetData clear it again.
        _close = true;
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->CloseWorldUI(this, true);
    }
}

void DevZoneUpgradeTime::update() {
    WorldUIElement::update();
    if (!_close)
        UpdateTime();
}

// --- Player-level frame of a locked zone.

void DevZoneFrameCondition::onEnable() {
    engine::Ref<DevZoneFrameCondition> self(this);
    // The subscription lasts as long as the element is enabled; onDisable disposes the token.
    // Before SetData has run, Refresh finds no model and returns.
    _globalPlayerFameChangeEventToken =
        Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>([self](GlobalPlayerLevelChangeEvent &) {
            if (auto *s = self.get())
                s->Refresh();
        });
}

void DevZoneFrameCondition::onDisable() { _globalPlayerFameChangeEventToken.Dispose(); }

void DevZoneFrameCondition::SetData(DevZoneModel &zone) {
    Model = &zone;
    Refresh();
}

// Shows the player's level against the one the next zone level asks for. Only the first unlock
// condition is considered, and it must be a player-level condition. On every early return the
// texts and the bar keep what they showed before.
void DevZoneFrameCondition::Refresh() {
    if (!Model || !Model->NextLevelInfo || Model->NextLevelInfo->UnlockConditions.empty())
        return;
    const auto &first = Model->NextLevelInfo->UnlockConditions.front();
    auto *level = dynamic_cast<const cfg::Hearthold::Condition_GlobalPlayerLevel *>(first.get());
    if (!level) {
        engine::logWarning("Unlock condition is not of type Condition_FameLevel.");
        return;
    }
    // Also protects the division below from a zero level.
    if (level->Level <= 0) {
        engine::logWarning("Unlock condition level is zero or invalid.");
        return;
    }
    const int player = globalPlayerLevel();
    if (auto *text = UpgradeTimeText.get())
        text->setText(std::to_string(player) + "/" + std::to_string(level->Level));
    // Player level 3 against a required 12 gives "3/12" and a fill of 0.25. Without the casts,
    // integer division would keep the bar at 0 until the level is reached.
    if (auto *bar = imgUpgradeProgress.get())
        bar->setFillAmount(static_cast<float>(player) / static_cast<float>(level->Level));
    if (auto *text = frame.get())
        text->setText(std::to_string(level->Level));
}

// --- A special shop's buff.

void DevZoneSpecialTypeBuff::FindChildren() {
    // The children are located by path on first use, so both Refresh and Shown call this first.
    // The flag is set before the search: a missing child is not looked for again, its reference
    // stays empty and the code using it skips it.
    if (_found)
        return;
    _found = true;
    auto object = [this](const char *path) -> engine::GameObject * {
        auto *t = transform().find(path);
        return t ? &t->gameObject() : nullptr;
    };
    m_imgTenantExp = engine::Ref<engine::GameObject>(object(TenantExpPath));
    m_imgCash = engine::Ref<engine::GameObject>(object(CashPath));
    m_rectCanLevelUp = engine::Ref<engine::GameObject>(object(CanLevelUpPath));
    if (auto *t = transform().find(BuffValuePath))
        m_txtBuffValue = engine::Ref<engine::Text>(t->gameObject().getComponent<engine::Text>());
}

void DevZoneSpecialTypeBuff::SetData(DevZoneModel &zone) {
    Model = &zone;
    Refresh();
}

void DevZoneSpecialTypeBuff::Refresh() {
    FindChildren();
    if (!Model)
        return;
    DevZoneModel &m = *Model;
    show(m_imgTenantExp.get(), m.IsSpecialTenantExpBuff());
    show(m_imgCash.get(), m.IsSpecialCashBuff());
    // The level-up mark needs all of these at once: both consumption checks passed, the zone
    // built, below its top level, and the next level's unlock condition met.
    const bool canLevelUp = m.CheckUpgradeConsume(nullptr) && m.CheckUpgradeCost(nullptr) && m.IsBuilt() &&
                            !m.IsMaxLevel() && m.MeetNextLevelUnlockCondition();
    show(m_rectCanLevelUp.get(), canLevelUp);
    if (auto *text = m_txtBuffValue.get())
        text->setText(m.IsSpecialCashBuff() ? std::to_string(m.TotalCashBuff + 100) + "%"
                                            : "x" + std::to_string(m.TotalTenantExp + 100) + "%");
}

// A text form of what is currently switched on, read from the objects themselves and not from the
// model; for example "cash 120% up". If both icons are active, cash is the one named.
std::string DevZoneSpecialTypeBuff::Shown() {
    FindChildren();
    auto on = [](const engine::Ref<engine::GameObject> &o) { return o.get() && o->activeSelf(); };
    std::string s = on(m_imgCash) ? "cash" : on(m_imgTenantExp) ? "exp" : "none";
    s += " " + (m_txtBuffValue.get() ? m_txtBuffValue->text : std::string());
    if (on(m_rectCanLevelUp))
        s += " up";
    return s;
}

// --- The apartment's star level.

void DevZoneApartmentStarLevelBubble::OnCreate() {
    DevZoneWorldElement::OnCreate();
    wireClick(_btnBubble.get(), _clickWired, this, &DevZoneApartmentStarLevelBubble::OnBubbleClick);
}

void DevZoneApartmentStarLevelBubble::onEnable() {
    engine::Ref<DevZoneApartmentStarLevelBubble> self(this);
    // The neighbour hands back several tokens, one set per enabling; onDisable disposes and clears
    // them so that enabling again does not stack up subscriptions.
    _tokens = zoneMarkerNeighbours().SubscribeApartmentStarChanges([self] {
        if (auto *s = self.get())
            s->Refresh();
    });
}

void DevZoneApartmentStarLevelBubble::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

void DevZoneApartmentStarLevelBubble::OnOpenAfter() { Refresh(); }

void DevZoneApartmentStarLevelBubble::Refresh() {
    if (auto *b = _btnBubble.get())
        b->gameObject().setActive(zoneMarkerNeighbours().IsApartmentStarLevelUnlock());
}

void DevZoneApartmentStarLevelBubble::OnBubbleClick() {
    zoneMarkerNeighbours().PlayClickSound();
    zoneMarkerNeighbours().OpenApartmentStarLevelPage();
}

// --- Floating income.

void DevZoneInComeFloating::OnCreate() {
    WorldUIElement::OnCreate();
    // This group sits on the animated root and fades the number during the show. It is separate
    // from canvasGroup, which SetVisible uses for the element as a whole, so the two do not
    // overwrite each other.
    if (auto *root = animationRoot.get())
        canvasG = engine::Ref<engine::CanvasGroup>(root->gameObject().getComponent<engine::CanvasGroup>());
}

engine::GameObject *DevZoneInComeFloating::ParticleInstance() const { return particleIns.get(); }

// Can be called at any time, also with no show running. The instance is deactivated before it goes
// back to the pool, and the reference is emptied so that it cannot be given back twice.
void DevZoneInComeFloating::StopShow() {
    _showing = false;
    if (auto *p = particleIns.get()) {
        p->setActive(false);
        engine::templatePools().giveBack(p);
    }
    particleIns = {};
}

void DevZoneInComeFloating::SetData(std::uint64_t income) {
    Value = income;
    if (auto *text = InComeText.get())
        text->setText("+" + std::to_string(income));
    // Ends a show still in progress before a new instance is taken; otherwise the reference would
    // be overwritten and the earlier instance would not return to the pool.
    StopShow();
    setAlpha(canvasG.get(), 0);
    if (auto *root = animationRoot.get()) {
        root->gameObject().setActive(true);
        root->anchoredPosition = {0, 0};
    }
    if (auto *templ = Particles.get()) {
        if (auto *p = engine::templatePools().take(*templ, &transform())) {
            // Kept inactive on purpose: Step takes an inactive instance as one not yet started,
            // and then activates and plays it.
            p->setActive(false);
            particleIns = engine::Ref<engine::GameObject>(p);
        }
    }
    _showing = true;
    _elapsed = 0;
    // A step of zero length draws the opening state now, with the particles started and the number
    // still invisible, without waiting for the next update.
    Step(0);
}

void DevZoneInComeFloating::SetVisible(bool visible) {
    Visible = visible;
    // Counts every call that asks for visible, even when the element is already shown.
    if (visible)
        ++ShowCount;
    setAlpha(canvasGroup.get(), visible ? 1.f : 0.f);
}

// Particles for 1 s, the number fades in over 0.2 s, rises 100 over 1 s and fades out over its last 0.5 s.
void DevZoneInComeFloating::Step(float dt) {
    _elapsed += dt;
    const float t = _elapsed;
    if (auto *p = particleIns.get(); p && !p->activeSelf()) {
        p->setActive(true);
        if (auto *ps = p->getComponent<engine::ParticleSystem>())
            ps->play();
    }
    float alpha = 0;
    // Measured from the start, alpha is 0 until 1 s, 1 from 1.2 s to 1.7 s and 0 again from 2.2 s.
    // So t = 1.1 gives about 0.5 on the way in, and t = 1.95 about 0.5 on the way out.
    if (t >= 1.7f)
        alpha = std::max(0.f, 1 - (t - 1.7f) / 0.5f);
    else if (t >= 1.2f)
        alpha = 1;
    else if (t >= 1)
        alpha = (t - 1) / 0.2f;
    setAlpha(canvasG.get(), alpha);
    // The rise begins once the number is fully visible: at t = 1.7 it stands at about 50, and it
    // reaches 100 at 2.2 s, just as the fade ends.
    if (auto *root = animationRoot.get())
        root->anchoredPosition = {0, t >= 1.2f ? 100 * std::min(1.f, t - 1.2f) : 0.f};
    if (t >= ShowLength) {
        if (auto *root = animationRoot.get())
            root->gameObject().setActive(false);
        // Clears _showing too, so update stops stepping until the next SetData.
        StopShow();
    }
}

void DevZoneInComeFloating::update() {
    WorldUIElement::update();
    if (_showing)
        Step(engine::time().deltaTime);
}

// --- State marks.

void DevZoneTenantCanUpgrade::OnCreate() {
    DevZoneStateMark::OnCreate();
    wireClick(BtnLevelUp.get(), _clickWired, this, &DevZoneTenantCanUpgrade::OnBtnLevelUp);
}

bool DevZoneTenantCanUpgrade::OnBtnLevelUp() {
    zoneMarkerNeighbours().PlayClickSound();
    auto *tenant = _refdevZone ? zoneTenant(*_refdevZone) : nullptr;
    return tenant && tenant->IsCanLevelUp();
}

void DevZoneNewStory::OnCreate() {
    DevZoneStateMark::OnCreate();
    wireClick(BtnStory.get(), _clickWired, this, &DevZoneNewStory::OnBtnStory);
}

void DevZoneNewStory::OnBtnStory() {
    // The sound plays on every click, but the page opens only if a valid tenant still has a newly
    // unlocked story, which is checked at click time because the mark itself may be out of date.
    zoneMarkerNeighbours().PlayClickSound();
    auto *tenant = _refdevZone ? zoneTenant(*_refdevZone) : nullptr;
    if (tenant && tenant->HaveNewStoryUnlock())
        zoneMarkerNeighbours().OpenZonePage(static_cast<int>(ZoneMarkerPage::TenantStory), *_refdevZone);
}

// --- Types.

void DevZoneWorldElement::describe(engine::data::Describe<DevZoneWorldElement> &d) {
    // Derived types reach this field through base<DevZoneWorldElement>() and so do not list it
    // again.
    d.base<WorldUIElement>().field("canvasGroup", &DevZoneWorldElement::canvasGroup);
}
void DevZoneUpgradeTime::describe(engine::data::Describe<DevZoneUpgradeTime> &d) {
    d.base<DevZoneWorldElement>()
        .field("imgUpgradeProgress", &DevZoneUpgradeTime::imgUpgradeProgress)
        .field("UpgradeTimeText", &DevZoneUpgradeTime::UpgradeTimeText);
}
void DevZoneFrameCondition::describe(engine::data::Describe<DevZoneFrameCondition> &d) {
    d.base<DevZoneWorldElement>()
        .field("imgUpgradeProgress", &DevZoneFrameCondition::imgUpgradeProgress)
        .field("UpgradeTimeText", &DevZoneFrameCondition::UpgradeTimeText)
        .field("frame", &DevZoneFrameCondition::frame);
}
void DevZoneSpecialTypeBuff::describe(engine::data::Describe<DevZoneSpecialTypeBuff> &d) {
    // No fields of its own: its children are found by path in FindChildren.
    d.base<DevZoneWorldElement>();
}
void DevZoneApartmentStarLevelBubble::describe(engine::data::Describe<DevZoneApartmentStarLevelBubble> &d) {
    d.base<DevZoneWorldElement>()
        .field("_rectBubble", &DevZoneApartmentStarLevelBubble::_rectBubble)
        .field("_btnBubble", &DevZoneApartmentStarLevelBubble::_btnBubble);
}
void DevZoneInComeFloating::describe(engine::data::Describe<DevZoneInComeFloating> &d) {
    // Derives directly from WorldUIElement, so it has to describe its own canvasGroup.
    d.base<WorldUIElement>()
        .field("canvasGroup", &DevZoneInComeFloating::canvasGroup)
        .field("InComeText", &DevZoneInComeFloating::InComeText)
        .field("animationRoot", &DevZoneInComeFloating::animationRoot)
        .field("Particles", &DevZoneInComeFloating::Particles);
}
void DevZoneStateMark::describe(engine::data::Describe<DevZoneStateMark> &d) { d.base<DevZoneWorldElement>(); }
void DevZoneNoTenant::describe(engine::data::Describe<DevZoneNoTenant> &d) { d.base<DevZoneStateMark>(); }
void DevZoneLeaseExpired::describe(engine::data::Describe<DevZoneLeaseExpired> &d) { d.base<DevZoneStateMark>(); }
void DevZoneTenantCanUpgrade::describe(engine::data::Describe<DevZoneTenantCanUpgrade> &d) {
    d.base<DevZoneStateMark>().field("BtnLevelUp", &DevZoneTenantCanUpgrade::BtnLevelUp);
}
void DevZoneNewStory::describe(engine::data::Describe<DevZoneNewStory> &d) {
    d.base<DevZoneStateMark>().field("BtnStory", &DevZoneNewStory::BtnStory);
}

void RegisterSimWorldElementTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // One name stands for the whole batch: once it is registered, further calls return without
    // adding anything twice.
    if (r.find("DevZoneUpgradeTime"))
        return;
    r.add<DevZoneWorldElement>("DevZoneWorldElement");
    r.add<DevZoneUpgradeTime>("DevZoneUpgradeTime");
    r.add<DevZoneFrameCondition>("DevZoneFrameCondition");
    r.add<DevZoneSpecialTypeBuff>("DevZoneSpecialTypeBuff");
    r.add<DevZoneApartmentStarLevelBubble>("DevZoneApartmentStarLevelBubble");
    r.add<DevZoneInComeFloating>("DevZoneInComeFloating");
    r.add<DevZoneStateMark>("DevZoneStateMark");
    r.add<DevZoneNoTenant>("DevZoneNoTenant");
    r.add<DevZoneLeaseExpired>("DevZoneLeaseExpired");
    r.add<DevZoneTenantCanUpgrade>("DevZoneTenantCanUpgrade");
    r.add<DevZoneNewStory>("DevZoneNewStory");
}

} // namespace AppLogic
