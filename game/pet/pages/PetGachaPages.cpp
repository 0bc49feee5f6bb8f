/*
 * Runs the pages around a pod opening: results, the ad pod, what a pod yields, each pet's chance
 * and the coin top-up. The result page works in two stages: SetData fills the cards but keeps them
 * hidden behind the box, then ShowResult fades the box and pops the cards one by one. Buttons ask
 * the pet manager for draws, and a lack of currency leads to a page that can fill the gap. Pages
 * store pointers to the GachaResult or GachaInfo they are given, so that data must outlive their
 * use of it.
 */
#include "game/pet/pages/PetGachaPages.h"

#include "cfg/TbShopSystemConfig.h"
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/ShopSystemConfig.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/data/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetPageKit.h"
#include "game/record/RecordManager.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <cmath>
#include <cstdio>

namespace AppLogic::Pet {

using namespace Kit;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::PetRarityType;
using Nerith::LightWeightUI::UIPageId;

namespace {

engine::Sprite *CurrencySprite(GameCurrencyType type) {
    return GameCurrencyUtility::GetCurrencySprite(type, GameCurrencySpriteType::Standard).get();
}

void setAlpha(const engine::Ref<engine::CanvasGroup> &g, float a) {
    if (auto *c = g.get())
        c->alpha = a;
}

// Lays the text out at once, so its rectangle fits the new string in this frame and does not wait
// for the next layout pass.
void rebuild(const engine::Ref<engine::Text> &t) {
    if (auto *text = t.get())
        if (auto *rt = text->rectTransform())
            engine::layout::forceRebuildImmediate(*rt);
}

} // namespace

// --- One card.

void PetGachaResultItem::SetData(const GachaSingleResult &result) {
    // A result ends as one of four cards: empty, new pet, pieces or diamonds. IsNew wins over the
    // amounts; otherwise Diamond decides. A known pet with Diamond 0 and Pieces 5 shows "x5" on
    // the piece layer, and with Diamond 20 it shows "x20" on the diamond layer.
    const PetModel *pet = result.Model;
    // WaitForShowResult reads this through IsEmpty to leave the card hidden.
    _empty = pet == nullptr;
    const bool isNew = pet && result.IsNew;
    show(_petLayer, isNew);
    show(_pieceLayer, pet && !isNew && result.Diamond < 1);
    show(_diamondLayer, pet && !isNew && result.Diamond > 0);
    // Cards are filled again for each result, so a layer left on by an earlier one must be
    // switched off.
    show(_tinLayer, false);
    if (!pet) {
        setText(_numText, "");
        return;
    }
    auto *pets = svc().Pets();
    if (!isNew && result.Diamond < 1) {
        if (pets)
            setSprite(_petPieceBGImage, pets->Config().GetPetCommonWhiteBG2Dic(pet->Rarity()));
        setSprite(_petPieceImage, pet->PieceSprite());
        setText(_numText, "x" + std::to_string(result.Pieces));
    } else if (!isNew) {
        setText(_numText, "x" + std::to_string(result.Diamond));
    } else {
        setText(_numText, "");
        if (pets) {
            setSprite(_petBGImage, pets->Config().GetPetCommonBG(pet->Rarity()));
            setSprite(_petTextBGImage, pets->Config().GetPetCommonTextBG(pet->Rarity()));
        }
        setSprite(_petIcon, pet->HeadSprite());
        setText(_mainText, pet->Name());
        // One flag picks both the icon and the number, so the two cannot disagree about the kind
        // of buff.
        const bool income = pet->IsPetBuffIsIncome();
        show(_petIncomeBuffIcon, income);
        show(_petLikabilityBuffIcon, !income);
        // A pet without a level row shows the multiplier for a buff of 0.
        const auto *level = pet->LevelInfo();
        setText(_petBuffText, buffMultiplier(level ? (income ? level->IncomeBuff : level->LikabilityBuff) : 0));
        rebuild(_petBuffText);
    }
}

void PetGachaResultItem::SetTin(int number) {
    // A card with Tin is not empty even at 0; the reveal hides a zero by looking at the result's
    // Tin, not at this flag.
    _empty = false;
    show(_petLayer, false);
    show(_pieceLayer, false);
    show(_diamondLayer, false);
    show(_tinLayer, true);
    setText(_numText, "x" + std::to_string(number));
}

void PetGachaResultItem::StartGachaAnimation() {
    // Both tweens stop first, or an earlier run would go on writing the same scale and colour as
    // the new one.
    _pop.kill();
    _flash.kill();
    auto *white = _whiteImage.get();
    if (white)
        white->color = engine::Color::white();
    auto &t = transform();
    t.setLocalScale(engine::vec3(kPopFrom));
    // The callback holds its own reference and checks it when the pop ends, as the image may be
    // gone by then.
    engine::Ref<engine::Image> flash = _whiteImage;
    // The white cover starts to fade only when the pop has finished, so the card takes twice
    // kPopSeconds in all. Unscaled time keeps it moving when game time is slowed or stopped.
    _pop = engine::tw::scale(t, 1.f, kPopSeconds).ease(engine::Ease::OutSine).unscaled().onComplete([this, flash] {
        if (auto *w = flash.get())
            _flash = engine::tw::color(*w, engine::Color(1, 1, 1, 0), kPopSeconds).unscaled();
    });
}

void PetGachaResultItem::onDestroy() {
    // The pop's callback captures this card, so it must not fire after the card is destroyed.
    _pop.kill();
    _flash.kill();
}

void PetGachaResultItem::describe(engine::data::Describe<PetGachaResultItem> &d) {
    using T = PetGachaResultItem;
    d.base<engine::Behaviour>()
        .field("_petIcon", &T::_petIcon)
        .field("_petBGImage", &T::_petBGImage)
        .field("_petTextBGImage", &T::_petTextBGImage)
        .field("_petLayer", &T::_petLayer)
        .field("_pieceLayer", &T::_pieceLayer)
        .field("_tinLayer", &T::_tinLayer)
        .field("_diamondLayer", &T::_diamondLayer)
        .field("_numText", &T::_numText)
        .field("_petPieceImage", &T::_petPieceImage)
        .field("_petPieceBGImage", &T::_petPieceBGImage)
        .field("_mainText", &T::_mainText)
        .field("_petIncomeBuffIcon", &T::_petIncomeBuffIcon)
        .field("_petLikabilityBuffIcon", &T::_petLikabilityBuffIcon)
        .field("_petBuffText", &T::_petBuffText)
        .field("_diamondBGImage", &T::_diamondBGImage)
        .field("_diamondTextBGImage", &T::_diamondTextBGImage)
        .field("_whiteImage", &T::_whiteImage);
}

// --- The result page.

void PetGachaResultPage::OnCreate() {
    UIPage::OnCreate();
    // The full size has to be read before FillCost shrinks the bar. This one size serves both the
    // single and the ten bar.
    if (auto *bar = _oneGachaProgressRectTransform.get()) {
        _progressImageX = bar->sizeDelta.x;
        _progressImageY = bar->sizeDelta.y;
    }
    _oneGachaItems.clear();
    _tenGachaItems.clear();
    // The order of the children matters: the last card found in each layer is the Tin card, and
    // those before it are draws.
    if (auto *one = _oneGachaLayer.get())
        one->getComponentsInChildren(true, _oneGachaItems);
    if (auto *ten = _tenGachaLayer.get())
        ten->getComponentsInChildren(true, _tenGachaItems);
    bind(_btnClose, this, "petResult.close", [this] { OnCloseClick(); });
    bind(_oneGachaBtn, this, "petResult.one", [this] { OnGachaClick(false); });
    bind(_tenGachaBtn, this, "petResult.ten", [this] { OnGachaClick(true); });
    bind(_nextBtn, this, "petResult.next", [] {
        click();
        if (auto *pets = svc().Pets())
            pets->NextOnGacha();
    });
}

void PetGachaResultPage::onDestroy() {
    // The tweens write to widgets of this page, so they end before the page does.
    _rawFade.kill();
    _boxFade.kill();
    _nameScale.kill();
    UIPage::onDestroy();
}

void PetGachaResultPage::SetData(const GachaResult &result) {
    // Only the address is kept, and the reveal reads it over many frames; the caller must keep the
    // result alive that long.
    _result = &result;
    // A reveal still running would go on to show cards of the old result while they are being
    // refilled.
    if (_reveal.running())
        stopRoutine(_reveal);
    // Fades stop before the alphas are set to 1 below, or they would pull them down again on their
    // next step.
    _boxFade.kill();
    _rawFade.kill();
    UpdateUI();
    // UpdateUI has filled the cards by now, but they stay out of sight until WaitForShowResult
    // swaps the two layers.
    show(_resultLayer, false);
    show(_boxLayer, true);
    setAlpha(_boxLayer, 1);
    ResetPetProperty();
    setAlpha(_gachaRawImageLayer, 1);
}

// Percent saved by one draw of ten against ten single ones, rounded down so that it is not
// overstated. With once 30 and ten 200 the share is 200 / 300, the saving 33.3 and the result 33.
// No saving gives 0, and so does a single price of 0 or less, which could not be divided by.
int PetGachaResultPage::DiscountPercent(std::int32_t once, std::int32_t ten) {
    if (once <= 0 || ten >= 10 * once)
        return 0;
    const float off = 100.0f * (1.0f - static_cast<float>(ten) / (10.0f * static_cast<float>(once)));
    return static_cast<int>(std::floor(off));
}

void PetGachaResultPage::FillCost(std::int64_t held, std::int32_t cost, engine::Text *text,
                                  engine::RectTransform *bar) {
    if (text)
        text->setText(costText(held, cost));
    if (bar) {
        // The bar shows the part of the price already held: 30 held against a cost of 120 gives a
        // quarter of the full width. Enough holdings cap it at full, and a cost of 0 or less
        // counts as full without a division.
        const float part = held >= cost || cost <= 0 ? 1.0f : static_cast<float>(held) / static_cast<float>(cost);
        bar->sizeDelta = engine::vec2(part * _progressImageX, _progressImageY);
    }
}

void PetGachaResultPage::UpdateUI() {
    if (!_result || !_result->Info)
        return;
    const GachaResult &r = *_result;
    const GachaInfo &info = *r.Info;
    show(_oneGachaLayer, !r.IsTenth);
    show(_tenGachaLayer, r.IsTenth);
    auto &cards = r.IsTenth ? _tenGachaItems : _oneGachaItems;
    // The last card is kept for Tin, so eleven cards mean draws at 0 to 9 and Tin at 10. The empty
    // case is split off because size() - 1 would wrap round to a huge number.
    const std::size_t pets = cards.empty() ? 0 : cards.size() - 1;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i < pets) {
            // With fewer results than cards, the spare ones get an empty result so that they do
            // not keep a pet from an earlier opening.
            if (i < r.SingleResults.size())
                cards[i]->SetData(r.SingleResults[i]);
            else
                cards[i]->SetData(GachaSingleResult{});
        } else {
            cards[i]->SetTin(r.Tin);
        }
        // Each card starts switched off; the reveal turns it on when its turn comes.
        cards[i]->gameObject().setActive(false);
    }
    // An ad pod has no price, so the buttons for another draw are hidden and the cost part below
    // is skipped.
    show(_bottomGachaLayer, !info.IsAd);
    if (info.IsAd)
        return;
    engine::Sprite *icon = CurrencySprite(info.CostCurrencyType);
    setSprite(_oneGachaCostIcon, icon);
    setSprite(_tenGachaCostIcon, icon);
    // Both prices are in the same currency, so one reading of the holdings serves the two buttons.
    const std::int64_t held = svc().GetCurrency(info.CostCurrencyType);
    FillCost(held, info.CostCurrencyNumOnce, _oneGachaCostText.get(), _oneGachaProgressRectTransform.get());
    FillCost(held, info.CostCurrencyNumTenth, _tenGachaCostText.get(), _tenGachaProgressRectTransform.get());
    // Strictly cheaper than ten single draws; equal prices show no badge.
    const bool discount = info.CostCurrencyNumTenth < 10 * info.CostCurrencyNumOnce;
    show(_tenGachaDiscountObj, discount);
    if (discount)
        setText(_tenGachaDiscountText,
                std::to_string(DiscountPercent(info.CostCurrencyNumOnce, info.CostCurrencyNumTenth)) + "%");
    rebuild(_oneGachaCostText);
    rebuild(_tenGachaCostText);
}

