/*
 * Puts a zone, a pet, a trouble type and an unlock flag in place, has the operate page redraw, and
 * reads back which pet layers, icons and texts are shown. Button presses are checked through the
 * calls recorded in panels, as text such as "open PetDetailPage 1001". A pet that joins later
 * reaches the page over the global event bus instead of a new SetData.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "game/sim/operate/OperatePageEvents.h"
#include "game/framework/events/EventBus.h"

namespace operatetest {
namespace {

using OperatePetPanel = OperatePageTest;

TEST_F(OperatePetPanel, ANonRoomZoneShowsOnlyTheTroubleBadge) {
    auto &laundry = Zone(1002, DevZoneType::LaundryRoom, {ZoneLevel({})});
    // No pet is set here: the trouble type alone must bring up the badge, while the pet slot stays
    // hidden.
    laundry.UpdateDevZoneTroubleType(TroubleType::PetSick);
    page->SetData(laundry, false);
    EXPECT_TRUE(shown(page->_petSickOrProtestLayer.get()));
    EXPECT_TRUE(shown(page->_petSickIcon.get()));
    EXPECT_FALSE(shown(page->_petProtestIcon.get()));
    EXPECT_FALSE(shown(page->PetLayer.get()));
}

TEST_F(OperatePetPanel, ALockedPetSystemHidesThePanelWhateverTheRoomHolds) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    FakePet pet;
    room.SetPet(&pet);
    panels.petUnlock = false;
    page->SetData(room, false);
    EXPECT_FALSE(shown(page->PetLayer.get()));
    panels.petUnlock = true;
    // Without a second SetData, UpdatePetUI has to read the unlock flag again and find the pet the
    // room already held.
    page->UpdatePetUI();
    EXPECT_TRUE(shown(page->PetLayer.get()));
    EXPECT_TRUE(shown(page->PetNormalLayer.get()));
    EXPECT_FALSE(shown(page->PetUnsignedLayer.get()));
}

TEST_F(OperatePetPanel, ASickPetGreysTheSlotAndItsButtonOpensTheHealPage) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    FakePet pet;
    room.SetPet(&pet);
    room.UpdateDevZoneTroubleType(TroubleType::PetSick);
    page->SetData(room, false);
    EXPECT_TRUE(shown(page->PetSickLayer.get()));
    EXPECT_TRUE(shown(page->_petGreyBG.get()));
    EXPECT_FALSE(shown(page->_petPropertyLayer.get()));
    page->_petSickOrProtestBtn->onClick.invoke();
    EXPECT_EQ(panels.count("open DevZonePetSickPage 1001"), 1);
    // The trouble changes without a redraw, so the handler must choose the page from the zone's
    // trouble at the moment of the press.
    room.UpdateDevZoneTroubleType(TroubleType::NoPetProtest);
    page->OnPetSickOrProtestBtnPressed();
    EXPECT_EQ(panels.count("open DevZoneNoPetProtestPage 1001"), 1);
    // Garbage opens no pet page. The bare "open" also counts longer entries, so 2 stands for the
    // two pages opened above.
    room.UpdateDevZoneTroubleType(TroubleType::Garbage);
    page->OnPetSickOrProtestBtnPressed();
    EXPECT_EQ(panels.count("open"), 2);
    EXPECT_TRUE(page->_backInitCamera);
}

TEST_F(OperatePetPanel, ThePetsLevelAndBuffText) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    FakePet pet;
    room.SetPet(&pet);
    struct Case {
        float income, likability;
        bool incomeIcon, likabilityIcon;
        const char *text;
    };
    // The buffs are not summed: 20 and 15 give 100 + 20 = 120, not 135, though both icons show.
    // Without an income buff the likability buff supplies the text, 100 + 15 = 115.
    const Case cases[] = {{20, 15, true, true, "x120%"}, {0, 15, false, true, "x115%"}, {12.5f, 0, true, false, "x112.5%"}};
    for (const auto &c : cases) {
        panels.pet.Level = 3;
        panels.pet.IncomeBuff = c.income;
        panels.pet.LikabilityBuff = c.likability;
        page->SetData(room, false);
        EXPECT_EQ(page->_petLevelText->text, "Lv.3");
        EXPECT_EQ(shown(page->_petIncomeBuffIcon.get()), c.incomeIcon) << c.text;
        EXPECT_EQ(shown(page->_petLikabilityBuffIcon.get()), c.likabilityIcon) << c.text;
        EXPECT_EQ(page->_petBuffText->text, c.text);
    }
}

TEST_F(OperatePetPanel, ASignEventSwitchesTheSlotAtOnceAndTheSlotOpensTheRightPage) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    page->SetData(room, false);
    EXPECT_TRUE(shown(page->PetUnsignedLayer.get()));
    page->_petMainBtn->onClick.invoke();
    EXPECT_EQ(panels.count("open PetSelectPage 1001"), 1);

    FakePet pet;
    room.SetPet(&pet);
    // The event is published with no field filled in, so the page must look at its own room for
    // the pet, and do so before Publish returns.
    AppLogic::PetSignEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_TRUE(shown(page->PetNormalLayer.get()));
    EXPECT_FALSE(shown(page->PetUnsignedLayer.get()));
    page->_petMainBtn2->onClick.invoke();
    EXPECT_EQ(panels.count("open PetDetailPage 1001"), 1);
}

} // namespace
} // namespace operatetest
