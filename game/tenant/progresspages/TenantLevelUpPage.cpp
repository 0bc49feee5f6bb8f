/*
 * Plays the show for a tenant's level-up and lets the player close the page once it ends. Each
 * SetData overload picks the tenant, disables the close button, fills the starting texts and
 * stars, and queues timed steps; one overload grants a level itself, the other only shows a span
 * of levels. update() runs the steps as they fall due and moves the slide and the fade that they
 * start. A show has to end in fadeInTapToClose(), because CanClose() reads the button's
 * interactable flag. What follows on close depends on the page it was opened from and on whether
 * the tenant is at its maximum level.
 */
#include "game/tenant/progresspages/TenantLevelUpPage.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/progresspages/ProgressPageHelpers.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/anim/Ease.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/ui/UiEffects.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/TenantExpOperateProcessData.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tenant/widgets/TenantWidgetServices.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::TenantBuffQuality;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
const char *kBuffIconPrefix = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

void setAlpha(engine::Text *t, float a) {
    if (!t) return;
    auto c = t->color;
    c.a = a;
    t->color = c;
}
// Reads only the first buff of a level entry. An entry outside LevelData, a null entry and an
// empty list all give nullptr, so callers may pass level numbers unchecked.
const cfg::Hearthold::TenantBuffInfo *firstBuffOf(const TenantModel &tenant, int entry) {
    if (!tenant.TenantBuff || entry < 0 || entry >= static_cast<int>(tenant.TenantBuff->LevelData.size())) return nullptr;
    const auto &level = tenant.TenantBuff->LevelData[static_cast<std::size_t>(entry)];
    if (!level || level->TenantBuffInfoList.empty()) return nullptr;
    return level->TenantBuffInfoList.front().get();
}
// Accepts the null that firstBuffOf may return, and checks HasTables() before touching the tables,
// so a missing buff or table set simply yields no type.
const cfg::Hearthold::TenantBuffTypeData *typeOf(const TenantModel &tenant, const cfg::Hearthold::TenantBuffInfo *info) {
    if (!info || !tenant.Manager().HasTables()) return nullptr;
    return tenant.Manager().Tables().BuffType(info->Type);
}
std::int32_t globalLevel() {
    auto *tm = svc().Tenants();
    return tm ? tm->Account().GlobalPlayerLevel() : 0;
}
} // namespace

// Looks up by path the widgets that describe() does not bind. The paths must match the template's
// hierarchy, so renaming or moving a node there means changing it here too.
void TenantLevelUpPage::OnCreate() {
    UIPage::OnCreate();
    FindWidget(*this, m_txtLevelUpDelta, "Main/Badge/m_txtLevelUpDelta");
    FindWidget(*this, m_rectBuffRoot, "Main/m_rectBuffRoot");
    FindWidget(*this, m_rectBuffQuality1, "Main/m_rectBuffRoot/m_rectBuffQuality1");
    FindWidget(*this, m_rectBuffQuality2, "Main/m_rectBuffRoot/m_rectBuffQuality2");
    FindWidget(*this, m_rectBuffQuality3, "Main/m_rectBuffRoot/m_rectBuffQuality3");
    FindWidget(*this, m_imgBuffIconBg1, "Main/m_rectBuffRoot/m_rectBuffQuality1/m_imgBuffIconBg1");
    FindWidget(*this, m_imgBuffIconBg2, "Main/m_rectBuffRoot/m_rectBuffQuality2/m_imgBuffIconBg2");
    FindWidget(*this, m_imgBuffIconBg3, "Main/m_rectBuffRoot/m_rectBuffQuality3/m_imgBuffIconBg3");
    FindWidget(*this, m_imgBuffIcon, "Main/m_rectBuffRoot/m_imgBuffIcon");
    FindWidget(*this, m_txtBuffDesc, "Main/m_rectBuffRoot/m_txtBuffDesc");
    FindWidget(*this, m_rectBuffGroup, "Main/m_rectBuffRoot/Mask/m_rectBuffGroup");
    FindWidget(*this, m_txtBuffOldValue, "Main/m_rectBuffRoot/Mask/m_rectBuffGroup/m_txtBuffOldValue");
    FindWidget(*this, m_txtBuffNewValue, "Main/m_rectBuffRoot/Mask/m_rectBuffGroup/m_txtBuffNewValue");
    if (auto *b = btnCloseBg.get())
        b->onClick.addListener({engine::DelegateKey{this, "levelUp.close"}, [this] { OnClickClose(); }});
}

void TenantLevelUpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The hint starts invisible at each opening; only the fade in update() raises its alpha again.
    setAlpha(tap_to_close_txt.get(), 0);
}

void TenantLevelUpPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // playMaxLevel() leaves its effect on, and this is the one place that hides it, so a page
    // opened again does not start with the ribbon showing.
    show(MaxLevelEffect.get(), false);
}

// The back key obeys the same lock as the button, so it cannot cut a running show short. The
// result is false whether or not the page closed.
bool TenantLevelUpPage::OnMobileNativeBackEvent() {
    if (CanClose()) OnClickClose();
    return false;
}

void TenantLevelUpPage::onEnable() {
    UIPage::onEnable();
    // The handler captures this, so the token is disposed in onDisable() and a disabled page gets
    // no more of these events.
    _globalPlayerLevelEffectFlyDoneToken = EventBus::Global().Subscribe<GlobalPlayerLevelEffectFlyDone>(
        [this](GlobalPlayerLevelEffectFlyDone &) { OnPlayerLevelEffectFlyDone(); });
}

void TenantLevelUpPage::onDisable() {
    _globalPlayerLevelEffectFlyDoneToken.Dispose();
    _slide.reset();
    UIPage::onDisable();
}

// The button's interactable flag doubles as the "show is over" state; no separate flag exists.
// Without a button the page counts as not closable.
bool TenantLevelUpPage::CanClose() const {
    auto *b = btnCloseBg.get();
    return b && b->interactable();
}

// ---- Set-up -------------------------------------------------------------------------------------------------

void TenantLevelUpPage::fillFaces() {
    if (!_tenantModel) return;
    const auto &getText = _tenantModel->Manager().Seams().GetText;
    setText(TalentName.get(), getText ? getText(_tenantModel->TalentName) : _tenantModel->TalentName);
    if (auto *i = Icon.get()) i->sprite = TenantWidgetServices::Sprite(_tenantModel->IconPath);
    if (auto *q = QualityIcon.get()) q->sprite = TenantWidgetServices::Sprite(_tenantModel->QualityIcon);
}

// Shows a single level-up and performs it: the level is granted in here, so each accepted call
// raises the tenant by one.
void TenantLevelUpPage::SetData(ITenantZone *devZoneModel, OpenTenantLevelUpFromPage fromPage) {
    _fromPage = fromPage;
    // No operate page to refresh on close; clearing it drops a pointer left by an earlier call of
    // the other overload.
    _tenantExpOperatePage = nullptr;
    _devZoneModel = devZoneModel;
    _tenantModel = devZoneModel ? devZoneModel->SignedTenantModel() : nullptr;
    // Only a tenant that has the experience for it levels up here; anything else would grant a free level.
    if (!_tenantModel || !_tenantModel->IsCanLevelUp()) {
        engine::logWarning("TenantLevelUpPage.SetData: the room's tenant cannot level up");
        svc().ClosePage(UIPageId::TenantLevelUpPage, false);
        return;
    }
    svc().PlaySound("sfx_ui_tenant_upgrade");
    // Locks closing until the last step of the show enables the button again.
    if (auto *b = btnCloseBg.get()) b->setInteractable(false);
    setText(TotalFrame.get(), std::to_string(globalLevel()));
    fillFaces();
    // Has to come before ShowLevelUpAnime(), which takes CurrentLevel() as the level just reached
    // and derives the star slot and buff entries from it.
    _tenantModel->ApplyLevelDataUpgrade();
    if (auto *stars = TenantStarUnitRef.get()) {
        stars->SetData(*_tenantModel);
        stars->ResetState();
    }
    setText(m_txtLevelUpDelta.get(), "1");
    setGroupsY(0);
    // Starts one below the player level; OnPlayerLevelEffectFlyDone() later writes the full value,
    // so the number appears to rise when the flying effect lands.
    setText(_textSimFrame.get(), std::to_string(globalLevel() - 1));
    ShowLevelUpAnime();
}