// Fades the picture layer, not _boxLayer, whose fade belongs to WaitForShowResult. The layer stays
// active at alpha 0 until SetData puts it back to 1.
void PetGachaResultPage::FadeBoxLayer() {
    _rawFade.kill();
    if (auto *g = _gachaRawImageLayer.get())
        _rawFade = engine::tw::fade(*g, 0, 0.2f).unscaled();
}

// Hides the name by scaling it to zero, which also gives ShowPetProperty its starting point.
void PetGachaResultPage::ResetPetProperty() {
    _nameScale.kill();
    if (auto *t = _PetNameText.get())
        t->transform().setLocalScale(engine::vec3(0));
}

// Grows from the scale the text has now, so the name pops up from nothing only after
// ResetPetProperty. Without that reset a second call merely swaps the name.
void PetGachaResultPage::ShowPetProperty(const PetModel &model) {
    _nameScale.kill();
    if (auto *t = _PetNameText.get()) {
        t->setText(model.Name());
        _nameScale = engine::tw::scale(t->transform(), 1.f, 0.3f).unscaled();
    }
}

void PetGachaResultPage::ShowResult() {
    // One reveal at a time: two would step through the same cards and restart each other's pops.
    if (_reveal.running())
        stopRoutine(_reveal);
    _reveal = startRoutine(WaitForShowResult());
}

