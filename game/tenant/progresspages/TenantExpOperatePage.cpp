/*
 * Previews and spends experience cards on one tenant. SetData snapshots the tenant's star,
 * experience and rent into _processData; a new card count runs CalAfterUse on it, and the Refresh
 * methods then draw bars, texts and stars from the result. Slider and arrows meet in
 * ApplyExpCardChange, while currency events redraw through RefreshAllPanel. The two use buttons
 * spend through the tenant manager and hand a copy of the preview to the level-up page. Until
 * SetData has been given a tenant there is no preview, and the refreshes return at once.
 */
#include "game/tenant/progresspages/TenantExpOperatePage.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/progresspages/ProgressPageHelpers.h"
#include "engine/data/Describe.h"
#include "engine/ui/UiEffects.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
constexpr const char *kMaxTips = "Exp_Card_Tips_Max";
constexpr std::int32_t kShopCategoryExpCards = 5;

void setFill(engine::Image *img, float v) {
    if (img) img->setFillAmount(v);
}
// Expects a value already on the 0 to 100 scale: a bar fraction of 0.25 is multiplied by the
// caller and comes out as "25.00%".
std::string percent2(float a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(a));
    return buf;
}
std::string percentWithGain(float a, float b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.2f%%(+%.2f)%%", static_cast<double>(a), static_cast<double>(b));
    return buf;
}
// Owner and key together name the listener. A button that was not found is skipped.
void wire(engine::Button *b, const void *owner, const char *key, std::function<void()> f) {
    if (b) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(f)});
}
// Plays a star's pop-in and sweeps its shine again.
void popStar(TenantStarUnit *unit, int slot) {
    // The slot counts from zero. The signed checks come first, so the casts to size_t below never
    // see a negative number.
    if (!unit || slot < 0 || slot >= static_cast<int>(unit->talentStarUnitList.size())) return;
    auto *star = unit->talentStarUnitList[static_cast<std::size_t>(slot)].get();
    if (!star) return;
    if (auto *anim = star->anime.get()) anim->ForwardPlay(TenantStarItem::ShowClip);
    if (auto *shiny = star->shiny.get())
        if (auto *shine = shiny->getComponent<engine::Shine>()) shine->play();
}
} // namespace