// Shows a span of levels without granting any: the counts before and after come from processData.
// The tenant is the one signed in the zone, or the one in processData when there is no zone.
void TenantLevelUpPage::SetData(ITenantZone *devZoneModel, TenantExpOperatePage *tenantExpOperatePage,
                                const TenantExpOperateProcessData &processData, OpenTenantLevelUpFromPage fromPage) {
    _tenantExpOperatePage = tenantExpOperatePage;
    _fromPage = fromPage;
    svc().PlaySound("sfx_ui_tenant_upgrade");
    _devZoneModel = devZoneModel;
    _tenantModel = devZoneModel ? devZoneModel->SignedTenantModel() : processData.Tenant();
    if (!_tenantModel) {
        engine::logError("TenantLevelUpPage.SetData: no tenant");
        return;
    }
    if (auto *b = btnCloseBg.get()) b->setInteractable(false);
    setText(TotalFrame.get(), std::to_string(globalLevel()));
    setText(m_txtLevelUpDelta.get(), std::to_string(processData.UseAfterStar - processData.UseBeforeStar));
    fillFaces();
    if (auto *stars = TenantStarUnitRef.get()) {
        // Draws the stars as they were before the gain, so that the show can light the new ones
        // one at a time.
        stars->SetData(_tenantModel->MaxLevel, processData.UseBeforeStar);
        stars->ResetState();
    }
    setGroupsY(0);
    // Winds the player level back by the stars gained. With player level 20 and stars going from 2
    // to 5 it starts at 17, the delta reads 3, and the fly-done event sets 20.
    setText(_textSimFrame.get(), std::to_string(globalLevel() + processData.UseBeforeStar - processData.UseAfterStar));
    ShowLevelUpAnimeMulti(processData.UseBeforeStar, processData.UseAfterStar);
}

// ---- The shows ----------------------------------------------------------------------------------------------

void TenantLevelUpPage::fillBuffs(int oldEntry, int newEntry, bool withIcon) {
    // update() compares these two to decide whether the buff text slides, so they are cleared
    // before the early return; otherwise a tenant without a buff would keep the previous tenant's
    // values.
    _oldLevelBuffValueInfo = _newLevelBuffValueInfo = nullptr;
    const bool hasBuff = _tenantModel->HaveBuff();
    show(m_rectBuffRoot.get(), hasBuff);
    if (!hasBuff) return;
    _oldLevelBuffValueInfo = firstBuffOf(*_tenantModel, oldEntry);
    _newLevelBuffValueInfo = firstBuffOf(*_tenantModel, newEntry);
    if (_oldLevelBuffValueInfo) setText(m_txtBuffOldValue.get(), _tenantModel->GetBuffDesc(*_oldLevelBuffValueInfo, "D4D4D4"));
    if (_newLevelBuffValueInfo) setText(m_txtBuffNewValue.get(), _tenantModel->GetBuffDesc(*_newLevelBuffValueInfo, nullptr));
    // Description, icon and quality all come from the old entry's type. If that entry is missing,
    // these widgets keep what they showed before, even when a new entry exists.
    const auto *type = typeOf(*_tenantModel, _oldLevelBuffValueInfo);
    if (type) setText(m_txtBuffDesc.get(), svc().Text(type->NameIdt));
    if (!withIcon || !type) return;
    if (auto *icon = m_imgBuffIcon.get()) icon->sprite = TenantWidgetServices::Sprite(kBuffIconPrefix + type->BuffIcon + ".png");
    show(m_rectBuffQuality1.get(), type->Quality == TenantBuffQuality::Blue);
    show(m_rectBuffQuality2.get(), type->Quality == TenantBuffQuality::Purple);
    show(m_rectBuffQuality3.get(), type->Quality == TenantBuffQuality::Gold);
    if (auto *bg = m_imgBuffIconBg1.get()) bg->gameObject().setActive(type->Quality == TenantBuffQuality::Blue);
    if (auto *bg = m_imgBuffIconBg2.get()) bg->gameObject().setActive(type->Quality == TenantBuffQuality::Purple);
    if (auto *bg = m_imgBuffIconBg3.get()) bg->gameObject().setActive(type->Quality == TenantBuffQuality::Gold);
}