engine::Routine PetGachaResultPage::WaitForShowResult() {
    _boxFade.kill();
    // The fade and the wait below share one length, so the box is switched off just as it becomes
    // invisible.
    if (auto *box = _boxLayer.get())
        _boxFade = engine::tw::fade(*box, 0, kBoxFadeSeconds).unscaled();
    // Real time, like the unscaled fade, so the two stay in step whatever the game speed.
    co_await engine::wait::realtime(kBoxFadeSeconds);
    show(_boxLayer, false);
    // UpdateUI may have turned the buttons on; they stay hidden until the last card has had its
    // step.
    show(_bottomGachaLayer, false);
    show(_resultLayer, true);
    if (!_result)
        co_return;
    // The reference stays good across the waits: the lists are refilled only in OnCreate, and
    // SetData stops this routine before it fills in another result.
    auto &cards = _result->IsTenth ? _tenGachaItems : _oneGachaItems;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Adding on the left avoids size() - 1. With eleven cards only i = 10 is Tin.
        const bool tin = i + 1 == cards.size();
        // A draw without a pet and a Tin of 0 keep their step, so the rhythm stays the same.
        if (tin ? _result->Tin != 0 : !cards[i]->IsEmpty()) {
            cards[i]->gameObject().setActive(true);
            cards[i]->StartGachaAnimation();
        }
        co_await engine::wait::realtime(kCardStepSeconds);
    }
    // Reached one step after the last card, so eleven cards hold the buttons back for eleven times
    // kCardStepSeconds. For an ad pod they stay hidden.
    if (_result->Info && !_result->Info->IsAd)
        show(_bottomGachaLayer, true);
}

