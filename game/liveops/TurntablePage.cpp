/*
 * Drives a prize-wheel page, the panel that lists its odds and the button that opens it. Prizes,
 * spin counts, tickets and outcomes come from TurntableManager; the code here turns them into
 * sprites, texts and tweens. BuildWheel lays out the slots and stores one angle per slot, so it
 * has to run before a spin can aim at a prize. A spin then passes from request or OnGetADReward
 * through spin and landed to claimEffect, with _spun and _grant carrying the outcome between the
 * steps. While it runs, isTurntableRotating blocks further spins, the tip panel and closing.
 */
#include "game/liveops/TurntablePage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/platform/AnalyticsManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/TurntableViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/RedDotSystem.h"

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;

namespace hh = cfg::Hearthold;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

namespace {

// Icon that landed() uses for a dynamic cash prize. The wheel slots and odds rows take their cash
// icon from the currencySprites table instead.
constexpr const char *kCashSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益2.png";

// An unassigned text reference is skipped silently, so callers can set optional labels without
// checking them first.
void setText(engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *x = t.get())
        x->text = s;
}
// The formatter may yield no value; the label then becomes empty.
std::string number(double n) { return FormatUtility::FormatNumber(n, true, false).value_or(""); }
engine::Sprite *findSprite(const std::string &address) {
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
// The manager may be absent, so callers test the pointer or fall back to a neutral value such as
// 0.
TurntableManager *wheel() { return TurntableManager::Instance(); }
// Without an account manager this answers false, so the page behaves as for a player who still
// gets ads and the display pack.
bool noAds() {
    auto *account = AccountManager::Instance();
    return account && account->IsNoAds();
}
// Stars of a box: the children of the image's first child, as many shown as the box has.
void showStars(engine::Image &box, const hh::GameItemLuckDrop &drop) {
    // The stars hang under the first child, so an image without children has none to switch and
    // child(0) must not be asked for.
    if (box.transform().childCount() == 0)
        return;
    engine::Transform *stars = box.transform().child(0);
    // The enum value counts from zero: a LuckDropType of 2 gives shown = 3, so children 0, 1 and 2
    // are switched on and the rest off. Setting both states matters because a view may have shown
    // another box before.
    const int shown = static_cast<int>(drop.LuckDropType) + 1;
    for (int i = 0; i < stars->childCount(); ++i)
        stars->child(i)->gameObject().setActive(i < shown);
}

} // namespace

// ---- slot view ----

engine::Sprite *TurntableWheelReward::GetSprite(hh::GameCurrencyType type, bool isLarge) const {
    // The first pair with a matching type wins. A type missing from the table is logged and gives
    // null, so callers end up with an image without a sprite rather than a failure.
    for (const auto &pair : currencySprites)
        if (pair.Type == type)
            return isLarge ? pair.IconLarge.get() : pair.Icon.get();
    engine::logWarning(engine::textfmt::format("未找到货币类型 {0} 对应的图标！",
                                               {std::string(hh::EnumName(type) ? hh::EnumName(type) : "?")}).text);
    return nullptr;
}

// Fills one slot view. Everything optional is switched off first, then one branch switches on what
// its prize kind needs; a currency reward takes precedence over an item reward. A slot without a
// reward keeps only its background state and a hidden icon.
void TurntableWheelReward::SetData(const hh::TurntableItemInfo &slot) {
    show(_objSpecialBG, slot.IsBig);
    // All slots share the same anchored position. What spreads them around the wheel is the
    // rotation that BuildWheel gives each copy.
    if (auto *rt = gameObject().rectTransform())
        rt->anchoredPosition = {0, 0};
    // Only the dynamic cash branch writes this label, so it is cleared here for the other prize
    // kinds.
    setText(_textDynMin, "");
    show(_imgIcon, false);
    show(_imgLuckyDrop, false);
    if (!slot.Reward)
        return;
    if (const auto &c = slot.Reward->GameCurrencyReward) {
        show(_imgIcon, true);
        if (auto *i = _imgIcon.get())
            i->sprite = GetSprite(c->Type, slot.IsBig);
        // Cash goes through the money format, while other currencies are shown as plain formatted
        // numbers.
        setText(_textRewardValue, c->Type == hh::GameCurrencyType::Cash ? FormatUtility::FormatMoney(static_cast<std::int64_t>(c->Num))
                                                                      : number(static_cast<double>(c->Num)));
    } else if (const auto *drop = dynamic_cast<const hh::GameItemLuckDrop *>(slot.Reward->GameItemReward.get())) {
        show(_imgLuckyDrop, true);
        if (auto *i = _imgLuckyDrop.get()) {
            i->sprite = findSprite(kLuckDropSprite);
            showStars(*i, *drop);
        }
        setText(_textRewardValue, number(drop->Count));
    } else if (const auto *cash = dynamic_cast<const hh::GameItemDynamicCash *>(slot.Reward->GameItemReward.get())) {
        show(_imgIcon, true);
        if (auto *i = _imgIcon.get())
            i->sprite = GetSprite(hh::GameCurrencyType::Cash, slot.IsBig);
        // This prize is configured in minutes, not as a sum. The manager converts the minutes to
        // an amount when the slot is filled, so the figure stays as it was until SetData runs
        // again; without a manager it reads as 0.
        setText(_textRewardValue, FormatUtility::FormatMoney(wheel() ? wheel()->DynamicCash(cash->RewardMinutes) : 0));
        setText(_textDynMin, engine::textfmt::format("{0}", {static_cast<double>(cash->RewardMinutes)}).text + " " +
                                 Nerith::Framework::UiUtility::GetText("Money_Time_Minute"));
    } else if (const auto *pet = dynamic_cast<const hh::GameItemPet *>(slot.Reward->GameItemReward.get())) {
        const auto face = LiveOpsPageServices::Current().PetFace(pet->PetId);
        // The icon stays hidden unless the pet lookup returns a face that has a head sprite.
        show(_imgIcon, face && face->HeadSprite);
        if (auto *i = _imgIcon.get(); i && face)
            i->sprite = face->HeadSprite;
        setText(_textRewardValue, "1");
    }
}