// Lights one star, counted from zero, so level 3 is slot 2. A slot without a star item is ignored,
// and the animation and the shine are each optional.
void TenantLevelUpPage::popSlot(int slot) {
    auto *stars = TenantStarUnitRef.get();
    if (!stars || slot < 0 || slot >= static_cast<int>(stars->talentStarUnitList.size())) return;
    auto *star = stars->talentStarUnitList[static_cast<std::size_t>(slot)].get();
    if (!star) return;
    show(star->CurrentLevelStar.get(), true);
    if (auto *anim = star->anime.get()) anim->ForwardPlay(TenantStarItem::ShowClip);
    if (auto *shiny = star->shiny.get())
        if (auto *shine = shiny->getComponent<engine::Shine>()) shine->play();
}

void TenantLevelUpPage::moveFxToSlot(int slot) {
    auto *stars = TenantStarUnitRef.get();
    if (!stars || !stars->FX || slot < 0 || slot >= static_cast<int>(stars->talentStarUnitList.size())) return;
    auto *star = stars->talentStarUnitList[static_cast<std::size_t>(slot)].get();
    // Copies a local position, which puts the effect on the star only while both share the same
    // parent space.
    if (star) stars->FX->transform().setLocalPosition(star->transform().localPosition());
}

void TenantLevelUpPage::showFx(bool on) {
    if (auto *stars = TenantStarUnitRef.get()) show(stars->FX.get(), on);
}

void TenantLevelUpPage::playMaxLevel() {
    show(MaxLevelEffect.get(), true);
    svc().PlaySound("sfx_ui_tenant_max_level_ribbon");
}

// Puts the rent and buff groups back at their old values; the slide then moves them to the new
// ones.
void TenantLevelUpPage::setGroupsY(float y) {
    if (auto *r = RectNumGroup.get()) r->anchoredPosition = {0, y};
    if (auto *r = m_rectBuffGroup.get()) r->anchoredPosition = {0, y};
}

// Engages the optional at zero seconds. update() tests whether it holds a value, not whether that
// value is nonzero, so the slide begins with the next check.
void TenantLevelUpPage::startSlide() { _slide = 0.0f; }

// Ends a show. The button works at once, while the hint takes another second to become fully
// visible.
void TenantLevelUpPage::fadeInTapToClose() {
    _fade = 0.0f;
    if (auto *b = btnCloseBg.get()) b->setInteractable(true);
}

// Queues the single-level show at fixed times in seconds from its start. Steps must be pushed in
// ascending time order, as update() stops at the first one not yet due.
void TenantLevelUpPage::ShowLevelUpAnime() {
    _timeline.clear();
    _elapsed = 0;
    const int level = _tenantModel->CurrentLevel();
    // The single show leaves the icon and frames to the several-level show's rules, so both views agree.
    fillBuffs(level - 1, level, true);
    auto *stars = TenantStarUnitRef.get();
    const int slot = level - 1;
    // With no star to light the show is skipped, but closing must still be enabled, or the button
    // locked by SetData would stay locked.
    if (!stars || slot < 0 || slot >= static_cast<int>(stars->talentStarUnitList.size())) {
        fadeInTapToClose();
        return;
    }
    setText(OldTextRent.get(), std::to_string(_tenantModel->TenantRentOld()));
    setText(NewTextRent.get(), std::to_string(_tenantModel->TenantRent()));
    // The effect is moved to the star here while still waiting to be shown; the next step turns it
    // on in its final place.
    _timeline.push_back({0.3f, [this, slot] {
                             popSlot(slot);
                             if (auto *a = SimpleAnimation.get()) a->ForwardPlay(TextAnimClip);
                             moveFxToSlot(slot);
                         }});
    _timeline.push_back({0.8f, [this] {
                             if (_tenantModel && _tenantModel->IsMaxLevel()) playMaxLevel();
                             showFx(true);
                         }});
    _timeline.push_back({1.7f, [this] { svc().FlyLevelFrame(m_txtLevelUpDelta ? &m_txtLevelUpDelta->transform() : nullptr); }});
    _timeline.push_back({1.8f, [this] { startSlide(); }});
    _timeline.push_back({2.6f, [this] { fadeInTapToClose(); }});
}