void PetGachaResultPage::OnGachaClick(bool ten) {
    click();
    auto *pets = svc().Pets();
    if (!pets || !_result || !_result->Info)
        return;
    const GachaInfo &info = *_result->Info;
    // The draw is tried first and the manager judges whether it can be paid. Only a lack of
    // currency needs more from this page; every other outcome ends here.
    if (pets->Gacha(info, ten, false) != GachaResultType::LackCurrency)
        return;
    // The quick pages get the whole price of the draw, not the part that is short.
    const std::int64_t cost = ten ? info.CostCurrencyNumTenth : info.CostCurrencyNumOnce;
    switch (info.CostCurrencyType) {
    case GameCurrencyType::Cash:
        svc().OpenQuickCashPage(cost);
        break;
    case GameCurrencyType::Diamond:
        svc().OpenQuickDiamondPage(cost);
        break;
    case GameCurrencyType::Contract:
        svc().OpenQuickContractPage(cost);
        break;
    case GameCurrencyType::NormalPetCoin:
    case GameCurrencyType::AdvancePetCoin:
        // Short of pod coins: the top-up page buys them and opens the pod.
        if (auto *lack = dynamic_cast<PetGachaLackCoinPage *>(svc().OpenPage(UIPageId::PetGachaLackCoinPage, true)))
            lack->SetData(info, ten);
        break;
    default:
        break;
    }
}

