/*
 * Draws a room's pet page and the card shown when a pet is sealed to a room. Both pages store only
 * a zone id and look the pet up through ZonePet on each redraw, so they follow the model without
 * holding a pet pointer. The room page redraws on SetData and on any sign or unsign event while
 * enabled; its tenant half is drawn first and does not depend on a pet. The card draws once per
 * SetData, starts its animation and delays a second sound, which is dropped if the card goes away
 * early.
 */
#include "game/pet/pages/PetZonePages.h"

#include "cfg/rows/PetLevelInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetPageKit.h"

namespace AppLogic::Pet {

using namespace Kit;
using Audio = Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

// Scans the manager's pets and returns the first match. Ids of 0 and below mean no room, so a pet
// whose own zone id is 0 is never returned for one. The pointer is borrowed from the manager, so
// look it up again instead of storing it.
PetModel *ZonePet(int zoneId) {
    auto *pets = svc().Pets();
    if (!pets || zoneId <= 0)
        return nullptr;
    for (const auto &p : pets->PetModels())
        if (p->DevZoneId() == zoneId)
            return p.get();
    return nullptr;
}

namespace {
// The buff a row gives, of the kind the pet gives.
float buffOf(const PetModel &pet) {
    // Without a level row the buff is 0, which the room page then shows as 100%.
    const auto *row = pet.LevelInfo();
    if (!row)
        return 0;
    return pet.IsPetBuffIsIncome() ? row->IncomeBuff : row->LikabilityBuff;
}
} // namespace

// --- A room's pet page.

void PetDevZonePage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petZone.close", [this] {
        click();
        svc().ClosePage(UIPageId::PetDevZonePage, true);
    });
    // Three buttons lead to the same picker. The loop goes over addresses so that bind works on
    // the page's own fields and not on copies.
    for (auto *b : {&_petManageBtn, &_petManageBtn2, &_petManageBtn3})
        bind(*b, this, "petZone.manage", [this] { OpenPicker(); });
    bind(_petHealthInfoBtn, this, "petZone.tip", [this] {
        click();
        if (_petHealthInfo)
            _petHealthInfo->TryShow();
    });
    // The full bar size is measured here, before UpdateUI first narrows the bar. Measured later,
    // an already shortened bar would be taken for the full one and would shrink with every redraw.
    if (auto *bar = _rectHealthProgressImage.get())
        _healthImageSize = {bar->rect().width, bar->rect().height};
}

void PetDevZonePage::OpenPicker() {
    click();
    // The picker is the handbook page under another page id, switched to signing for this room. If
    // the open fails or gives another type, the cast is null and nothing more happens.
    if (auto *picker = dynamic_cast<PetHandbookPage *>(svc().OpenPage(UIPageId::PetSelectPage, true)))
        picker->SetUseType(PetHandbookPageUseType::Sign, _devzoneModel, true);
}

void PetDevZonePage::SetData(int zoneId) {
    // Stored first, because UpdateUI and everything it calls read the zone from this field.
    _devzoneModel = zoneId;
    UpdateUI();
}

// Safe to repeat at any time after SetData: it reads the facts and the pet afresh and sets every
// layer both ways, so a layer shown for the last state is hidden again when it no longer applies.
void PetDevZonePage::UpdateUI() {
    RefreshTalent();
    const PetZoneFacts zone = svc().ZoneFacts(_devzoneModel);
    setText(_roomText, zone.NameIdt.empty() ? std::string() : text(zone.NameIdt));
    PetModel *pet = ZonePet(_devzoneModel);
    show(_petBuffLayer, pet != nullptr);
    show(PetNormalLayer, pet != nullptr);
    show(PetUnsignedLayer, pet == nullptr);
    show(_petManageBtnRedPoint, pet == nullptr);
    show(_petMainPropertyLayer, !zone.PetSick);
    show(_petSickLayer, pet && zone.PetSick);
    // Everything below reads the pet. For an empty room the labels keep their last values, and the
    // layers switched above decide what is seen.
    if (!pet)
        return;
    auto *pets = svc().Pets();
    if (auto *name = _petNameText.get()) {
        // A pet's name can be changed by the player, so markup is turned off before the text is
        // set; a name such as <b>Rex</b> then shows its tags as plain characters.
        name->richText = false;
        name->setText(pet->Name());
    }
    setSprite(_petNormalIcon, pet->HeadSprite());
    setText(_petLevelText, "Lv." + std::to_string(pet->Level()));
    if (pets) {
        const auto &config = pets->Config();
        setSprite(_petBG, config.GetPetCommonBGHead(pet->Rarity()));
        auto it = config.PetCommonTextBGHeadDic.find(pet->Rarity());
        // A rarity missing from the table leaves the current colour in place.
        if (auto *bg = _petTextBG.get(); bg && it != config.PetCommonTextBGHeadDic.end())
            bg->color = it->second;
    }
    show(_petSickBG, zone.PetSick);
    show(_petCanUpgrade, pet->CanUpgrade());
    const bool income = pet->IsPetBuffIsIncome();
    show(_petIncomeBuffIcon, income);
    show(_petLikabilityBuffIcon, !income);
    // The buff is a bonus on top of 100: a row value of 20 reads as 120%.
    setText(_petBuffText, text(income ? "Pet_Buff_Cash" : "Pet_Buff_Intimacy", num(buffOf(*pet) + 100) + "%"));
    // The health layer stays hidden until the sickness tutorial is complete; its text and bar are
    // filled below all the same.
    show(_petHealthLayer, pets && pets->IsPetSickTutorialComplete());
    const auto *row = pet->LevelInfo();
    const float hp = row ? row->Health : 0;
    setText(_petHealthText, text("Pet_Prop_Physique", num(hp)));
    // Health is taken out of 100: at 80, a bar measured 200 wide becomes 160. The width is always
    // derived from the measured size, never from the current one, and the height is left alone.
    if (auto *bar = _rectHealthProgressImage.get())
        bar->sizeDelta = {hp / 100 * _healthImageSize.x, bar->sizeDelta.y};
    // The probability is stored as a fraction: 0.05 reads as 5%.
    setText(_petHealthInfoText, text("Pet_Prop_Sick_Rate", num((row ? row->SickProbability : 0) * 100) + "%"));
}

