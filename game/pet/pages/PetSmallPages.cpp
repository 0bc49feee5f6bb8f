/*
 * Runs five small pet pages: rename, wiki, help, take-off confirmation and the shortfall page that
 * sells missing upgrade costs for diamonds. OnCreate binds the buttons once, and on the pages that
 * show a pet SetData then supplies the model and fills the widgets. Services and the pet manager
 * are fetched at each use and the manager may be null, so the code that needs it checks first.
 * Changes made elsewhere reach the rename page through an event, while the shortfall page works
 * out its price again before it charges.
 */
#include "game/pet/pages/PetSmallPages.h"

#include "cfg/TbShopSystemConfig.h"
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/PetVarietyInfo.h"
#include "cfg/rows/PeteConsumeNum.h"
#include "cfg/rows/ShopSystemConfig.h"
#include "engine/data/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetPageKit.h"
#include "game/record/RecordManager.h"

#include <algorithm>

namespace AppLogic::Pet {

using namespace Kit;
using Audio = Nerith::Framework::Audio::AudioClipName;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::PetUpdateConsumeType;
using Nerith::LightWeightUI::UIPageId;

// Returns the longest prefix of whole UTF-8 characters that fits in maxUnits UTF-16 units. With a
// limit of 3, "a", a four-byte emoji and "b" count 1, 2 and 1: the first two fill the limit and
// "b" is dropped, leaving 5 bytes.
std::string CutToUtf16Units(const std::string &text, int maxUnits) {
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length comes from the high bits of the lead byte. A byte that is no valid lead
        // counts as a single character, so the loop always moves on.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        const int need = len == 4 ? 2 : 1; // a code point above the basic plane takes a surrogate pair
        // Stops before a character that would pass the limit, and before one whose last bytes are
        // cut off at the end of the text, so no partial sequence is returned.
        if (units + need > maxUnits || i + len > text.size())
            break;
        units += need;
        i += len;
    }
    return text.substr(0, i);
}

// --- Rename.

void PetRenamePage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petRename.close", [this] {
        click();
        svc().ClosePage(UIPageId::PetRenamePage, true);
    });
    // Only asks for the rename. The name on this page is redrawn by the PetChangeNameEvent
    // subscription made in onEnable.
    bind(_btnChangeName, this, "petRename.change", [this] {
        click();
        auto *pets = svc().Pets();
        if (pets && _model && inputField)
            pets->TryRenamePet(*_model, inputField->text());
    });
    auto *pets = svc().Pets();
    setText(_diamondBtnText, std::to_string(pets ? pets->Config().PetChangeNameDiamondCost : 0));
    if (auto *field = inputField.get())
        field->onValueChanged.addListener(
            {engine::DelegateKey{this, "petRename.value"}, [this](std::string t) { OnValueChanged(t); }});
}

// Writes back only when something was cut. A text that was cut once passes unchanged the next
// time, so a repeated notification from setText ends there.
void PetRenamePage::OnValueChanged(const std::string &text) {
    const std::string cut = CutToUtf16Units(text, kMaxNameUnits);
    if (cut != text && inputField)
        inputField->setText(cut);
}

void PetRenamePage::SetData(PetModel *model) {
    _model = model;
    if (!model)
        return;
    if (auto *field = inputField.get()) {
        // A name typed on a CJK device needs the device's own font.
        if (field->textComponent && Nerith::Framework::LocalizationHelper::HasSystemFont())
            field->textComponent->font = Nerith::Framework::LocalizationHelper::SystemFont().get();
        // Uses the stored name, not Name(), so a pet without one starts with an empty field.
        // Setting it without notice keeps OnValueChanged out of the filling.
        field->setTextWithoutNotify(model->Archive.Name.value_or(std::string()));
        // Typed tags must appear as ordinary characters rather than style the text.
        if (field->textComponent)
            field->textComponent->richText = false;
    }
    setText(_placeholder, text("Pet_Rename_Enter"));
    setSprite(_petImage, model->BustSprite());
    if (auto *pets = svc().Pets()) {
        const auto &config = pets->Config();
        setSprite(_petBGImage, config.GetPetCommonBGHead(model->Rarity()));
        // Looked up with find so that a rarity without an entry leaves the background colour as it
        // was.
        auto it = config.PetCommonTextBGHeadDic.find(model->Rarity());
        if (auto *bg = _petTextBG.get(); bg && it != config.PetCommonTextBGHeadDic.end())
            bg->color = it->second;
    }
    UpdateName();
}

// Called from SetData and from the rename event; the event can arrive before a model is set, hence
// the check.
void PetRenamePage::UpdateName() {
    if (auto *t = _nameText.get(); t && _model) {
        t->richText = false;
        t->setText(_model->Name());
    }
}