void PetGachaResultPage::OnCloseClick() {
    click();
    // Read before the page closes, as the later check still needs it.
    const bool ad = _result && _result->Info && _result->Info->IsAd;
    svc().ClosePage(UIPageId::PetGachaResultPage, true);
    auto *pets = svc().Pets();
    // After the last ad opening the pop-up has nothing left to offer, so it goes too, if it is
    // open. With openings left it stays for the next one.
    if (ad && pets && !pets->HasAdGachaLeft() && svc().GetPage(UIPageId::PetGachaPopPage))
        svc().ClosePage(UIPageId::PetGachaPopPage, true);
}

void PetGachaResultPage::describe(engine::data::Describe<PetGachaResultPage> &d) {
    using T = PetGachaResultPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_resultLayer", &T::_resultLayer)
        .field("_boxLayer", &T::_boxLayer)
        .field("_oneGachaLayer", &T::_oneGachaLayer)
        .field("_tenGachaLayer", &T::_tenGachaLayer)
        .field("_bottomGachaLayer", &T::_bottomGachaLayer)
        .field("_oneGachaBtn", &T::_oneGachaBtn)
        .field("_oneGachaCostIcon", &T::_oneGachaCostIcon)
        .field("_oneGachaCostText", &T::_oneGachaCostText)
        .field("_oneGachaProgressRectTransform", &T::_oneGachaProgressRectTransform)
        .field("_tenGachaBtn", &T::_tenGachaBtn)
        .field("_tenGachaCostIcon", &T::_tenGachaCostIcon)
        .field("_tenGachaCostText", &T::_tenGachaCostText)
        .field("_tenGachaProgressRectTransform", &T::_tenGachaProgressRectTransform)
        .field("_tenGachaDiscountObj", &T::_tenGachaDiscountObj)
        .field("_tenGachaDiscountText", &T::_tenGachaDiscountText)
        .field("_gachaRawImageLayer", &T::_gachaRawImageLayer)
        .field("_nextBtn", &T::_nextBtn)
        .field("_PetNameText", &T::_PetNameText)
        .field("_gachaRawImage", &T::_gachaRawImage);
}

// --- The ad-pod pop-up.

void PetGachaPopPage::OnCreate() {
    UIPage::OnCreate();
    bind(_adGachaInfoBtn, this, "petPop.info", [] {
        click();
        auto *pets = svc().Pets();
        // Without an ad pod in the config there is nothing to describe, so the press opens no
        // page.
        if (!pets || !pets->Config().AdGachaInfo)
            return;
        if (auto *info = dynamic_cast<PetGachaInfoPage *>(svc().OpenPage(UIPageId::PetGachaInfoPage, true)))
            info->SetData(*pets->Config().AdGachaInfo);
    });
    // Added to the button's own event under a key made of this page and a name.
    if (auto *ad = _adGachaBtn.get())
        ad->OnBtnClick.add({engine::DelegateKey{this, "petPop.ad"}, [this] { OnBtnAdClick(); }});
    bind(_btnClose, this, "petPop.close", [this] { Close(); });
}

// With 2 of 5 left the text reads "2/5", and the live button and red dot show. At 0 the grey
// button takes their place, so one of the two buttons is on at a time. Without a manager it reads
// "0/0".
void PetGachaPopPage::UpdateAdGachaUI() {
    auto *pets = svc().Pets();
    const int left = pets ? pets->AdGachaLeft() : 0;
    const int max = pets ? pets->Config().AdGachaTimesMax : 0;
    setText(_adGachaTimesText, std::to_string(left) + "/" + std::to_string(max));
    const bool has = left > 0;
    show(_adGachaRedPoint, has);
    show(_adGachaBtn, has);
    show(_greyAdGachaInfoBtn, !has);
}

void PetGachaPopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateAdGachaUI();
}

void PetGachaPopPage::onEnable() {
    UIPage::onEnable();
    // Ends an earlier subscription first, so that enabling the page again cannot leave two
    // handlers behind.
    _petGachaEventToken.Dispose();
    // The event's content is ignored; the handler reads the count again from the manager.
    _petGachaEventToken =
        Nerith::Framework::EventBus::Global().Subscribe<PetGachaEvent>([this](PetGachaEvent &) { UpdateAdGachaUI(); });
}

void PetGachaPopPage::onDisable() {
    // The handler captures this page, so it must not outlast the time the page is enabled.
    _petGachaEventToken.Dispose();
    UIPage::onDisable();
}