// Registers members under text names, after those of the base class. The names are separate
// strings, so renaming a member in code does not change the name it is registered under.
void TurntableWheelReward::describe(engine::data::Describe<TurntableWheelReward> &d) {
    using T = TurntableWheelReward;
    d.base<engine::Behaviour>()
        .field("currencySprites", &T::currencySprites)
        .field("_objSpecialBG", &T::_objSpecialBG)
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgLuckyDrop", &T::_imgLuckyDrop)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textDynMin", &T::_textDynMin);
}

// ---- odds panel ----

namespace {
// Looks up the localized name of a currency. A type that is not listed yields the literal text
// "Null" instead of a lookup with a null key.
std::string currencyName(hh::GameCurrencyType t) {
    using T = hh::GameCurrencyType;
    const char *key = t == T::Cash            ? "Info_Popup_Cash"
                      : t == T::Diamond       ? "Info_Popup_Gem"
                      : t == T::Contract      ? "Info_Popup_Contract"
                      : t == T::Tin           ? "Info_Popup_Tin"
                      : t == T::MedicalKit    ? "Info_Popup_MedicalKit"
                      : t == T::NormalPetCoin ? "Info_Popup_NormalPetCoin"
                      : t == T::AdvancePetCoin ? "Info_Popup_AdvancePetCoin"
                      : t == T::TenantExpCard ? "Info_Popup_ExpCard"
                                              : nullptr;
    return key ? Nerith::Framework::UiUtility::GetText(key) : std::string("Null");
}
} // namespace

// Fills one row of the odds panel. totalWeight must be the sum over all slots, because the chance
// is this slot's share of it: a weight of 5 out of 200 gives 5 / 200 * 100, shown as 2.5%. A total
// of zero gives 0% instead of a division by zero.
void TurntableRewardInfoCell::SetData(const hh::TurntableItemInfo &slot, float totalWeight) {
    show(_imgIcon, false);
    show(_imgLuckyDrop, false);
    const float chance = totalWeight > 0 ? static_cast<float>(slot.Probability) / totalWeight * 100.f : 0.f;
    setText(_textProbability, engine::textfmt::format("{0:0.###}%", {static_cast<double>(chance)}).text);
    if (!slot.Reward)
        return;
    // The row has no sprite table of its own and borrows the one on a wheel slot view. If that
    // reference is unset the icon gets a null sprite.
    auto *sprites = _turntableWheelReward.get();
    if (const auto &c = slot.Reward->GameCurrencyReward) {
        show(_imgIcon, true);
        if (auto *i = _imgIcon.get())
            i->sprite = sprites ? sprites->GetSprite(c->Type, false) : nullptr;
        setText(_textRewardValue, currencyName(c->Type) + "*" +
                                      (c->Type == hh::GameCurrencyType::Cash ? FormatUtility::FormatMoney(static_cast<std::int64_t>(c->Num))
                                                                             : number(static_cast<double>(c->Num))));
    } else if (const auto *drop = dynamic_cast<const hh::GameItemLuckDrop *>(slot.Reward->GameItemReward.get())) {
        show(_imgLuckyDrop, true);
        if (auto *i = _imgLuckyDrop.get()) {
            i->sprite = findSprite(TurntableWheelReward::kLuckDropSprite);
            showStars(*i, *drop);
        }
        // The localization key counts stars from one while the enum counts from zero, so a
        // LuckDropType of 0 reads the key ending in "1Stars".
        setText(_textRewardValue, Nerith::Framework::UiUtility::GetText(
                                      "Pet_LukcyDrop_" + std::to_string(static_cast<int>(drop->LuckDropType) + 1) + "Stars") +
                                      "*" + std::to_string(drop->Count));
    } else if (const auto *cash = dynamic_cast<const hh::GameItemDynamicCash *>(slot.Reward->GameItemReward.get())) {
        show(_imgIcon, true);
        if (auto *i = _imgIcon.get())
            i->sprite = sprites ? sprites->GetSprite(hh::GameCurrencyType::Cash, false) : nullptr;
        setText(_textRewardValue, currencyName(hh::GameCurrencyType::Cash) + "*" +
                                      FormatUtility::FormatMoney(wheel() ? wheel()->DynamicCash(cash->RewardMinutes) : 0));
    }
}