// The paths are relative to the page and have to match its template. The lookups come before the
// wiring because wire() skips an empty ref: a button wired earlier would stay dead. The slider and
// the star unit are not looked up here; they arrive through describe().
void TenantExpOperatePage::OnCreate() {
    UIPage::OnCreate();
    FindWidget(*this, m_btnClose, "Main/m_btnClose");
    FindWidget(*this, m_slicedExpProcessBeforeUse, "Main/Bar/m_slicedExpProcessBeforeUse");
    FindWidget(*this, m_slicedExpProcessAfterUse, "Main/Bar/m_slicedExpProcessAfterUse");
    FindWidget(*this, m_txtExpProcess, "Main/Bar/m_txtExpProcess");
    FindWidget(*this, m_rectHaveTenantExpCard, "Main/m_rectHaveTenantExpCard");
    FindWidget(*this, m_txtCurrentNumText, "Main/m_rectHaveTenantExpCard/processSlider/Handle/m_txtCurrentNumText");
    FindWidget(*this, m_rectBtnArrowRoot, "Main/m_rectHaveTenantExpCard/m_rectBtnArrowRoot");
    FindWidget(*this, m_btnLeftArrow, "Main/m_rectHaveTenantExpCard/m_rectBtnArrowRoot/m_btnLeftArrow");
    FindWidget(*this, m_btnLeftArrowGrey, "Main/m_rectHaveTenantExpCard/m_rectBtnArrowRoot/m_btnLeftArrowGrey");
    FindWidget(*this, m_btnRightArow, "Main/m_rectHaveTenantExpCard/m_rectBtnArrowRoot/m_btnRightArow");
    FindWidget(*this, m_btnRightArowGrey, "Main/m_rectHaveTenantExpCard/m_rectBtnArrowRoot/m_btnRightArowGrey");
    FindWidget(*this, m_btnUseTenantExpCard, "Main/m_rectHaveTenantExpCard/m_btnUseTenantExpCard");
    FindWidget(*this, m_rectCanOneLevelUpTips, "Main/m_rectHaveTenantExpCard/m_btnUseTenantExpCard/m_rectCanOneLevelUpTips");
    FindWidget(*this, m_txtTenantExpCardNum, "Main/m_rectHaveTenantExpCard/m_txtTenantExpCardNum");
    FindWidget(*this, m_btnOneLevelUP, "Main/m_rectHaveTenantExpCard/m_btnOneLevelUP");
    FindWidget(*this, m_txtOneLevelUpNeedExpCardNum,
               "Main/m_rectHaveTenantExpCard/m_btnOneLevelUP/m_txtOneLevelUpNeedExpCardNum");
    FindWidget(*this, m_rectNotHaveTenantExpCard, "Main/m_rectNotHaveTenantExpCard");
    FindWidget(*this, m_rectAdJumpRoot, "Main/m_rectNotHaveTenantExpCard/m_rectAdJumpRoot");
    FindWidget(*this, m_btnAdJump, "Main/m_rectNotHaveTenantExpCard/m_rectAdJumpRoot/m_btnAdJump");
    FindWidget(*this, m_rectShopJumpRoot, "Main/m_rectNotHaveTenantExpCard/m_rectShopJumpRoot");
    FindWidget(*this, m_btnShopJump, "Main/m_rectNotHaveTenantExpCard/m_rectShopJumpRoot/m_btnShopJump");
    FindWidget(*this, m_rectPassJumpRoot, "Main/m_rectNotHaveTenantExpCard/m_rectPassJumpRoot");
    FindWidget(*this, m_btnPassJump, "Main/m_rectNotHaveTenantExpCard/m_rectPassJumpRoot/m_btnPassJump");

    wire(m_btnClose.get(), this, "exp.close", [this] { OnClickClose(); });
    wire(m_btnLeftArrow.get(), this, "exp.left", [this] { OnClickLeftArrow(); });
    wire(m_btnRightArow.get(), this, "exp.right", [this] { OnClickRightArrow(); });
    wire(m_btnUseTenantExpCard.get(), this, "exp.use", [this] { OnClickUseTenantExpCard(); });
    wire(m_btnOneLevelUP.get(), this, "exp.oneLevel", [this] { OnClickOneLevelUp(); });
    wire(m_btnAdJump.get(), this, "exp.ad", [this] { OnClickAdJump(); });
    wire(m_btnShopJump.get(), this, "exp.shop", [this] { OnClickShopJump(); });
    wire(m_btnPassJump.get(), this, "exp.pass", [this] { OnClickPassJump(); });
    if (auto *s = processSlider.get())
        s->onValueChanged.addListener({engine::DelegateKey{this, "exp.slider"}, [this](float v) { OnSliderValueChanged(v); }});
}

void TenantExpOperatePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _currentExpCardUseNum = 1;
}

// Shows the card help page on top of this one as long as the manager's flag says it has not been
// shown, then tells the manager.
void TenantExpOperatePage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    auto *tm = svc().Tenants();
    if (!tm || tm->IsExpCardHelpPageShowAlready) return;
    svc().OpenPage(UIPageId::ExpCardHelpPage, true);
    tm->ShowExpCardHelpPage();
}

void TenantExpOperatePage::onEnable() {
    UIPage::onEnable();
    // The listener holds a bare this, so the subscription lasts only while the page is enabled;
    // onDisable disposes of the token. Without the event, a wallet changed elsewhere would leave
    // card counts and layout stale.
    _currencyChangedEventToken =
        EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &) { RefreshAllPanel(); });
}

void TenantExpOperatePage::onDisable() {
    _currencyChangedEventToken.Dispose();
    UIPage::onDisable();
}

// Asks the wallet anew on each call, so callers see the balance after a spend. Without a manager
// the answer is 0, which leads to the layout without cards.
std::int64_t TenantExpOperatePage::cardsHeld() const {
    auto *tm = svc().Tenants();
    return tm ? tm->Account().GetCurrency(GameCurrencyType::TenantExpCard) : 0;
}

// Turns cards into seconds of income and asks for that span once. With 30 minutes to a card, 3
// cards ask for 3 * 30 * 60 = 5400 seconds. Without a tenant or tables the result covers no time.
std::int64_t TenantExpOperatePage::expOfCards(std::int64_t n) const {
    if (!_tenantModel) return 0;
    const std::int64_t minutes = _tenantModel->Manager().HasTables() ? _tenantModel->Manager().Tables().TenantExpCadCashMins : 0;
    return _tenantModel->GetCurrentExpAddValue(n * minutes * 60);
}