// The count on screen is not touched here; the handler for PetGachaEvent refreshes it.
void PetGachaPopPage::OnBtnAdClick() {
    auto *pets = svc().Pets();
    if (!pets)
        return;
    // Only a draw that was asked for counts as a pod taken from the main page.
    if (pets->AdGacha() == GachaResultType::Success)
        svc().ReportIaaPetBoxGet(kAdSource);
}

void PetGachaPopPage::Close() {
    click();
    svc().ClosePage(UIPageId::PetGachaPopPage, true);
}

// Takes the same way out as the close button, the click included.
bool PetGachaPopPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

void PetGachaPopPage::describe(engine::data::Describe<PetGachaPopPage> &d) {
    using T = PetGachaPopPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_adGachaInfoBtn", &T::_adGachaInfoBtn)
        .field("_greyAdGachaInfoBtn", &T::_greyAdGachaInfoBtn)
        .field("_adGachaBtn", &T::_adGachaBtn)
        .field("_adGachaRedPoint", &T::_adGachaRedPoint)
        .field("_adGachaTimesText", &T::_adGachaTimesText);
}

// --- What a pod yields.

void PetGachaInfoPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petPodInfo.close", [this] { Close(); });
    bind(_btnPetInfo, this, "petPodInfo.pets", [this] {
        click();
        // Stays null until SetData, so a press before that opens nothing.
        if (!_info)
            return;
        if (auto *page =
                dynamic_cast<PetGachaPetDetailInfoPage *>(svc().OpenPage(UIPageId::PetGachaPetDetailInfoPage, true)))
            page->SetData(*_info);
    });
}

void PetGachaInfoPage::SetData(const GachaInfo &info) {
    _info = &info;
    // The best rarity the pod names, whatever its weight.
    PetRarityType best = PetRarityType::Normal;
    // Lets the first rarity replace the starting value even if it ranks lower; after that only a
    // higher one does. Values 2, 4, 3 end at 4, and a pod that names none keeps Normal.
    bool any = false;
    for (const auto &[rarity, weight] : info.GachaRarityInfos) {
        if (!any || static_cast<int>(rarity) > static_cast<int>(best))
            best = rarity;
        any = true;
    }
    if (auto *pets = svc().Pets())
        setSprite(_petImage, pets->Config().GetPetGachaInfoSprite(best));
    setText(_petText, "1");
    // The range is for a single opening: a minimum of 10 and a maximum of 20 read "10-20". A
    // maximum of 0 hides the row, so the text written here is then not seen.
    setText(_tinText, std::to_string(info.OneTinMin) + "-" + std::to_string(info.OneTinMax));
    show(TinInfoItem, info.OneTinMax != 0);
}

void PetGachaInfoPage::Close() {
    click();
    svc().ClosePage(UIPageId::PetGachaInfoPage, true);
}

bool PetGachaInfoPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

void PetGachaInfoPage::describe(engine::data::Describe<PetGachaInfoPage> &d) {
    using T = PetGachaInfoPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnPetInfo", &T::_btnPetInfo)
        .field("_petImage", &T::_petImage)
        .field("_petText", &T::_petText)
        .field("_tinText", &T::_tinText)
        .field("TinInfoItem", &T::TinInfoItem);
}

// --- Each pet's chance.

std::string PetGachaPetDetailInfoItem::RateText(float rate) {
    // The rate is a fraction of 1, so 0.0125 becomes "1.250%". Three decimals keep small chances
    // from reading as zero too soon.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f%%", static_cast<double>(rate * 100.0f));
    return buf;
}

void PetGachaPetDetailInfoItem::SetData(const PetModel &model, float rate) {
    setText(_rateText, RateText(rate));
    if (auto *pets = svc().Pets())
        setSprite(_icon, pets->Config().GetPetGachaInfoSprite(model.Rarity()));
    // A signed pet uses its own name text next to the room; both states set every layer, because
    // the grid hands a cell to another pet as it scrolls.
    const bool signedPet = model.IsSigned();
    show(_nameText, !signedPet);
    show(_nameText2, signedPet);
    show(_roomLayer, signedPet);
    if (signedPet) {
        std::string room = svc().ZoneRoomName(model.DevZoneId());
        // Line breaks in the room's name become spaces, so the name fits on one line.
        for (char &c : room)
            if (c == '\n')
                c = ' ';
        setText(_roomText, room);
        setText(_nameText2, model.Name());
    } else {
        setText(_nameText, model.Name());
    }
}