void TurntableRewardInfoCell::describe(engine::data::Describe<TurntableRewardInfoCell> &d) {
    using T = TurntableRewardInfoCell;
    d.base<engine::Behaviour>()
        .field("_turntableWheelReward", &T::_turntableWheelReward)
        .field("_imgIcon", &T::_imgIcon)
        .field("_imgLuckyDrop", &T::_imgLuckyDrop)
        .field("_textRewardValue", &T::_textRewardValue)
        .field("_textProbability", &T::_textProbability);
}

void TurntableTipPanel::awake() {
    if (auto *b = _exitBtn.get())
        b->onClick.addListener({this, &TurntableTipPanel::Hide});
    if (auto *b = _bgExitBtn.get())
        b->onClick.addListener({this, &TurntableTipPanel::Hide});
}

// Rebuilds the rows from the manager's current slots. It returns before touching the old rows if
// the root, the template or the manager is missing.
void TurntableTipPanel::SetData() {
    auto *root = _cellRoot.get();
    auto *tmpl = _cellTemplate.get();
    auto *w = wheel();
    if (!root || !tmpl || !w)
        return;
    // Objects are destroyed at once, which shifts the later siblings down; walking backwards keeps
    // the indices still to be visited valid. The template may sit under the same root and must
    // survive, since the new rows are copied from it.
    for (int i = root->childCount() - 1; i >= 0; --i)
        if (root->child(i) != &tmpl->transform())
            engine::world().destroyImmediate(&root->child(i)->gameObject());
    const auto slots = w->GetTurntableRewardData();
    // The sum needs a pass of its own, because even the first row has to know the complete total.
    float total = 0;
    for (const auto &slot : slots)
        total += static_cast<float>(slot->Probability);
    for (const auto &slot : slots) {
        auto *copy = engine::world().instantiate(tmpl->gameObject(), root);
        // A copy takes over the active state of its template, so it is switched on explicitly in
        // case the template is kept hidden.
        copy->setActive(true);
        copy->getComponent<TurntableRewardInfoCell>()->SetData(*slot, total);
    }
}

void TurntableTipPanel::describe(engine::data::Describe<TurntableTipPanel> &d) {
    using T = TurntableTipPanel;
    d.base<engine::Behaviour>()
        .field("_exitBtn", &T::_exitBtn)
        .field("_bgExitBtn", &T::_bgExitBtn)
        .field("_cellTemplate", &T::_cellTemplate)
        .field("_cellRoot", &T::_cellRoot);
}

// ---- entry button ----

void OpenTurntablePage::awake() {
    if (auto *b = _btnTurntablePage.get())
        b->onClick.addListener({this, &OpenTurntablePage::OnClick});
    // Sets the dot from the current count, so it is right before any node callback arrives.
    RefreshRedPoint();
    if (auto *dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(kRedDotPath, {this, &OpenTurntablePage::onNode});
        // Remembers that the callback really was registered, so onDestroy removes it only in that
        // case.
        listening_ = true;
    }
}

void OpenTurntablePage::onDestroy() {
    // Removal names the same path and the same object and method pair as the registration in
    // awake. The red dot system is looked up again, as it may be gone by now.
    if (listening_)
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(kRedDotPath, {this, &OpenTurntablePage::onNode});
    listening_ = false;
}

void OpenTurntablePage::onNode(Hearthold::RedDotNode &) { RefreshRedPoint(); }