// Shows either the empty or the signed tenant unit. For a signed tenant, ShowTenant fills the
// name, stars and pictures and returns false when the tenant cannot be found.
void PetDevZonePage::RefreshTalent() {
    const PetZoneFacts zone = svc().ZoneFacts(_devzoneModel);
    show(NoSignTenantUnit, !zone.TenantSigned);
    show(SignTenantUnit, zone.TenantSigned);
    if (!zone.TenantSigned)
        return;
    if (!svc().ShowTenant(zone.SignTenantId, TenantNameQualityItem.get(), TenantStarUnit.get(), Icon.get(),
                          Photobg.get())) {
        // Leaves before _tenantModel is written, so it keeps the last tenant that was found, and
        // the experience panel is not redrawn from here.
        engine::logWarning("未能找到 SignTalentId " + std::to_string(zone.SignTenantId) + " 对应的 TenantModel");
        return;
    }
    // Set before the panel is drawn, because UpdateExpRatePanel takes its tenant from this field.
    _tenantModel = zone.SignTenantId;
    UpdateExpRatePanel();
}

// Can be called by itself to refresh only the experience, so it makes its own checks. TenantExp
// fills exp and is asked last, once there is a signed tenant and a known id.
void PetDevZonePage::UpdateExpRatePanel() {
    const PetZoneFacts zone = svc().ZoneFacts(_devzoneModel);
    PetTenantExp exp;
    if (!zone.TenantSigned || _tenantModel <= 0 || !svc().TenantExp(_tenantModel, exp))
        return;
    if (auto *fill = ExpProgressFill1.get())
        fill->setFillAmount(exp.Fill);
    setText(TextExpProgressText, exp.Percent);
    // Trouble outranks everything: a tenant at top level in a troubled room gets the failure text,
    // not the maximum label. The rate is shown only when neither applies.
    setText(ExpAddValue, zone.InTrouble   ? text("Failure_Power_Text")
                         : exp.IsMaxLevel ? text("Common_Guest_Info_Max")
                                          : exp.Rate);
}

void PetDevZonePage::PlayPropertyAnimation() {
    if (auto *anim = _petPropertyAnimation.get())
        anim->Play("PetPropertyAni");
}

bool PetDevZonePage::OnMobileNativeBackEvent() {
    click();
    svc().ClosePage(UIPageId::PetDevZonePage, true);
    return false;
}

void PetDevZonePage::onEnable() {
    UIPage::onEnable();
    // Drops leftover tokens first, so that enabling twice without a disable between cannot
    // subscribe twice.
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
    auto &bus = Nerith::Framework::EventBus::Global();
    // The event's content is ignored, so a pet signed to another room also causes a redraw. Since
    // UpdateUI reads the model, the redraw is right only if the model has changed before the event
    // is sent.
    _tokens.push_back(bus.Subscribe<PetSignEvent>([this](PetSignEvent &) { UpdateUI(); }));
    _tokens.push_back(bus.Subscribe<PetUnSignEvent>([this](PetUnSignEvent &) { UpdateUI(); }));
}

void PetDevZonePage::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
    UIPage::onDisable();
}