void PetGachaPetDetailInfoItem::describe(engine::data::Describe<PetGachaPetDetailInfoItem> &d) {
    using T = PetGachaPetDetailInfoItem;
    d.base<engine::GridCell>()
        .field("_rateText", &T::_rateText)
        .field("_nameText", &T::_nameText)
        .field("_nameText2", &T::_nameText2)
        .field("_roomLayer", &T::_roomLayer)
        .field("_roomText", &T::_roomText)
        .field("_icon", &T::_icon);
}

void PetGachaPetDetailInfoPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *item = _itemTemplate.get()) {
        if (auto *rt = item->gameObject().rectTransform()) {
            // The names are crossed: _cellsWidth takes the template's height and _cellsCross its
            // width. A template of 600 by 80 stores 80 and 600, and cellSize puts them back in
            // order as (600, 80).
            _cellsWidth = rt->sizeDelta.y;
            _cellsCross = rt->sizeDelta.x;
        }
        // The template only serves as the pattern for cells, so it must not show as a row itself.
        item->gameObject().setActive(false);
    }
    bind(_btnClose, this, "petChance.close", [this] { Close(); });
}

void PetGachaPetDetailInfoPage::SetData(const GachaInfo &info) {
    _info = &info;
    // The two lists run in parallel: a pet and its rate share an index, so they are always filled
    // or cleared together.
    if (auto *pets = svc().Pets())
        pets->GetPetsAndRates(_models, _rates, info);
    else {
        _models.clear();
        _rates.clear();
    }
    if (auto *g = _scroller.get()) {
        // The page is the grid's data source. The lists must be complete before the layout, since
        // fillCell reads them for the rows in view.
        g->init(this);
        g->reLayout(engine::vec2(0, 1));
    }
}

engine::CellSize PetGachaPetDetailInfoPage::cellSize(engine::RecyclingGrid &, int) {
    engine::CellSize size;
    size.minSize = engine::vec2(_cellsCross, _cellsWidth);
    return size;
}

// Without a template the grid gets an empty reference.
engine::Ref<engine::GameObject> PetGachaPetDetailInfoPage::cellTemplate(engine::RecyclingGrid &, int) {
    return _itemTemplate ? engine::Ref<engine::GameObject>(&_itemTemplate->gameObject())
                         : engine::Ref<engine::GameObject>();
}

void PetGachaPetDetailInfoPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    // Checks the pets only; the rates are read at the same index and rely on the lists being
    // equally long.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_models.size()))
        return;
    if (auto *item = dynamic_cast<PetGachaPetDetailInfoItem *>(&cell))
        item->SetData(*_models[static_cast<std::size_t>(dataIndex)], _rates[static_cast<std::size_t>(dataIndex)]);
}

void PetGachaPetDetailInfoPage::Close() {
    click();
    svc().ClosePage(UIPageId::PetGachaPetDetailInfoPage, true);
}

bool PetGachaPetDetailInfoPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

void PetGachaPetDetailInfoPage::describe(engine::data::Describe<PetGachaPetDetailInfoPage> &d) {
    using T = PetGachaPetDetailInfoPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_scroller", &T::_scroller)
        .field("_itemTemplate", &T::_itemTemplate);
}

// --- The pod-coin top-up.

void PetGachaLackCoinPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petCoin.close", [this] { Close(); });
    bind(_btnDiamond, this, "petCoin.diamond", [this] { OnDiamondBtnPressed(); });
    // Cleared first, so creating the page again does not list each gift twice.
    _diamondsGift.clear();
    for (int id : cfg::TableManager::Tables().TbShopSystemConfig().Data().QuickDiamond)
        _diamondsGift.push_back(id);
}