void OpenTurntablePage::RefreshRedPoint() {
    auto *dots = Hearthold::RedDotSystem::Instance();
    // A missing red dot system counts as nothing to report and hides the dot.
    show(_turntablePageEntryRedPoint, dots && dots->GetRedDotCount(kRedDotPath) > 0);
}

void OpenTurntablePage::OnClick() {
    click();
    // Opening goes through the manager, just as OnBtnCloseClicked leaves through it.
    if (auto *w = wheel())
        w->EnterTurntablePage();
}

void OpenTurntablePage::describe(engine::data::Describe<OpenTurntablePage> &d) {
    d.base<engine::Behaviour>()
        .field("_btnTurntablePage", &OpenTurntablePage::_btnTurntablePage)
        .field("_turntablePageEntryRedPoint", &OpenTurntablePage::_turntablePageEntryRedPoint);
}

// ---- page ----

void TurntablePage::OnCreate() {
    UIPage::OnCreate();
    // The page itself is the grid's data source: cellCount, cellSize, cellTemplate and fillCell
    // below answer its requests.
    if (auto *g = _processRewardGrid.get())
        g->init(this);
    if (auto *b = _btnDiamond.get())
        b->onClick.addListener({this, &TurntablePage::OnBtnDiamondClicked});
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &TurntablePage::OnBtnCloseClicked});
    if (auto *b = _btnFreeUse.get())
        b->onClick.addListener({this, &TurntablePage::OnBtnFreeUseClicked});
    // The template binds the ticket spin to its ticket button.
    if (auto *b = _btnTicket.get())
        b->onClick.addListener({this, &TurntablePage::OnBtnTicketClicked});
    if (auto *b = _btnTip.get())
        b->onClick.addListener({this, &TurntablePage::OnBtnTipClicked});
    if (auto *ad = _btnAd.get())
        ad->Init(hh::AdEventId::TurntableRaffleTicket);
    // The price is written only here, not in Refresh, so a spin cost that changed later would not
    // appear on an existing page.
    if (auto *w = wheel())
        setText(_textDiamondCost, FormatUtility::FormatDiamond(w->SpinCost()));
    if (auto *i = _imgBtnDiamondIcon.get())
        i->sprite = GameCurrencyUtility::GetCurrencySprite(hh::GameCurrencyType::Diamond, GameCurrencySpriteType::Standard).get();
    if (auto *i = _imgBtnTicketIcon.get())
        i->sprite = GameCurrencyUtility::GetCurrencySprite(hh::GameCurrencyType::TurntableRaffleTicket,
                                                           GameCurrencySpriteType::Standard).get();
    if (!noAds())
        placePack();
}

void TurntablePage::placePack() {
    if (auto *slot = _packSlot.get())
        LiveOpsPageServices::Current().PlaceDisplayPack(ShopPackId, *slot);
}

void TurntablePage::playLight(const char *name) {
    if (auto *a = _animLight.get())
        a->ForwardPlay(name);
}

// Subscribes for as long as the page is enabled. The handlers capture this directly, so their
// tokens must not outlive the page.
void TurntablePage::onEnable() {
    UIPage::onEnable();
    auto &bus = Nerith::Framework::EventBus::Global();
    _tokens.push_back(bus.Subscribe<FinishOnceWheelEvent>([this](const auto &) { Refresh(); }));
    _tokens.push_back(bus.Subscribe<RaffleTicketsChangedEvent>([this](const auto &) { Refresh(); }));
    // Claiming a process reward changes the state of its cell too, so the grid is refreshed along
    // with the buttons and counters.
    _tokens.push_back(bus.Subscribe<TurntableClaimedProcessRewardEvent>([this](const auto &) {
        Refresh();
        RefreshProcessReward();
    }));
    // A new cycle may bring other slots, so the whole wheel is rebuilt; BuildWheel ends with both
    // refreshes.
    _tokens.push_back(bus.Subscribe<TurntableCycleStartEvent>([this](const auto &) { BuildWheel(); }));
    // A purchase may have removed ads, in which case the pack slot has to disappear while the page
    // is open.
    _tokens.push_back(LiveOpsPageServices::Current().OnPurchaseSuccess([this] { show(_packSlot, !noAds()); }));
}

void TurntablePage::onDisable() {
    // Releases the tokens collected in onEnable; otherwise each disable and enable would add
    // another set to the list.
    _tokens.clear();
    UIPage::onDisable();
}