// Queues one pop per gained star, then the shared ending. From 2 to 5 stars, slots 2, 3 and 4 pop
// at 0.3, 0.5 and 0.7 seconds, the effect shows at 0.9, the level flies at 1.8, the slide starts
// at 2.3 and closing opens at 3.1.
void TenantLevelUpPage::ShowLevelUpAnimeMulti(int useBeforeStar, int useAfterStar) {
    _timeline.clear();
    _elapsed = 0;
    fillBuffs(useBeforeStar, useAfterStar, true);
    setText(OldTextRent.get(), std::to_string(_tenantModel->TenantRentOld()));
    setText(NewTextRent.get(), std::to_string(_tenantModel->TenantRent()));
    float t = 0.3f;
    auto *stars = TenantStarUnitRef.get();
    const int slots = stars ? static_cast<int>(stars->talentStarUnitList.size()) : 0;
    const int maxLevel = _tenantModel->MaxLevel;
    for (int k = useBeforeStar + 1; k <= useAfterStar; ++k) {
        const int slot = k - 1;
        // A level without a star item is left out and takes no time, so the remaining stars follow
        // without a gap.
        if (slot < 0 || slot >= slots) continue;
        _timeline.push_back({t, [this, slot] {
                                 setGroupsY(0);
                                 popSlot(slot);
                             }});
        t += 0.2f;
        // Falls at the same time as the next star's pop. Equal times run in the order pushed, so
        // the effect settles on this star before the next one lights.
        _timeline.push_back({t, [this, slot, k, maxLevel] {
                                 moveFxToSlot(slot);
                                 if (k == maxLevel) playMaxLevel();
                             }});
    }
    _timeline.push_back({t, [this] { showFx(true); }});
    t += 0.9f;
    _timeline.push_back({t, [this] { svc().FlyLevelFrame(m_txtLevelUpDelta ? &m_txtLevelUpDelta->transform() : nullptr); }});
    t += 0.5f;
    // Hides the effect before the numbers move; the single-level show leaves it on.
    _timeline.push_back({t, [this] {
                             showFx(false);
                             startSlide();
                         }});
    t += 0.8f;
    _timeline.push_back({t, [this] { fadeInTapToClose(); }});
}