// Works out the shortage and its price in diamonds from current holdings. With cost 10, held 7 and
// a rate of 50, _coinNeed is 3 and _diamondNeed 150. A shortage of 0 or less means the draw can
// already be paid. _info must be set before the call.
void PetGachaLackCoinPage::Price() {
    const std::int64_t cost = _isTen ? _info->CostCurrencyNumTenth : _info->CostCurrencyNumOnce;
    const std::int64_t held = svc().GetCurrency(_info->CostCurrencyType);
    _coinNeed = cost - held;
    std::int64_t rate = 0;
    if (auto *pets = svc().Pets()) {
        const auto &dic = pets->Config().PetGchaDiamondExchageDic;
        auto it = dic.find(_info->CostCurrencyType);
        rate = it == dic.end() ? 0 : it->second;
    }
    _diamondNeed = _coinNeed * rate;
    setText(_coinText, "<color=#E8463A>" + std::to_string(held) + "</color>/" + std::to_string(cost));
}

void PetGachaLackCoinPage::SetData(const GachaInfo &info, bool isTen) {
    _info = &info;
    _isTen = isTen;
    // Must come first: the test, the gift list and the button text below all use the amounts it
    // sets.
    Price();
    setSprite(_coinImage, CurrencySprite(info.CostCurrencyType));
    // If the coins already suffice there is nothing to top up, and the page closes as soon as it
    // has been opened.
    if (_coinNeed > 0) {
        Init(_diamondNeed);
        UpdateDaimondUI();
        setText(_descText, text(info.CostCurrencyType == GameCurrencyType::NormalPetCoin ? "Item_Shortage_Purple_Coin"
                                                                                          : "Item_Shortage_Gold_Coin"));
    } else {
        Close();
    }
}

void PetGachaLackCoinPage::Init(std::int64_t diamondAmount) {
    requireDiamondAmount = diamondAmount;
    // The callback captures this page; it runs when one of the gifts has been bought.
    fillDiamondGifts(_goodsContainerList, _diamondsGift, [this] { OnBuySuccess(); });
}

void PetGachaLackCoinPage::UpdateDaimondUI() {
    setText(_diamondBtnText, std::to_string(_diamondNeed));
}

void PetGachaLackCoinPage::OnDiamondBtnPressed() {
    click();
    if (!_info)
        return;
    // What is short now is what is paid: a purchase or a draw may have moved the holdings since the page opened.
    Price();
    UpdateDaimondUI();
    // Coins gained in the meantime can cover the cost. The page then closes without charging
    // diamonds and without starting a draw.
    if (_coinNeed <= 0) {
        Close();
        return;
    }
    // Checked before either balance changes, so a player short of diamonds loses nothing.
    if (svc().GetCurrency(GameCurrencyType::Diamond) < _diamondNeed) {
        toast(text("General_Req_Diamond"));
        return;
    }
    {
        // Spending the diamonds and gaining the coins belong to one transaction, so they are
        // recorded together. It ends before the draw, which is no part of it.
        Nerith::Framework::RecordHelper::RecordTransaction transaction(
            Nerith::Framework::RecordHelper::ETransactionName::Pet);
        svc().CostCurrency(GameCurrencyType::Diamond, _diamondNeed);
        // Adds exactly what is short: 7 held plus 3 bought gives the 10 that the draw below costs.
        svc().AddCurrency(_info->CostCurrencyType, _coinNeed);
        transaction.Dispose();
    }
    // The values needed after Close are taken out first, so that the draw and the report do not
    // depend on the page's fields.
    const GachaInfo &info = *_info;
    const bool ten = _isTen;
    const std::int64_t paid = _diamondNeed;
    Close();
    if (auto *pets = svc().Pets())
        pets->Gacha(info, ten, false);
    // Reports the diamonds paid in this purchase, under a label chosen by the kind of coin.
    svc().ReportGemConsume(info.CostCurrencyType == GameCurrencyType::AdvancePetCoin ? "宠物开箱补全高级宠物币"
                                                                                      : "宠物开箱补全基础宠物币",
                           paid);
}

void PetGachaLackCoinPage::Close() {
    click();
    svc().ClosePage(UIPageId::PetGachaLackCoinPage, true);
}

// Leaving this way costs nothing, as diamonds are spent only in OnDiamondBtnPressed.
bool PetGachaLackCoinPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

void PetGachaLackCoinPage::describe(engine::data::Describe<PetGachaLackCoinPage> &d) {
    using T = PetGachaLackCoinPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_coinImage", &T::_coinImage)
        .field("_diamondBtnText", &T::_diamondBtnText)
        .field("_coinText", &T::_coinText)
        .field("_descText", &T::_descText)
        .field("_goodsContainerList", &T::_goodsContainerList);
}

} // namespace AppLogic::Pet