// Resets what an earlier opening may have left behind, such as the rotation lock, the mask, the
// final prize icon or an open tip panel, and then builds the wheel from current data.
void TurntablePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    isTurntableRotating = false;
    show(_objMask, false);
    show(_imgFinalRewardIcon, false);
    show(_turntableTipPanel, false);
    show(_imgBtnAdAdIcon, !noAds());
    if (auto *w = wheel())
        w->CloseAllProcessRewardAnim();
    setText(_textNextDay, FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
    if (auto *w = wheel())
        show(_freeRedPoint, w->CanWatchAdGetRewardInToday() || w->IsFreeUseWheelCountEnough(1));
    show(_packSlot, !noAds());
    if (!noAds())
        placePack();
    BuildWheel();
    playLight(kLightNormal);
}

void TurntablePage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // Clears the lock and mask even if the page closed in the middle of a spin, so that neither
    // stays set on a page that is kept.
    isTurntableRotating = false;
    show(_objMask, false);
    if (auto *w = wheel())
        w->OnTurntablePageClosed(this);
}

void TurntablePage::BuildWheel() {
    auto *w = wheel();
    auto *rect = _rectWheel.get();
    auto *tmpl = _wheelRewardTemplate.get();
    if (!w || !rect || !tmpl)
        return;
    // The last spin left the wheel turned to its prize. The stored angles assume a wheel at zero,
    // so it is turned back before the slots are placed.
    rect->setLocalEulerAngles({0, 0, 0});
    const auto slots = w->GetTurntableRewardData();
    const int n = static_cast<int>(slots.size());
    // Wheel angle that brings each slot to the zero position. With 8 slots the step is 45 degrees,
    // so slot 2 gets -90. The index matches result.pos in spin(). An empty slot list skips the
    // loop and so never divides by zero.
    pos.clear();
    for (int i = 0; i < n; ++i)
        pos.push_back(-360.f / static_cast<float>(n) * static_cast<float>(i));
    // Only views created by an earlier build are destroyed, so the template and other children of
    // the wheel stay. The list is cleared before new views go in.
    for (auto &v : _wheelRewardList)
        if (auto *view = v.get())
            engine::world().destroyImmediate(&view->gameObject());
    _wheelRewardList.clear();
    for (int i = 0; i < n; ++i) {
        auto *copy = engine::world().instantiate(tmpl->gameObject(), rect);
        copy->name = "TurntableWheelReward_" + std::to_string(i + 1);
        copy->setActive(true);
        // The slot is turned the opposite way to its stored angle: slot 2 of 8 sits at +90, and
        // turning the wheel by -90 brings it to zero.
        copy->transform().setLocalEulerAngles({0, 0, -pos[static_cast<std::size_t>(i)]});
        auto *view = copy->getComponent<TurntableWheelReward>();
        view->SetData(*slots[static_cast<std::size_t>(i)]);
        _wheelRewardList.emplace_back(view);
    }
    // The grid is laid out again before RefreshProcessReward scrolls it and refills its active
    // cells.
    if (auto *g = _processRewardGrid.get())
        g->reLayout({0, 0});
    Refresh();
    RefreshProcessReward();
}

// Updates the counters and decides which way to spin is on offer. The free button and the ad
// button exclude each other. With no free spin but an ad still available, the ad button and red
// dot show and the countdown to the next day stays hidden; once the ad is used up too, the
// countdown appears and the dot goes.
void TurntablePage::Refresh() {
    auto *w = wheel();
    if (!w)
        return;
    // Outside the Running phase the remaining time is shown as zero, because the next phase change
    // is then not the end of the run.
    setText(_textRunningLeftTime, FormatUtility::FormatTimeLocalize(
                                      w->CurrentPhase == TurntablePhase::Running ? static_cast<double>(w->SecondsToNextPhase()) : 0, "0"));
    setText(_textTicketLeft, number(static_cast<double>(w->RaffleTickets())));
    const bool free = w->IsFreeUseWheelCountEnough(1);
    show(_btnFreeUse, free);
    show(_btnAd, !free);
    show(_textNextDay, !free && !w->CanWatchAdGetRewardInToday());
    show(_uiEffectAdBtn, !w->CanWatchAdGetRewardInToday());
    show(_uiEffectAdIcon, !w->CanWatchAdGetRewardInToday());
    show(_freeRedPoint, w->CanWatchAdGetRewardInToday() || free);
}

void TurntablePage::RefreshProcessReward() {
    auto *w = wheel();
    if (!w)
        return;
    setText(_textWheelCount, std::to_string(w->GetTurntableWheelCount()));
    if (auto *g = _processRewardGrid.get()) {
        // A negative index means there is no unclaimed reward to scroll to, and the grid keeps its
        // position.
        const int first = w->GetFirstUnClaimedProcessRewardIndex();
        if (first >= 0)
            g->jumpTo(first, 0.5f, engine::Ease::InOutQuad);
        // Cells already on display are refilled directly through the same fillCell the grid uses,
        // so a changed claim state shows without a new layout.
        for (auto *cell : g->activeCells())
            if (cell)
                fillCell(*g, *cell, cell->dataIndex, 0);
    }
}