void TenantLevelUpPage::update() {
    const float dt = engine::time().deltaTime;
    if (!_timeline.empty()) {
        // Counts only while steps are waiting and is reset by each show. After a long frame
        // several steps may be due and run together in order; the small tolerance keeps float
        // rounding from delaying a step by a frame.
        _elapsed += dt;
        // Steps are in time order; one may start the next show, so the list is taken first.
        std::size_t done = 0;
        while (done < _timeline.size() && _timeline[done].at <= _elapsed + 1e-4f) ++done;
        // Running from a copy also keeps each step's closure alive if it clears or refills
        // _timeline.
        std::vector<Step> due(_timeline.begin(), _timeline.begin() + static_cast<std::ptrdiff_t>(done));
        _timeline.erase(_timeline.begin(), _timeline.begin() + static_cast<std::ptrdiff_t>(done));
        for (auto &step : due) step.run();
    }
    if (_slide) {
        *_slide += dt;
        // Clamped to 1, so a long frame lands exactly on SlideTo instead of running past it.
        const float k = std::min(*_slide / SlideSeconds, 1.0f);
        const float a = SlideTo * engine::evaluate(engine::kDefaultEase, k);
        if (auto *r = RectNumGroup.get()) r->anchoredPosition = {0, a};
        // The buff text moves only when old and new values differ; with equal or missing entries
        // the old text stays in view while the rent slides.
        if (_oldLevelBuffValueInfo && _newLevelBuffValueInfo &&
            _oldLevelBuffValueInfo->Value != _newLevelBuffValueInfo->Value)
            if (auto *r = m_rectBuffGroup.get()) r->anchoredPosition = {0, a};
        if (k >= 1) _slide.reset();
    }
    if (_fade) {
        *_fade += dt;
        // The fade lasts one second, so the elapsed time serves directly as progress: 0.5 seconds
        // gives half alpha with this ease.
        const float k = std::min(*_fade, 1.0f);
        setAlpha(tap_to_close_txt.get(), engine::evaluate(engine::Ease::InOutQuad, k));
        if (k >= 1) _fade.reset();
    }
}

// Reads the level afresh instead of adding the gain, so the text ends on the true value however
// often the event arrives.
void TenantLevelUpPage::OnPlayerLevelEffectFlyDone() { setText(_textSimFrame.get(), std::to_string(globalLevel())); }

// ---- Close --------------------------------------------------------------------------------------------------

void TenantLevelUpPage::OnClickClose() {
    if (!CanClose() || !_tenantModel) return;
    svc().PlaySound("sfx_ui_common_click");
    if (_tenantModel->CurrentLevel() == 1) svc().PlaySound("sfx_env_devzone_dialog_pop");
    // Taken before any page is closed, so the calls below do not depend on this page's fields
    // afterwards.
    ITenantZone *zone = _devZoneModel;
    TenantModel *tenant = _tenantModel;
    // Opened from another page: at the maximum level the operate page is closed as well, otherwise
    // it is refilled with the tenant's new state so levelling can go on.
    if (_fromPage != OpenTenantLevelUpFromPage::Default) {
        svc().ClosePage(UIPageId::TenantLevelUpPage, true);
        if (tenant->IsMaxLevel()) svc().ClosePage(UIPageId::TenantExpOperatePage, true);
        else if (_tenantExpOperatePage) _tenantExpOperatePage->SetData(zone, tenant);
        return;
    }
    // Opened by itself: below the maximum level the page just closes, while reaching the maximum
    // swaps it for TenantNewPage.
    if (!tenant->IsMaxLevel()) {
        svc().ClosePage(UIPageId::TenantLevelUpPage, true);
        return;
    }
    // The cast gives null when no page of that type was opened, and then nothing is filled.
    if (auto *page = dynamic_cast<TenantNewPage *>(svc().CloseAndOpenPage(UIPageId::TenantLevelUpPage, UIPageId::TenantNewPage)))
        page->SetData(zone, tenant);
}

void TenantLevelUpPage::describe(engine::data::Describe<TenantLevelUpPage> &d) {
    using P = TenantLevelUpPage;
    // The quoted names are the keys the template's data is matched by, so they stay fixed even
    // where the member is named differently, as with TenantStarUnitRef.
    d.base<UIPage>()
        .field("btnCloseBg", &P::btnCloseBg)
        .field("TalentName", &P::TalentName)
        .field("OldTextRent", &P::OldTextRent)
        .field("NewTextRent", &P::NewTextRent)
        .field("TotalFrame", &P::TotalFrame)
        .field("tap_to_close_txt", &P::tap_to_close_txt)
        .field("_textSimFrame", &P::_textSimFrame)
        .field("Icon", &P::Icon)
        .field("QualityIcon", &P::QualityIcon)
        .field("TenantStarUnit", &P::TenantStarUnitRef)
        .field("SimpleAnimation", &P::SimpleAnimation)
        .field("MaxLevelEffect", &P::MaxLevelEffect)
        .field("RectNumGroup", &P::RectNumGroup);
}

} // namespace AppLogic