void TenantExpOperatePage::SetData(ITenantZone *refDevZoneModel, TenantModel *tenantModel) {
    _refDevZoneModel = refDevZoneModel;
    _tenantModel = tenantModel;
    // Cleared before the null check, so a missing tenant leaves no preview of the previous one.
    // From here on _processData holds a value only while _tenantModel is set, which
    // RefreshAllPanel relies on when it reads MaxLevel.
    _processData.reset();
    if (!tenantModel) {
        engine::logError("TenantExpOperatePage.SetData: no tenant");
        return;
    }
    _processData.emplace(tenantModel);
    // The starting star, experience and rent have to be in place before CalAfterUse runs below.
    _processData->UseBeforeStar = tenantModel->CurrentLevel();
    _processData->UseBeforeExp = tenantModel->CurrentExp();
    _processData->tenantRent = tenantModel->TenantRent();
    _lastSliderValue = 1;
    // Starts at one card, or at 0 when none is held: 5 held gives 1, 0 held gives 0.
    _currentExpCardUseNum = std::min<std::int64_t>(cardsHeld(), 1);
    _processData->CalAfterUse(expOfCards(_currentExpCardUseNum));
    RefreshAllPanel();
}

// Picks one of two layouts by the wallet: the picker with slider and buttons, or the jumps to the
// offers.
void TenantExpOperatePage::RefreshAllPanel() {
    if (!_processData) return;
    const std::int64_t cards = cardsHeld();
    show(m_rectHaveTenantExpCard.get(), cards > 0);
    show(m_rectNotHaveTenantExpCard.get(), cards <= 0);
    if (cards <= 0) {
        // Runs first on purpose: it also writes the text with the gain and the after-use bar,
        // which the lines below replace with the plain percentage and an empty bar.
        RefreshProcessData();
        show(m_rectAdJumpRoot.get(), svc().IsExtraExpOfferWaiting());
        show(m_rectPassJumpRoot.get(), svc().IsBattlePassActive());
        const float before = _processData->GetUseBeforeExpPercent();
        setText(m_txtExpProcess.get(), percent2(before * 100));
        setFill(m_slicedExpProcessBeforeUse.get(), before);
        setFill(m_slicedExpProcessAfterUse.get(), 0);
        if (auto *stars = TenantStarUnitRef.get()) stars->SetData(_tenantModel->MaxLevel, _processData->UseAfterStar);
        return;
    }
    // The slider gets its range before the next call places the handle in it.
    refreshSliderPanel();
    RefreshHaveExpCardPanel();
}

// The range starts at 0 although the smallest usable count is 1; OnSliderValueChanged lifts
// anything lower back to 1.
void TenantExpOperatePage::refreshSliderPanel() {
    auto *s = processSlider.get();
    if (!s) return;
    s->minValue = 0;
    s->maxValue = static_cast<float>(cardsHeld());
    s->wholeNumbers = true;
}

void TenantExpOperatePage::RefreshHaveExpCardPanel() {
    if (!_processData) return;
    const std::int64_t cards = cardsHeld();
    setText(m_txtCurrentNumText.get(), std::to_string(_currentExpCardUseNum));
    setText(m_txtTenantExpCardNum.get(), std::to_string(cards));
    // Set without notifying, or drawing the panel would come back through OnSliderValueChanged as
    // if the player had moved the handle.
    if (auto *s = processSlider.get()) s->setValueWithoutNotify(static_cast<float>(_currentExpCardUseNum));
    RefreshProcessData();
    RefreshOneLevelUpPanel();
    // An arrow greys out when its next step would change nothing. With 4 cards held and 6 needed
    // for the top level, the right one is grey from 4 on, the left one at 1.
    show(m_btnLeftArrowGrey.get(), _currentExpCardUseNum < 2);
    show(m_btnRightArowGrey.get(),
         _currentExpCardUseNum >= _processData->NeedExpCardNumToMaxLevel || _currentExpCardUseNum >= cards);
    show(m_rectCanOneLevelUpTips.get(), _currentExpCardUseNum >= _processData->GetOneLevelUpNeedExpCardNum());
}