// Refreshes the two countdowns about once a second. With frames of 0.4 seconds the timer reads
// 0.4, 0.8 and 1.2, and the third frame updates. Dropping the surplus 0.2 causes no drift, since
// the texts are computed from the remaining time and not from this timer. Unscaled time keeps it
// going when the game's time scale changes.
void TurntablePage::update() {
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer < 1.0f)
        return;
    _checkTimer = 0;
    if (auto *w = wheel())
        setText(_textRunningLeftTime, FormatUtility::FormatTimeLocalize(
                                          w->CurrentPhase == TurntablePhase::Running ? static_cast<double>(w->SecondsToNextPhase()) : 0, "0"));
    setText(_textNextDay, FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
}

// Common path of the diamond, free and ticket buttons. The lock is tested before the click
// feedback, so a press during a spin does nothing at all.
void TurntablePage::request(TurntableManager::SpinWay way) {
    if (isTurntableRotating)
        return;
    click();
    auto *w = wheel();
    if (!w)
        return;
    // The manager settles the outcome before anything moves, and the animation only plays it out.
    // If it reports no spin, the page stays as it is.
    const auto out = w->RequestSpin(way);
    if (out.spun)
        spin(out.result, out.grant);
}

void TurntablePage::OnBtnDiamondClicked() { request(TurntableManager::SpinWay::Diamond); }
void TurntablePage::OnBtnFreeUseClicked() { request(TurntableManager::SpinWay::Free); }
void TurntablePage::OnBtnTicketClicked() { request(TurntableManager::SpinWay::Ticket); }

void TurntablePage::OnGetADReward(const WheelResultData &result, const GameItemAddResult &grant) {
    // A spin already turning shows its own result; this one was granted all the same.
    if (!isTurntableRotating)
        spin(result, grant);
}

// Plays a result that is already settled. The result and grant are stored first, because landed()
// and claimEffect() read them later, when the tweens have ended.
void TurntablePage::spin(const WheelResultData &result, const GameItemAddResult &grant) {
    _spun = result;
    _grant = grant;
    AnalyticsManager::Onstartwheelsystem();
    playLight(kLightQuick);
    AudioManager::PlaySound(AudioClipName::sfx_ui_turntable_wheel_start);
    isTurntableRotating = true;
    show(_objMask, true);
    if (auto *w = wheel()) {
        // The callback may run after the page has been destroyed, so it holds a reference and
        // checks it instead of capturing this.
        engine::Ref<TurntablePage> self(this);
        w->FlyStar(_transExpFlyStartPos.get(), _textWheelCount.get() ? &_textWheelCount->transform() : nullptr, [self] {
            if (auto *page = self.get())
                page->RefreshProcessReward();
        });
    }
    auto *rect = _rectWheel.get();
    // Without a wheel, or with an index that has no stored angle, there is nothing to turn. Going
    // straight to landed() still presents the prize and releases the lock and mask set above.
    if (!rect || result.pos < 0 || result.pos >= static_cast<int>(pos.size())) {
        landed();
        return;
    }
    engine::Ref<TurntablePage> self(this);
    if (auto *p = _transPointer.get()) {
        // The pointer leans for the same duration as the wheel turns; landed() sets it back to
        // zero when it finishes.
        auto t = engine::tw::localRotate(*p, {0, 0, 30}, kSpinSeconds);
        if (!pointerRotateCurve.empty())
            t.ease(pointerRotateCurve);
    }
    // The target is the slot's angle plus four full turns of 360 degrees, which do not change
    // where the wheel stops. For slot 2 of 8 that is -90 - 1440 = -1530, and the slot standing at
    // +90 ends at zero.
    auto t = engine::tw::localRotate(*rect, {0, 0, pos[static_cast<std::size_t>(result.pos)] - 1440}, kSpinSeconds,
                                     engine::RotateMode::FullTurn);
    // A curve set on the page takes precedence; otherwise the wheel slows down with a cubic ease.
    if (!wheelRotateCurve.empty())
        t.ease(wheelRotateCurve);
    else
        t.ease(engine::Ease::OutCubic);
    t.onComplete([self] {
        if (auto *page = self.get())
            page->landed();
    });
}