void PetDevZonePage::describe(engine::data::Describe<PetDevZonePage> &d) {
    using T = PetDevZonePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_roomText", &T::_roomText)
        .field("PetUnsignedLayer", &T::PetUnsignedLayer)
        .field("PetNormalLayer", &T::PetNormalLayer)
        .field("_petManageBtn", &T::_petManageBtn)
        .field("_petManageBtn2", &T::_petManageBtn2)
        .field("_petManageBtn3", &T::_petManageBtn3)
        .field("_petManageBtnRedPoint", &T::_petManageBtnRedPoint)
        .field("_petBG", &T::_petBG)
        .field("_petTextBG", &T::_petTextBG)
        .field("_petSickBG", &T::_petSickBG)
        .field("_petNormalIcon", &T::_petNormalIcon)
        .field("_petNameText", &T::_petNameText)
        .field("_petLevelText", &T::_petLevelText)
        .field("_petBuffLayer", &T::_petBuffLayer)
        .field("_petMainPropertyLayer", &T::_petMainPropertyLayer)
        .field("_petIncomeBuffIcon", &T::_petIncomeBuffIcon)
        .field("_petLikabilityBuffIcon", &T::_petLikabilityBuffIcon)
        .field("_petBuffText", &T::_petBuffText)
        .field("_petHealthText", &T::_petHealthText)
        .field("_rectHealthProgressImage", &T::_rectHealthProgressImage)
        .field("_petHealthLayer", &T::_petHealthLayer)
        .field("_petHealthInfoBtn", &T::_petHealthInfoBtn)
        .field("_petHealthInfo", &T::_petHealthInfo)
        .field("_petHealthInfoText", &T::_petHealthInfoText)
        .field("_petSickLayer", &T::_petSickLayer)
        .field("_petCanUpgrade", &T::_petCanUpgrade)
        .field("_petPropertyAnimation", &T::_petPropertyAnimation)
        .field("NoSignTenantUnit", &T::NoSignTenantUnit)
        .field("SignTenantUnit", &T::SignTenantUnit)
        .field("Icon", &T::Icon)
        .field("Photobg", &T::Photobg)
        .field("TenantNameQualityItem", &T::TenantNameQualityItem)
        .field("TextExpProgressText", &T::TextExpProgressText)
        .field("ExpProgressFill1", &T::ExpProgressFill1)
        .field("ExpAddValue", &T::ExpAddValue)
        .field("TenantStarUnit", &T::TenantStarUnit);
}

// --- The seal card.

void PetSignSealPage::SetData(int zoneId) {
    RefDevZoneModel = zoneId;
    UpdatePetUI();
    if (auto *anim = _sealAnimation.get())
        anim->Play("PetSeal");
    sound(Audio::sfx_ui_pet_sign_barks_common);
    // Drops a sound still waiting from an earlier SetData, which would otherwise play as well as
    // the new one.
    _signSound.kill(false);
    // On real time: the show holds the game's time scale at 0 while the card is up.
    _signSound = engine::tw::delayedCall(
        kSignSoundDelay,
        [this] {
            // The handle is cleared as the delay ends, so SignSoundPending turns false before the
            // sound starts.
            _signSound = {};
            sound(Audio::sfx_ui_pet_sign);
        },
        true);
}

// With no pet in the zone the card is left as it was.
void PetSignSealPage::UpdatePetUI() {
    PetModel *pet = ZonePet(RefDevZoneModel);
    if (!pet)
        return;
    auto *pets = svc().Pets();
    setSprite(_petNormalIcon, pet->HeadSprite());
    // Without a manager there is no config to ask, and a null sprite is passed on.
    setSprite(_petIconBG, pets ? pets->Config().GetPetCommon2BG(pet->Rarity()) : nullptr);
    setText(_petLevelText, "Lv." + std::to_string(pet->Level()));
    const auto *row = pet->LevelInfo();
    const float income = row ? row->IncomeBuff : 0, like = row ? row->LikabilityBuff : 0;
    // Goes by the row's values, where the room page asks the pet for its buff kind. With income 0
    // and likability 15, only the likability icon shows and the text is made from 15. If both were
    // positive, both icons would show but the text would use income.
    show(_petIncomeBuffIcon, income > 0);
    show(_petLikabilityBuffIcon, like > 0);
    setText(_petBuffText, buffMultiplier(income > 0 ? income : like));
}

// A card closed before its sound is due takes the sound with it.
void PetSignSealPage::OnCloseBefore() {
    // The delayed callback captures this, so it is cancelled before the base class carries on with
    // closing.
    _signSound.kill(false);
    _signSound = {};
    UIPage::OnCloseBefore();
}

void PetSignSealPage::onDisable() {
    // Covers a card that is disabled without OnCloseBefore having run; after a normal close the
    // handle is already empty.
    _signSound.kill(false);
    _signSound = {};
    UIPage::onDisable();
}

void PetSignSealPage::describe(engine::data::Describe<PetSignSealPage> &d) {
    using T = PetSignSealPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_sealAnimation", &T::_sealAnimation)
        .field("_petIconBG", &T::_petIconBG)
        .field("_petNormalIcon", &T::_petNormalIcon)
        .field("_petLevelText", &T::_petLevelText)
        .field("_petIncomeBuffIcon", &T::_petIncomeBuffIcon)
        .field("_petLikabilityBuffIcon", &T::_petLikabilityBuffIcon)
        .field("_petBuffText", &T::_petBuffText);
}

} // namespace AppLogic::Pet