bool PetRenamePage::OnMobileNativeBackEvent() {
    click();
    svc().ClosePage(UIPageId::PetRenamePage, true);
    return false;
}

void PetRenamePage::onEnable() {
    UIPage::onEnable();
    // Drops an earlier subscription first, so enabling twice does not leave two handlers. The
    // handler captures this, and onDisable ends it.
    _renameToken.Dispose();
    _renameToken = Nerith::Framework::EventBus::Global().Subscribe<PetChangeNameEvent>(
        [this](PetChangeNameEvent &) { UpdateName(); });
}

void PetRenamePage::onDisable() {
    _renameToken.Dispose();
    UIPage::onDisable();
}

void PetRenamePage::describe(engine::data::Describe<PetRenamePage> &d) {
    using T = PetRenamePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnChangeName", &T::_btnChangeName)
        .field("_diamondBtnText", &T::_diamondBtnText)
        .field("_nameText", &T::_nameText)
        .field("_petImage", &T::_petImage)
        .field("_petBGImage", &T::_petBGImage)
        .field("_petTextBG", &T::_petTextBG)
        .field("inputField", &T::inputField)
        .field("_placeholder", &T::_placeholder);
}

// --- Wiki.

void PetWikiPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petWiki.close", [this] {
        click();
        svc().ClosePage(UIPageId::PetWikiPage, true);
    });
    bind(_btnNext, this, "petWiki.next", [this] {
        click();
        OnNext();
    });
}

// With a null model UpdateUI returns early and the widgets keep what they showed before.
void PetWikiPage::SetData(PetModel *model) {
    _model = model;
    UpdateUI();
}

void PetWikiPage::OnNext() {
    auto *pets = svc().Pets();
    if (!pets || pets->PetModelsGotInCountry().empty())
        return;
    const auto &list = pets->PetModelsGotInCountry();
    auto it = std::find(list.begin(), list.end(), _model);
    // Steps through the owned pets and wraps round: in a list A, B, C, B leads to C and C to A. A
    // pet that is not in the list also leads to A. The end test has to come first, since it + 1 is
    // invalid on the end iterator.
    _model = it == list.end() || it + 1 == list.end() ? list.front() : *(it + 1);
    UpdateUI();
}

void PetWikiPage::UpdateUI() {
    auto *pets = svc().Pets();
    if (!_model || !pets)
        return;
    const PetModel &m = *_model;
    const auto &config = pets->Config();
    const auto r = m.Rarity();
    // With a single pet, next would only lead back to the same one.
    show(_btnNext, pets->PetModelsGotInCountry().size() > 1);
    setSprite(_petIcon, m.BustSprite());
    setSprite(_petIconBG, config.GetPetCommonBGHead(r));
    if (auto *t = _name.get()) {
        // The name can be the player's own text, so tags in it are shown as written.
        t->richText = false;
        t->setText(m.Name());
    }
    setSprite(_petRarityBG, config.GetPetWikiRarityBGDicSprite(r));
    setSprite(_petRarityImage, config.GetPetWikiRarityDicSprite(r));
    setText(_height, num(m.Info.Height) + "cm");
    setText(_weight, num(m.Info.Weight) + "kg");
    // The flag selects the male text and layer when true; the text and both layers have to follow
    // the same flag.
    setText(_gender, text(m.Info.Gender ? "male" : "female"));
    show(_maleLayer, m.Info.Gender);
    show(_femaleLayer, !m.Info.Gender);
    // The variety row can be null; its name and description are then blanked so that the previous
    // pet's texts do not remain.
    const auto *variety = m.Info.Variety_Ref;
    setText(_variety, variety ? text(variety->Name) : std::string());
    setText(_personality, text(m.Info.Personality));
    setText(_hobby, text(m.Info.Hobbby));
    setText(_introdution, variety ? text(variety->Desc) : std::string());
}

bool PetWikiPage::OnMobileNativeBackEvent() {
    click();
    svc().ClosePage(UIPageId::PetWikiPage, true);
    return false;
}

// The strings repeat the member names letter by letter, "_introdution" included. The compiler does
// not compare them, so a renamed member needs its string considered too.
void PetWikiPage::describe(engine::data::Describe<PetWikiPage> &d) {
    using T = PetWikiPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnNext", &T::_btnNext)
        .field("_petIconBG", &T::_petIconBG)
        .field("_petIcon", &T::_petIcon)
        .field("_name", &T::_name)
        .field("_height", &T::_height)
        .field("_gender", &T::_gender)
        .field("_variety", &T::_variety)
        .field("_weight", &T::_weight)
        .field("_personality", &T::_personality)
        .field("_hobby", &T::_hobby)
        .field("_introdution", &T::_introdution)
        .field("_maleLayer", &T::_maleLayer)
        .field("_femaleLayer", &T::_femaleLayer)
        .field("_petRarityBG", &T::_petRarityBG)
        .field("_petRarityImage", &T::_petRarityImage);
}

