/*
 * Runs the two pages that end a room's pet trouble, by payment, for free or by signing a pet.
 * SetData stores the zone id, and every later step asks the service about that zone again instead
 * of keeping a copy of its state. A paid button checks the price, then the balance, then that the
 * trouble still lasts, and only then charges and completes the trouble inside one record
 * transaction. While enabled, each page also watches for its trouble ending elsewhere and closes
 * itself.
 */
#include "game/pet/pages/PetTroublePages.h"

#include "engine/data/Describe.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetPageKit.h"
#include "game/pet/pages/PetZonePages.h"
#include "game/record/RecordManager.h"

namespace AppLogic::Pet {

using namespace Kit;
using Audio = Nerith::Framework::Audio::AudioClipName;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;
namespace RH = Nerith::Framework::RecordHelper;

// Gives code outside this file the page kit's cost text without including the kit.
std::string KitText(std::int64_t held, std::int64_t cost) {
    return costText(held, cost);
}

namespace {
// Null while there is no pet manager, so callers test it before reading a price.
const PetConfig *config() {
    auto *pets = svc().Pets();
    return pets ? &pets->Config() : nullptr;
}
std::int64_t held(GameCurrencyType type) {
    return svc().GetCurrency(type);
}
} // namespace

// --- Sick pet.

void DevZonePetSickPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petSick.close", [this] {
        click();
        Close();
    });
    bind(_btnDiamond, this, "petSick.diamond", [this] { OnDiamond(); });
    bind(_btnMedicalKit, this, "petSick.kit", [this] { OnMedicalKit(); });
    // The diamond price is written once, at creation, because it does not depend on what the
    // player holds. The kit label does, so DrawKits rewrites it.
    if (auto *c = config())
        setText(_diamondBtnText, std::to_string(c->PetSickDiamondCost));
}

void DevZonePetSickPage::SetData(int zoneId) {
    _refDevZoneModel = zoneId;
    DrawKits();
    PetModel *pet = ZonePet(zoneId);
    // A room without a pet still gets its sentence, with an empty name in it.
    setText(_descText, text("Pet_Heal_Desc", pet ? pet->Name() : std::string()));
}

// Grey only while short: at a cost of 3, holding 2 shows the grey background and holding 3 hides
// it. The button itself is not disabled, so OnMedicalKit repeats the test. Without a config the
// cost counts as 0.
void DevZonePetSickPage::DrawKits() {
    const std::int64_t cost = config() ? config()->PetSickMedicalKitCost : 0;
    const std::int64_t kits = held(GameCurrencyType::MedicalKit);
    setText(_medicalKitBtnText, KitText(kits, cost));
    show(_btnMedicalKitGreyBg, kits < cost);
}

void DevZonePetSickPage::OnDiamond() {
    const auto *c = config();
    if (!c)
        return;
    const std::int64_t cost = c->PetSickDiamondCost;
    // Holding exactly the cost is enough. The purchase page is given the whole cost, not the
    // shortfall: with 30 held and a cost of 50 it receives 50.
    if (held(GameCurrencyType::Diamond) < cost) {
        svc().OpenQuickDiamondPage(cost);
        return;
    }
    // The trouble may have ended while the page was open: then there is nothing to pay for.
    if (!svc().ZoneFacts(_refDevZoneModel).PetSick) {
        Close();
        return;
    }
    sound(Audio::sfx_ui_common_cost_diamond);
    {
        // The charge and the cure share one Pet transaction, so they are recorded together; it is
        // disposed before the sound, the closing and the toast.
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        svc().CostCurrency(GameCurrencyType::Diamond, cost);
        // The flag picks the trouble: true for the sick pet, false for the protest, the same sense
        // as in WatchTroubleEnd.
        svc().CompleteZoneTrouble(_refDevZoneModel, true);
        transaction.Dispose();
    }
    sound(Audio::sfx_ui_pet_heal);
    Close();
    toast(text("Healed_Pet_Tips"));
}

// Follows the same path as OnDiamond, but a shortage only brings a toast, as no purchase page is
// opened for kits. The click sounds on every press, while OnDiamond waits with its cost sound
// until payment is certain.
void DevZonePetSickPage::OnMedicalKit() {
    click();
    const auto *c = config();
    if (!c)
        return;
    const std::int64_t cost = c->PetSickMedicalKitCost;
    if (held(GameCurrencyType::MedicalKit) < cost) {
        toast(text("Insuff_MedicalKit"));
        return;
    }
    if (!svc().ZoneFacts(_refDevZoneModel).PetSick) {
        Close();
        return;
    }
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        svc().CostCurrency(GameCurrencyType::MedicalKit, cost);
        svc().CompleteZoneTrouble(_refDevZoneModel, true);
        transaction.Dispose();
    }
    sound(Audio::sfx_ui_pet_heal);
    Close();
    toast(text("Healed_Pet_Tips"));
}

// The kits are credited at once, but the label is redrawn only when the flight ends, so the number
// changes as the kits land. The callback holds a Ref instead of this and tests it, because the
// page may be gone by then.
void DevZonePetSickPage::TutorialAddCurrency(int medicalKitCount) {
    svc().AddCurrency(GameCurrencyType::MedicalKit, medicalKitCount);
    engine::Ref<DevZonePetSickPage> self(this);
    svc().FlyMedicalKit(_transFlyStartTrans.get(), _btnMedicalKit ? &_btnMedicalKit->gameObject() : nullptr, [self] {
        if (auto *page = self.get())
            page->DrawKits();
    });
}

void DevZonePetSickPage::Close() {
    svc().ClosePage(UIPageId::DevZonePetSickPage, true);
}