void TurntablePage::landed() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_turntable_wheel_stop);
    const auto &slot = _spun.turntableRewardData;
    auto *icon = _imgFinalRewardIcon.get();
    engine::Ref<TurntablePage> self(this);
    // Shared ending for both ways out of landed(): directly when there is nothing to show, or
    // after the icon tween. It must run on each path, because only here does a finished spin
    // release the lock and the mask. The page is checked again since the tween may outlast it.
    const auto finish = [self] {
        auto *page = self.get();
        if (!page)
            return;
        page->claimEffect();
        show(page->_imgFinalRewardIcon, false);
        page->isTurntableRotating = false;
        show(page->_objMask, false);
        if (auto *p = page->_transPointer.get())
            p->setLocalEulerAngles({0, 0, 0});
    };
    if (!icon || !slot || !slot->Reward) {
        finish();
        return;
    }
    setText(_textFinalRewardDynCash, "");
    playLight(kLightNormal);
    if (const auto &c = slot->Reward->GameCurrencyReward) {
        // The sprite table is read from the template view, which carries the same currencySprites
        // as its copies.
        if (auto *tmpl = _wheelRewardTemplate.get())
            icon->sprite = tmpl->GetSprite(c->Type, slot->IsBig);
    } else if (dynamic_cast<const hh::GameItemLuckDrop *>(slot->Reward->GameItemReward.get())) {
        icon->sprite = findSprite(TurntableWheelReward::kLuckDropSprite);
    } else if (dynamic_cast<const hh::GameItemDynamicCash *>(slot->Reward->GameItemReward.get())) {
        icon->sprite = findSprite(kCashSprite);
    }
    icon->gameObject().setActive(true);
    // The previous prize left the icon at 1.4, so the scale is reset; otherwise the growth would
    // be visible only the first time.
    icon->transform().setLocalScale(engine::vec3{1});
    auto t = engine::tw::scale(icon->transform(), 1.4f, 0.5f);
    if (!_finalRewardAnimCurve.empty())
        t.ease(_finalRewardAnimCurve);
    t.onComplete(finish);
}

// Chooses how the prize is presented: boxes open in their own dialog, other big prizes in the
// rewards dialog, and small currency or cash prizes fly to their counter.
void TurntablePage::claimEffect() {
    auto *w = wheel();
    const auto &slot = _spun.turntableRewardData;
    if (!w || !slot || !slot->Reward)
        return;
    const auto &c = slot->Reward->GameCurrencyReward;
    const auto *cash = dynamic_cast<const hh::GameItemDynamicCash *>(slot->Reward->GameItemReward.get());
    // Tested before IsBig, so a box in a big slot also plays its opening instead of appearing in
    // the plain rewards dialog. The dialog opens only if the grant holds a non-empty list of box
    // results.
    if (dynamic_cast<const hh::GameItemLuckDrop *>(slot->Reward->GameItemReward.get())) {
        // Every box the prize opened plays its opening, one after another.
        if (const auto *boxes = std::get_if<std::vector<LuckDropProcessData>>(&_grant); boxes && !boxes->empty()) {
            RewardsDisplayData shown;
            shown.LuckDropProcessDatasResults = *boxes;
            GameMessageManager::OpenMultiRewardsDialogPage(shown, {});
        }
        return;
    }
    if (slot->IsBig) {
        RewardsDisplayData shown;
        if (c) {
            shown.RewardCurrencies.push_back(*c);
            // A big currency prize does not go through FlyCurrency below, so the change is
            // announced here with an event.
            CurrencyChangedEvent e;
            e.Type = c->Type;
            e.IsAddCurrency = true;
            Nerith::Framework::EventBus::Global().Publish(e);
        }
        if (slot->Reward->GameItemReward)
            shown.RewardItems.push_back(slot->Reward->GameItemReward);
        GameMessageManager::OpenRewardsDialogPage(shown, {});
        return;
    }
    if (c) {
        // Only these three currencies have a target on the page; for others the flight is given a
        // null destination.
        const engine::Transform *to = c->Type == hh::GameCurrencyType::TenantExpCard ? TransTenant.get()
                                      : c->Type == hh::GameCurrencyType::Diamond     ? TransDiamond.get()
                                      : c->Type == hh::GameCurrencyType::Cash        ? TransCash.get()
                                                                                     : nullptr;
        w->FlyCurrency(*c, _transWheelFlyPos.get(), to);
    } else if (cash) {
        // Dynamic cash holds minutes rather than a currency count, so a Cash entry with a count of
        // 0 is passed along.
        w->FlyCurrency(hh::GameCurrencyNum(hh::GameCurrencyType::Cash, 0), _transWheelFlyPos.get(), TransCash.get());
    }
}

