// A room's pet page and the seal card: the pet card or the empty slot, the sick block, the tenant unit and its
// gain text, the picker road; the card's bark and its sound on real time, cancelled with the card.
#include "PetPagesFixture.h"

#include "engine/core/Engine.h"
#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

namespace petpagetest {
namespace {

using Nerith::Framework::UiUtility::GetText;

TEST(PetDevZonePage, ShowsTheRoomsPetTenantAndTrouble) {
    struct Case {
        const char *what;
        bool pet, sick, tenant, outage;
        std::string gain; // the tenant's gain text: its rate, or a text key; empty while the panel is untouched
    };
    const Case cases[] = {
        {"no pet", false, false, true, false, "3/s"},
        {"a sick pet", true, true, true, false, "Failure_Power_Text"},
        {"no tenant", true, false, false, false, ""},
        {"an outage", true, false, true, true, "Failure_Power_Text"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PetPages w;
        if (c.pet)
            ASSERT_TRUE(w.manager.EmployPet(1001, 1));
        PetZoneFacts facts;
        facts.Known = true;
        facts.NameIdt = "Room_1001";
        facts.PetSick = c.sick;
        facts.InTrouble = c.sick || c.outage;
        facts.TenantSigned = c.tenant;
        facts.SignTenantId = c.tenant ? 7 : -1;
        w.fake.zones[1001] = facts;
        w.fake.tenants[7] = PetTenantExp{0.5f, "50.0%", "3/s", false};
        auto *p = w.open<PetDevZonePage>(UIPageId::PetDevZonePage);
        p->SetData(1001);
        EXPECT_EQ(PetPages::On(p->PetNormalLayer), c.pet);
        EXPECT_EQ(PetPages::On(p->PetUnsignedLayer), !c.pet);
        EXPECT_EQ(PetPages::On(p->_petManageBtnRedPoint), !c.pet);
        EXPECT_EQ(PetPages::On(p->_petBuffLayer), c.pet);
        EXPECT_EQ(p->_petMainPropertyLayer->activeSelf(), !c.sick);
        EXPECT_EQ(PetPages::On(p->_petSickLayer), c.pet && c.sick);
        EXPECT_EQ(PetPages::On(p->SignTenantUnit), c.tenant);
        EXPECT_EQ(PetPages::On(p->NoSignTenantUnit), !c.tenant);
        EXPECT_EQ(PetPages::Txt(p->ExpAddValue), c.gain == "Failure_Power_Text" ? GetText(c.gain) : c.gain);
        if (c.pet)
            EXPECT_EQ(PetPages::Txt(p->_petLevelText), "Lv.1");
    }
}

TEST(PetDevZonePage, ManageButtonsOpenThePickerForTheRoom) {
    PetPages w;
    auto *p = w.open<PetDevZonePage>(UIPageId::PetDevZonePage);
    p->SetData(1001);
    p->_petManageBtn->onClick.invoke();
    auto *picker = w.page<PetHandbookPage>(UIPageId::PetSelectPage);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->UseType, PetHandbookPageUseType::Sign);
    EXPECT_EQ(picker->RefDevZoneModel, 1001);
    PetPages::cells(*picker).front()->_btnMain->onClick.invoke();
    EXPECT_EQ(w.pet(1).DevZoneId(), 1001);
    EXPECT_TRUE(PetPages::On(p->PetNormalLayer)) << "the sign redraws the room's page";
    EXPECT_TRUE(w.manager.IsSignShowRunning()) << "a sign from here plays the show";
    w.manager.StopSignShow();
}

TEST(PetDevZonePage, TheSealBarksAtOnceAndSignsOnRealTime) {
    PetPages w;
    ASSERT_TRUE(w.manager.EmployPet(1001, 1));
    auto *p = w.open<PetSignSealPage>(UIPageId::PetSignSealPage);
    engine::time().timeScale = 0; // the show holds the game still
    p->SetData(1001);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_sign_barks_common), 1);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_sign), 0);
    EXPECT_FALSE(p->OnMobileNativeBackEvent());
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetSignSealPage)) << "back does nothing";
    w.h->stepFor(1.4, 0.05);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_sign), 0);
    w.h->stepFor(0.2, 0.05);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_sign), 1);

    // Closed before the sound is due: it never plays.
    p->SetData(1001);
    w.h->stepFor(0.5, 0.05);
    w.fake.ClosePage(UIPageId::PetSignSealPage, false);
    w.h->stepFor(1.5, 0.05);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_sign), 1);
    engine::time().timeScale = 1;
}

} // namespace
} // namespace petpagetest