bool DevZonePetSickPage::OnMobileNativeBackEvent() {
    click();
    Close();
    return false;
}

void DevZonePetSickPage::onEnable() {
    UIPage::onEnable();
    // Ends of other troubles pass by: with this page on zone 12, only a sick-pet end in zone 12
    // closes it, not one in zone 13 nor a protest's end. The tokens are kept because the callback
    // captures this and must not outlive the enabled page.
    for (auto &t : svc().WatchTroubleEnd([this](int zone, bool sick) {
             if (sick && zone == _refDevZoneModel)
                 Close();
         }))
        _tokens.push_back(std::move(t));
}

void DevZonePetSickPage::onDisable() {
    // Ends the subscriptions before the base class finishes disabling; onEnable makes new ones
    // next time.
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
    UIPage::onDisable();
}

void DevZonePetSickPage::describe(engine::data::Describe<DevZonePetSickPage> &d) {
    using T = DevZonePetSickPage;
    // Ties each widget field to a string key. Renaming a member leaves its key unchanged, so the
    // two have to be kept in step by hand.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_diamondBtnText", &T::_diamondBtnText)
        .field("_btnMedicalKit", &T::_btnMedicalKit)
        .field("_medicalKitBtnText", &T::_medicalKitBtnText)
        .field("_btnMedicalKitGreyBg", &T::_btnMedicalKitGreyBg)
        .field("_descText", &T::_descText)
        .field("_transFlyStartTrans", &T::_transFlyStartTrans);
}

// --- No-pet protest.

void DevZoneNoPetProtestPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petProtest.close", [this] {
        click();
        Close();
    });
    bind(_btnDiamond, this, "petProtest.diamond", [this] { OnDiamond(); });
    bind(_btnTutorialFree, this, "petProtest.free", [this] { OnFree(); });
    bind(_btnSign, this, "petProtest.sign", [this] { OnSign(); });
    if (auto *c = config())
        setText(_diamondBtnText, std::to_string(c->NoPetProtestDiamondCost));
}

void DevZoneNoPetProtestPage::SetData(int zoneId) {
    _refDevZoneModel = zoneId;
    // Exactly one of the free and the diamond button is shown. The choice is made here once, so a
    // guide that starts or ends later changes nothing until SetData runs again.
    const bool guide = svc().IsAnyGuideRunning();
    show(_btnTutorialFree, guide);
    show(_btnDiamond, !guide);
}

// Plays its sound on every press, even one that ends at the purchase page or finds the protest
// already over.
void DevZoneNoPetProtestPage::OnDiamond() {
    sound(Audio::sfx_ui_pet_mollify);
    const auto *c = config();
    if (!c)
        return;
    const std::int64_t cost = c->NoPetProtestDiamondCost;
    if (held(GameCurrencyType::Diamond) < cost) {
        svc().OpenQuickDiamondPage(cost);
        return;
    }
    // The protest may have ended while the page was open; closing here keeps the player from
    // paying for nothing.
    if (!svc().ZoneFacts(_refDevZoneModel).NoPetProtest) {
        Close();
        return;
    }
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        svc().CostCurrency(GameCurrencyType::Diamond, cost);
        svc().CompleteZoneTrouble(_refDevZoneModel, false);
        transaction.Dispose();
    }
    Close();
    toast(text("Pet_Tenant_Appease_Tips"));
    // Reached only after a charge, since the early returns above leave first; the free path spends
    // no gems and reports none.
    svc().ReportGemConsume("钻石安抚租客抗议", cost);
}

// Completes the protest like OnDiamond, but reads no price, charges nothing and sends no gem
// report.
void DevZoneNoPetProtestPage::OnFree() {
    sound(Audio::sfx_ui_pet_mollify);
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        svc().CompleteZoneTrouble(_refDevZoneModel, false);
        transaction.Dispose();
    }
    Close();
    toast(text("Pet_Tenant_Appease_Tips"));
}

// Opens the room's pet page for the same zone and leaves this one open. If signing a pet ends the
// protest, the watcher set in onEnable closes it. The cast yields null for a failed open or
// another page type, and the zone is then not passed on.
void DevZoneNoPetProtestPage::OnSign() {
    click();
    if (auto *page = dynamic_cast<PetDevZonePage *>(svc().OpenPage(UIPageId::PetDevZonePage, true)))
        page->SetData(_refDevZoneModel);
}

void DevZoneNoPetProtestPage::Close() {
    svc().ClosePage(UIPageId::DevZoneNoPetProtestPage, true);
}

bool DevZoneNoPetProtestPage::OnMobileNativeBackEvent() {
    click();
    Close();
    return false;
}

void DevZoneNoPetProtestPage::onEnable() {
    UIPage::onEnable();
    // The mirror of the sick page's watcher: it reacts to ends whose flag is false.
    for (auto &t : svc().WatchTroubleEnd([this](int zone, bool sick) {
             if (!sick && zone == _refDevZoneModel)
                 Close();
         }))
        _tokens.push_back(std::move(t));
}

void DevZoneNoPetProtestPage::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
    UIPage::onDisable();
}

void DevZoneNoPetProtestPage::describe(engine::data::Describe<DevZoneNoPetProtestPage> &d) {
    using T = DevZoneNoPetProtestPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnDiamond", &T::_btnDiamond)
        .field("_btnTutorialFree", &T::_btnTutorialFree)
        .field("_diamondBtnText", &T::_diamondBtnText)
        .field("_btnSign", &T::_btnSign);
}

} // namespace AppLogic::Pet