// --- Help.

void PetHelpPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petHelp.close", [this] { TryClose(); });
}

void PetHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Runs on each opening, so the fade and the closing lock start afresh every time.
    PlayAnim();
}

// Fades the groups in one after another and blocks closing until the last is done. Each step lasts
// 0.5, so three groups take 1.5 in all. The old sequence is killed first, or two sequences would
// write the same alphas and the old one could lift the lock early.
void PetHelpPage::PlayAnim() {
    _canClosePage = false;
    _animSequence.kill(false);
    _animSequence = engine::tw::sequence();
    for (auto &g : _canvasGroups) {
        if (!g)
            continue;
        // All groups are hidden right away, not when their own step starts; otherwise the later
        // ones would be visible while they wait.
        g->alpha = 0;
        // The tween outlives this loop, so it captures its own copy of the reference and checks it
        // at each step in case the group has gone.
        engine::Ref<engine::CanvasGroup> ref = g;
        _animSequence.append(engine::tw::to<float>([ref] { return ref ? ref->alpha : 0.f; },
                                                   [ref](float v) {
                                                       if (ref)
                                                           ref->alpha = v;
                                                   },
                                                   1.f, 0.5f));
    }
    _animSequence.onComplete([this] { _canClosePage = true; });
}

void PetHelpPage::TryClose() {
    // The close button and the back key both come through here, so either is silently ignored
    // while the groups fade in.
    if (!_canClosePage)
        return;
    sound(Audio::sfx_ui_common_page_close);
    svc().ClosePage(UIPageId::PetHelpPage, true);
}

bool PetHelpPage::OnMobileNativeBackEvent() {
    TryClose();
    return false;
}

void PetHelpPage::describe(engine::data::Describe<PetHelpPage> &d) {
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_canvasGroups", &PetHelpPage::_canvasGroups)
        .field("_btnClose", &PetHelpPage::_btnClose);
}

// --- Take-off confirmation.

void PetUnsignTipPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petUnsign.close", [this] {
        click();
        svc().ClosePage(UIPageId::PetUnsignTipPage, true);
    });
    bind(_btnConfirm, this, "petUnsign.confirm", [this] { OnConfirm(); });
}

void PetUnsignTipPage::OnConfirm() {
    // The action is taken out of the field before it runs, so a second confirm during the call
    // finds nothing to run. A moved-from function has no specified content, hence the explicit
    // null. Without an action the page just closes.
    auto action = std::move(_confirmAction);
    _confirmAction = nullptr;
    if (action)
        action();
    click();
    svc().ClosePage(UIPageId::PetUnsignTipPage, true);
}

bool PetUnsignTipPage::OnMobileNativeBackEvent() {
    click();
    svc().ClosePage(UIPageId::PetUnsignTipPage, true);
    return false;
}

void PetUnsignTipPage::describe(engine::data::Describe<PetUnsignTipPage> &d) {
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &PetUnsignTipPage::_btnClose)
        .field("_btnConfirm", &PetUnsignTipPage::_btnConfirm);
}

// --- Shortfall.

void PetCantUpdatePage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petShort.close", [this] { CloseSelf(); });
    bind(_btnDiamond, this, "petShort.diamond", [this] { OnDiamondBtnPressed(); });
    // Emptied first so that creating the page again does not list the gifts twice.
    _diamondsGift.clear();
    for (int id : cfg::TableManager::Tables().TbShopSystemConfig().Data().QuickDiamond)
        _diamondsGift.push_back(id);
}

// Turns a missing amount into diamonds. Pieces are priced by the pet's rarity, and 0 if that
// rarity has no entry; every other type uses the tin rate. At a rate of 5, 4 missing units cost
// 20.
std::int64_t PetCantUpdatePage::GetDiamond(PetUpdateConsumeType type, std::int64_t num) const {
    auto *pets = svc().Pets();
    if (!pets || !_model)
        return 0;
    const auto &config = pets->Config();
    if (type == PetUpdateConsumeType::SelfPieces) {
        auto it = config.PetPiecesDiamondExchageDic.find(_model->Rarity());
        return num * (it == config.PetPiecesDiamondExchageDic.end() ? 0 : it->second);
    }
    return num * config.TinDiamondExchage;
}