void TurntablePage::OnBtnCloseClicked() {
    if (isTurntableRotating)
        return;
    click();
    // An open tip panel takes the press first, so leaving the page from there needs a second one.
    if (auto *panel = _turntableTipPanel.get(); panel && panel->gameObject().activeSelf()) {
        panel->Hide();
        return;
    }
    if (auto *w = wheel())
        w->ExitTurntablePage();
}

void TurntablePage::OnBtnTipClicked() {
    if (isTurntableRotating)
        return;
    click();
    auto *panel = _turntableTipPanel.get();
    if (!panel || !wheel() || !wheel()->CurrentTurntableWheelRewardInfo())
        return;
    panel->gameObject().setActive(true);
    // The rows are rebuilt at each opening, so the odds and the dynamic cash amounts are current.
    panel->SetData();
}

// The system back action follows the same rules as the close button: ignored during a spin, then
// the tip panel, then the page. The return value is false in each of these cases.
bool TurntablePage::OnMobileNativeBackEvent() {
    OnBtnCloseClicked();
    return false;
}

int TurntablePage::cellCount(engine::RecyclingGrid &) {
    auto *w = wheel();
    // Counts the same list that fillCell indexes; without a manager the grid is empty.
    return w ? static_cast<int>(w->GetAllProcessRewardModels().size()) : 0;
}

engine::CellSize TurntablePage::cellSize(engine::RecyclingGrid &, int) {
    // The cell takes its minimum size from the template's rectangle. If the template or its
    // rectangle is missing, the default size is returned.
    engine::CellSize size;
    if (auto *t = _processRewardCellTemplate.get())
        if (auto *rt = t->rectTransform())
            size.minSize = rt->sizeDelta;
    return size;
}

engine::Ref<engine::GameObject> TurntablePage::cellTemplate(engine::RecyclingGrid &, int) { return _processRewardCellTemplate; }

void TurntablePage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    auto *w = wheel();
    auto *c = dynamic_cast<TurntableProcessRewardCell *>(&cell);
    // The list is read afresh from the manager and may have become shorter since the grid assigned
    // the index, so the range is checked before use. A cell of another type is ignored.
    if (!w || !c || dataIndex < 0 || dataIndex >= static_cast<int>(w->GetAllProcessRewardModels().size()))
        return;
    c->SetData(w->GetAllProcessRewardModels()[static_cast<std::size_t>(dataIndex)]);
}

void TurntablePage::describe(engine::data::Describe<TurntablePage> &d) {
    using T = TurntablePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("TransDiamond", &T::TransDiamond)
        .field("TransCash", &T::TransCash)
        .field("ShopPackId", &T::ShopPackId)
        .field("_packSlot", &T::_packSlot)
        .field("_transExpFlyStartPos", &T::_transExpFlyStartPos)
        .field("_uiEffectAdBtn", &T::_uiEffectAdBtn)
        .field("_uiEffectAdIcon", &T::_uiEffectAdIcon)
        .field("_imgBtnAdAdIcon", &T::_imgBtnAdAdIcon)
        .field("_imgBtnDiamondIcon", &T::_imgBtnDiamondIcon)
        .field("_imgBtnTicketIcon", &T::_imgBtnTicketIcon)
        .field("_textFinalRewardDynCash", &T::_textFinalRewardDynCash)
        .field("_animLight", &T::_animLight)
        .field("TransTenant", &T::TransTenant)
        .field("_transWheelFlyPos", &T::_transWheelFlyPos)
        .field("_processRewardGrid", &T::_processRewardGrid)
        .field("_processRewardCellTemplate", &T::_processRewardCellTemplate)
        .field("_objMask", &T::_objMask)
        .field("_freeRedPoint", &T::_freeRedPoint)
        .field("_btnClose", &T::_btnClose)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_btnFreeUse", &T::_btnFreeUse)
        .field("_btnTicket", &T::_btnTicket)
        .field("_btnTip", &T::_btnTip)
        .field("_turntableTipPanel", &T::_turntableTipPanel)
        .field("_textRunningLeftTime", &T::_textRunningLeftTime)
        .field("_textDiamondCost", &T::_textDiamondCost)
        .field("_textWheelCount", &T::_textWheelCount)
        .field("_textTicketLeft", &T::_textTicketLeft)
        .field("_textNextDay", &T::_textNextDay)
        .field("_btnAd", &T::_btnAd)
        .field("_wheelRewardTemplate", &T::_wheelRewardTemplate)
        .field("_rectWheel", &T::_rectWheel)
        .field("_transPointer", &T::_transPointer)
        .field("_imgFinalRewardIcon", &T::_imgFinalRewardIcon);
}

} // namespace AppLogic