void TenantExpOperatePage::RefreshProcessData() {
    if (!_processData || !_tenantModel) return;
    const auto &p = *_processData;
    setText(m_txtExpProcess.get(), percentWithGain(p.GetUseBeforeExpPercent() * 100, p.GetExpPerfectDelta() * 100));
    // The before-use bar shows only while the preview stays within the current star. Once a star
    // is gained, the after-use bar alone shows the progress inside the new one.
    setFill(m_slicedExpProcessBeforeUse.get(), p.UseAfterStar == p.UseBeforeStar ? p.GetUseBeforeExpPercent() : 0.0f);
    setFill(m_slicedExpProcessAfterUse.get(), p.GetUseAfterExpPercent());
    auto *stars = TenantStarUnitRef.get();
    if (!stars) return;
    stars->SetData(_tenantModel->MaxLevel, p.UseAfterStar);
    stars->ResetState();
    // Pops just the stars gained: going from star 2 to star 4 plays slots 2 and 3, the third and
    // fourth star.
    for (int i = p.UseBeforeStar; i < p.UseAfterStar; ++i) popStar(stars, i);
}

void TenantExpOperatePage::RefreshOneLevelUpPanel() {
    if (!_processData) return;
    const std::int64_t need = _processData->GetOneLevelUpNeedExpCardNum();
    std::string s = std::to_string(need);
    // A count the wallet cannot cover is wrapped in a red colour tag: needing 5 with 3 held shows
    // a red 5.
    if (cardsHeld() < need) s = "<color=#FF5555>" + s + "</color>";
    setText(m_txtOneLevelUpNeedExpCardNum.get(), s);
}

void TenantExpOperatePage::showMaxToast() { svc().AddHintToast(kMaxTips, ToastIdOf(kMaxTips)); }

// Takes a requested count and settles it between 1 and what the tenant and the wallet allow. The
// preview is computed before the panel is drawn, since the panel reads it.
void TenantExpOperatePage::ApplyExpCardChange(std::int64_t newValue) {
    if (!_tenantModel || !_processData) return;
    if (newValue >= 1 && newValue > _processData->NeedExpCardNumToMaxLevel) {
        // Beyond the cap the count is not taken over. The slider moves to the cap with its
        // notification on, so a resulting change event brings the allowed count back through
        // OnSliderValueChanged.
        if (auto *s = processSlider.get()) s->setValue(static_cast<float>(_processData->NeedExpCardNumToMaxLevel));
        showMaxToast();
        return;
    }
    const std::int64_t cards = cardsHeld();
    if (cards <= 0) return;
    // At least one card is held here, so the result is never below 1: asking for 9 with 4 held
    // gives 4, asking for 0 gives 1.
    _currentExpCardUseNum = newValue < 1 ? 1 : std::min(newValue, cards);
    _processData->CalAfterUse(expOfCards(_currentExpCardUseNum));
    RefreshHaveExpCardPanel();
}

// Clamps the handle to the range from 1 to the cap and passes on whole steps. The corrections are
// made without notifying, so they do not call this handler again.
void TenantExpOperatePage::OnSliderValueChanged(float v) {
    if (!_processData) return;
    auto *s = processSlider.get();
    const auto cap = static_cast<float>(_processData->NeedExpCardNumToMaxLevel);
    if (v > cap) {
        if (s) s->setValueWithoutNotify(cap);
        v = cap;
    } else if (v < 1) {
        if (s) s->setValueWithoutNotify(1);
        v = 1;
    }
    // Halves go to the even neighbour, as the slider's own whole-number rounding does.
    const float rounded = std::nearbyint(v);
    // Skips events that stay on the same whole count: 2.6 and 3.2 both round to 3, so the second
    // one recomputes nothing.
    if (rounded != std::nearbyint(_lastSliderValue)) {
        ApplyExpCardChange(static_cast<std::int64_t>(rounded));
        _lastSliderValue = rounded;
    }
}

// Also runs for the device's back button, through OnMobileNativeBackEvent.
void TenantExpOperatePage::OnClickClose() {
    svc().PlaySound("sfx_ui_common_click");
    _currentExpCardUseNum = 1;
    svc().ClosePage(UIPageId::TenantExpOperatePage, true);
}

void TenantExpOperatePage::OnClickLeftArrow() {
    _currentExpCardUseNum -= 1;
    // At a count of 1 the step gives 0, and the lower bound passes 1 on again.
    ApplyExpCardChange(std::max<std::int64_t>(_currentExpCardUseNum, 1));
}