// Adds up the diamonds for all that is short of the next level, and with draw also fills the cost
// widgets. With 7 of 10 pieces at 5 diamonds each and 150 of 100 tin, only 3 pieces are short, so
// the result is 15; the spare tin gives no discount. Without a model or a next level it returns 0
// and draws nothing.
std::int64_t PetCantUpdatePage::Price(bool draw) {
    std::int64_t need = 0;
    const auto *next = _model ? _model->NextLevelInfo() : nullptr;
    if (!next)
        return 0;
    auto *pets = svc().Pets();
    for (std::size_t i = 0; i < next->UpgradeCost.size(); ++i) {
        const auto &cost = next->UpgradeCost[i];
        const std::int64_t held = _model->GetNum(cost.Type);
        if (held < cost.Num)
            need += GetDiamond(cost.Type, cost.Num - held);
        // There are widgets for two costs only. The price is added before this line, so a third
        // cost would still be charged.
        if (!draw || i > 1)
            continue;
        setSprite(i == 0 ? _icon1 : _icon2, pets ? _model->GetIconSprite(cost.Type, pets->Config()) : nullptr);
        setText(i == 0 ? _text1 : _text2, costText(held, cost.Num));
    }
    if (draw) {
        _hasCost2 = next->UpgradeCost.size() > 1;
        show(_cost2, _hasCost2);
    }
    return need;
}

void PetCantUpdatePage::SetData(PetModel *model) {
    _model = model;
    _diamondNeed = Price(true);
    // A price of 0 leaves nothing to sell, as with a null model or a pet without a next level, so
    // the page closes itself.
    if (_diamondNeed > 0) {
        Init(_diamondNeed);
        UpdateDaimondUI();
    } else {
        CloseSelf();
    }
}

void PetCantUpdatePage::Init(std::int64_t) {
    // The amount is not used here: the containers show the fixed gift list read in OnCreate, and a
    // purchase ends in OnBuySuccess.
    fillDiamondGifts(_goodsContainerList, _diamondsGift, [this] { OnBuySuccess(); });
}

void PetCantUpdatePage::UpdateDaimondUI() {
    setText(_diamondBtnText, std::to_string(_diamondNeed));
}

void PetCantUpdatePage::OnDiamondBtnPressed() {
    click();
    // What is short now is what is paid: a purchase or a draw may have moved the holdings since the page opened.
    _diamondNeed = Price(false);
    UpdateDaimondUI();
    if (!_model)
        return;
    // The holdings may have caught up since the page was filled; then nothing is charged.
    if (_diamondNeed <= 0) {
        CloseSelf();
        return;
    }
    // Checked before the transaction opens, so a player who is short loses nothing and the page
    // stays open.
    if (svc().GetCurrency(GameCurrencyType::Diamond) < _diamondNeed) {
        toast(text("General_Req_Diamond"));
        return;
    }
    {
        // The charge and everything it buys belong to one transaction, which is disposed of before
        // the page closes and the detail page is redrawn.
        Nerith::Framework::RecordHelper::RecordTransaction transaction(
            Nerith::Framework::RecordHelper::ETransactionName::Pet);
        svc().CostCurrency(GameCurrencyType::Diamond, _diamondNeed);
        // NextLevelInfo is not tested again: a price above 0 is only possible when Price found a
        // next level.
        for (const auto &cost : _model->NextLevelInfo()->UpgradeCost) {
            const std::int64_t held = _model->GetNum(cost.Type);
            if (held >= cost.Num)
                continue;
            // Pieces are set to the full need and tin is raised by the gap, and both end exactly
            // at the cost: 7 of 10 pieces become 10, and 60 of 100 tin gets 40 more.
            if (cost.Type == PetUpdateConsumeType::SelfPieces)
                _model->Archive.Pieces = static_cast<std::int32_t>(cost.Num);
            else
                svc().AddCurrency(GameCurrencyType::Tin, cost.Num - held);
        }
        transaction.Dispose();
    }
    CloseSelf();
    // The cast gives null when the detail page is not open, and the redraw is then skipped. It
    // comes after the payment so that the page reads the new holdings.
    if (auto *detail = dynamic_cast<PetDetailPage *>(svc().GetPage(UIPageId::PetDetailPage)))
        detail->UpdateUI();
}

void PetCantUpdatePage::CloseSelf() {
    click();
    svc().ClosePage(UIPageId::PetCantUpdatePage, true);
}

bool PetCantUpdatePage::OnMobileNativeBackEvent() {
    CloseSelf();
    return false;
}

void PetCantUpdatePage::describe(engine::data::Describe<PetCantUpdatePage> &d) {
    using T = PetCantUpdatePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_cost1", &T::_cost1)
        .field("_icon1", &T::_icon1)
        .field("_text1", &T::_text1)
        .field("_cost2", &T::_cost2)
        .field("_icon2", &T::_icon2)
        .field("_text2", &T::_text2)
        .field("_diamondBtnText", &T::_diamondBtnText)
        .field("_goodsContainerList", &T::_goodsContainerList);
}

} // namespace AppLogic::Pet