void TenantExpOperatePage::OnClickRightArrow() {
    if (!_processData) return;
    // Only the cap for the top level is tested here; ApplyExpCardChange applies the wallet's
    // limit. With 4 held and a cap of 6, a press at 4 asks for 5 and ends at 4 without a toast.
    if (_processData->NeedExpCardNumToMaxLevel >= _currentExpCardUseNum + 1) {
        _currentExpCardUseNum += 1;
        ApplyExpCardChange(_currentExpCardUseNum);
    } else {
        showMaxToast();
    }
}

void TenantExpOperatePage::OnClickUseTenantExpCard() {
    if (!_processData || !_tenantModel || _currentExpCardUseNum <= 0) return;
    // A card worth nothing (a tenant earning no experience) is not spent.
    if (expOfCards(1) <= 0) return;
    // Copied before the spend, so the before and after values of this use stay fixed for the check
    // below and for the level-up page.
    const TenantExpOperateProcessData copy = _processData->Copy();
    _tenantModel->Manager().AddTenantExpByCard(_tenantModel, _currentExpCardUseNum);
    // No star gained: the page stays open and SetData takes a new snapshot from the tenant's
    // present state, with the count back at its start.
    if (copy.UseBeforeStar >= copy.UseAfterStar) {
        SetData(_refDevZoneModel, _tenantModel);
        return;
    }
    svc().PlaySound("sfx_ui_use_tenant_card");
    if (auto *page = dynamic_cast<TenantLevelUpPage *>(svc().OpenPage(UIPageId::TenantLevelUpPage, true)))
        page->SetData(_refDevZoneModel, this, copy, OpenTenantLevelUpFromPage::TenantExpOperatePage);
}

void TenantExpOperatePage::OnClickOneLevelUp() {
    svc().PlaySound("sfx_ui_common_click");
    if (!_processData || !_tenantModel) return;
    // The price of one level does not depend on the count picked with the slider. When the wallet
    // is short, the quick page opens and no card is spent.
    const std::int64_t need = _processData->GetOneLevelUpNeedExpCardNum();
    if (cardsHeld() < need) {
        svc().OpenPage(UIPageId::QuickTenantExpNewPage, true);
        return;
    }
    // A card worth nothing (or a tenant at its top level) needs no cards and buys nothing.
    if (need <= 0) return;
    // Replaces the preview of the picked count by that of one level: with 1 picked and 4 needed,
    // the copy below describes 4 cards. The copy has to come after this call and before the spend.
    _processData->CalAfterUse(expOfCards(need));
    auto *opened = svc().OpenPage(UIPageId::TenantLevelUpPage, false);
    const TenantExpOperateProcessData copy = _processData->Copy();
    _tenantModel->Manager().AddTenantExpByCard(_tenantModel, _processData->GetOneLevelUpNeedExpCardNum());
    if (auto *page = dynamic_cast<TenantLevelUpPage *>(opened))
        page->SetData(_refDevZoneModel, this, copy, OpenTenantLevelUpFromPage::TenantExpOperatePage);
    svc().PlaySound("sfx_ui_use_tenant_card");
}

void TenantExpOperatePage::OnClickAdJump() {
    // Goes back to the main page before opening the offer; the shop and pass jumps keep the same
    // order.
    svc().BackToMainPage();
    svc().OpenPage(UIPageId::AdditionalFeaturePopPage_ExtraExp, true);
}

void TenantExpOperatePage::OnClickShopJump() {
    svc().BackToMainPage();
    // Scrolls only when a shop page was in fact opened.
    if (auto *shop = svc().OpenPage(UIPageId::ShopPage, true)) svc().ScrollShopToCategory(*shop, kShopCategoryExpCards);
}

void TenantExpOperatePage::OnClickPassJump() {
    svc().BackToMainPage();
    svc().OpenPage(UIPageId::BattlePassPage, true);
}

// Binds the two widgets the template supplies itself; the other refs are filled by path in
// OnCreate. The strings are the template's names and have to stay in step with it.
void TenantExpOperatePage::describe(engine::data::Describe<TenantExpOperatePage> &d) {
    d.base<UIPage>()
        .field("processSlider", &TenantExpOperatePage::processSlider)
        .field("TenantStarUnit", &TenantExpOperatePage::TenantStarUnitRef);
}

} // namespace AppLogic
