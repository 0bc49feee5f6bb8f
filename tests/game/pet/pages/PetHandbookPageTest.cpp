// The hand-book and the picker: how they open, what the tabs and sorts list, what a tap on a cell does, what a
// cell shows and the one pulse all markers share.
#include "PetPagesFixture.h"

#include "game/framework/localization/UiUtilityText.h"

#include "engine/anim/scene/AnimationClip.h"
#include "game/framework/anim/SimpleAnimation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace petpagetest {
namespace {

// With the fixture's three pets and only pet 1 owned, the All tab lists 3, the owned tab 1 and the
// missing tab 2. The counts checked below follow from that.
TEST(PetHandbookPage, OpensOnAllByLevelQuietlyAndKeepsTheDirection) {
    PetPages w;
    auto *book = w.book();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->SelectType, PetHandbookPageSelectType::All);
    // Index 1 is the Level entry in GetSortTypeByDropDownIndex, so the page opens sorted by level
    // without a tap on the drop-down.
    EXPECT_EQ(book->DropdownSorting->value(), 1);
    EXPECT_EQ(book->DropdownSorting->options().size(), 4u);
    EXPECT_TRUE(book->IsSortDescending());
    EXPECT_EQ(book->ModelList().size(), 3u);
    EXPECT_EQ(book->ModelList().front(), &w.pet(1)) << "the owned pet leads by level";
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_common_click), 0) << "opening is no click";

    // One tap flips descending to ascending. The page is then closed and opened again, and the
    // pointer is fetched anew, so the check reads what the next opening shows. The tab does not
    // carry over: it is All again.
    book->BtnSortingDirection->onClick.invoke();
    EXPECT_FALSE(book->IsSortDescending());
    w.fake.ClosePage(UIPageId::PetHandbookPage, false);
    book = w.book();
    EXPECT_FALSE(book->IsSortDescending()) << "the direction is kept between openings";
    EXPECT_EQ(book->SelectType, PetHandbookPageSelectType::All);

    // The chosen tab again only clicks; the other tab lists the missing pets.
    book->_btnSelectUnlock->onClick.invoke();
    // The count is taken after the first tap on the tab, so only the sound of the second tap is
    // measured. That tap must add one click and leave the list as it was.
    const auto clicks = w.fake.played(Audio::sfx_ui_common_click);
    const auto got = book->ModelList();
    book->_btnSelectUnlock->onClick.invoke();
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_common_click), clicks + 1);
    EXPECT_EQ(book->ModelList(), got);
    EXPECT_TRUE(PetPages::On(book->_btnUnlockSelectedBG));
    book->_btnSelectLocked->onClick.invoke();
    EXPECT_EQ(book->ModelList().size(), 2u);
    EXPECT_FALSE(PetPages::On(book->_btnUnlockSelectedBG));
    EXPECT_TRUE(PetPages::On(book->_btnLockedSelectedBG));
}

TEST(PetHandbookPage, EmptyListsShowTheirNotice) {
    PetPages w;
    // Pet 1 is owned from the start, so taking pets 2 and 3 leaves nothing missing and the UnGot
    // list comes out empty.
    w.manager.GetPet(2, "test");
    w.manager.GetPet(3, "test");
    auto *book = w.book();
    book->UpdateUI(PetHandbookPageSelectType::UnGot);
    EXPECT_TRUE(book->ModelList().empty());
    // Two notices exist: _allPetLayer for a list with no missing pets, and _noPetLayer for a
    // player who owns none. They must not show together.
    EXPECT_TRUE(PetPages::On(book->_allPetLayer));
    EXPECT_FALSE(PetPages::On(book->_noPetLayer));
    EXPECT_FALSE(PetPages::On(book->_bottomLayer));
}

TEST(PetHandbookPage, SignModeListsOwnedPetsZonePetFirstWithoutTabsOrMarkers) {
    PetPages w;
    w.manager.GetPet(3, "test");
    w.manager.GetPet(2, "test");
    // Three pieces and 50 tin make pet 1 ready to upgrade, and the assert proves it. Without that,
    // the marker check at the end would hold simply because no pet had a reason to show one.
    w.pet(1).Archive.Pieces = 3;
    w.game.wallet[GameCurrencyType::Tin] = 50;
    ASSERT_TRUE(w.pet(1).CanUpgrade());
    // Pet 2 is signed to the same zone the picker opens for, which is what puts it at the front of
    // the list.
    ASSERT_TRUE(w.manager.EmployPet(1002, 2));
    auto *book = w.book(PetHandbookPageUseType::Sign, 1002);
    EXPECT_FALSE(PetPages::On(book->_btnSelectUnlock));
    EXPECT_FALSE(PetPages::On(book->_btnSelectLocked));
    EXPECT_EQ(book->SelectType, PetHandbookPageSelectType::Got);
    ASSERT_EQ(book->ModelList().size(), 3u);
    EXPECT_EQ(book->ModelList().front(), &w.pet(2));
    for (auto *cell : PetPages::cells(*book))
        EXPECT_FALSE(PetPages::On(cell->_canLevelUpObj) || PetPages::On(cell->_canLevelUpObj2));
}

TEST(PetHandbookPage, AnEmptyPickerShowsTheOwnedNoticeOnly) {
    PetPages w;
    // This removes pet 1, which the fixture hands out. The picker lists owned pets only, so pets 2
    // and 3 do not fill the gap.
    w.manager.DeleteAllPetsDebug();
    auto *none = w.book(PetHandbookPageUseType::Sign, 1001);
    EXPECT_TRUE(none->ModelList().empty());
    EXPECT_TRUE(PetPages::On(none->_noPetLayer));
    EXPECT_FALSE(PetPages::On(none->_allPetLayer));
}

TEST(PetHandbookPage, DropDownIndexPicksTheSortKey) {
    // The drop-down offers four options, 0 to 3. Index 7 lies past them and still maps to GetTime,
    // the same key as index 3.
    const std::pair<int, PetModelSortType> cases[] = {{0, PetModelSortType::Quality},
                                                      {1, PetModelSortType::Level},
                                                      {2, PetModelSortType::BuffType},
                                                      {3, PetModelSortType::GetTime},
                                                      {7, PetModelSortType::GetTime}};
    for (auto [index, sort] : cases)
        EXPECT_EQ(PetHandbookPage::GetSortTypeByDropDownIndex(index), sort) << index;
}

// The picker always opens for zone 1001 and the tap is always on pet 1. What differs per row is
// where pet 1 is signed and which zone is sick, and that alone decides between signing, asking
// first and refusing with a toast.
TEST(PetHandbookPage, PickerTapsSignMoveOrTakeOff) {
    struct Case {
        const char *what;
        int signedTo;   // where pet 1 is before the tap; 0 for nowhere
        int sickZone;   // a zone whose pet is sick; 0 for none
        bool asksFirst; // the take-off tip opens and is confirmed
        int zoneAfter;  // pet 1's zone after
        bool closes;    // the picker closes
        bool toast;     // "Pet_Sick_Remove"
    };
    // In the fourth row pet 1 sits in sick zone 1002, so it stays there, the picker stays open and
    // one toast appears. In the fifth row pet 1 is idle but zone 1001 holds a sick pet, so pet 1
    // ends with zone 0.
    const Case cases[] = {
        {"an idle pet signs at once", 0, 0, false, 1001, true, false},
        {"the zone's own pet asks, then comes off", 1001, 0, true, 0, true, false},
        {"a pet signed elsewhere asks, then moves", 1002, 0, true, 1001, true, false},
        {"a sick pet only tells", 1002, 1002, false, 1002, false, true},
        {"a zone whose pet is sick only tells", 0, 1001, false, 0, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new fixture, so recorded calls, signed zones and open pages from one row
        // cannot leak into the next.
        PetPages w;
        w.manager.GetPet(2, "test");
        if (c.signedTo)
            ASSERT_TRUE(w.manager.EmployPet(c.signedTo, 1));
        // Only the last row gets here. Its sick zone needs a pet in it while pet 1 stays idle, so
        // pet 2 takes the place.
        if (c.sickZone == 1001 && !c.signedTo)
            ASSERT_TRUE(w.manager.EmployPet(1001, 2));
        // Sickness is entered by zone id, not by pet id: a pet counts as sick through the zone it
        // is signed to.
        if (c.sickZone)
            w.game.sick.insert(c.sickZone);
        auto *book = w.book(PetHandbookPageUseType::Sign, 1001);
        PetHandbookItem *cell = nullptr;
        // The cell is looked up by its model because its place varies: in the last row pet 2
        // belongs to the zone and leads the list.
        for (auto *item : PetPages::cells(*book))
            if (item->Model() == &w.pet(1))
                cell = item;
        ASSERT_NE(cell, nullptr);
        cell->_btnMain->onClick.invoke();
        if (c.asksFirst) {
            auto *tip = w.page<PetUnsignTipPage>(UIPageId::PetUnsignTipPage);
            ASSERT_NE(tip, nullptr);
            tip->_btnConfirm->onClick.invoke();
        } else {
            EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetUnsignTipPage));
        }
        EXPECT_EQ(w.pet(1).DevZoneId(), c.zoneAfter);
        EXPECT_EQ(w.pages.IsOpen(UIPageId::PetSelectPage), !c.closes);
        // The count compares whole recorded strings, so a toast with another text does not match,
        // and the same toast shown twice fails as well.
        EXPECT_EQ(w.fake.count("toast " + Nerith::Framework::UiUtility::GetText("Pet_Sick_Remove")), c.toast ? 1 : 0)
            << ::testing::PrintToString(w.fake.calls);
    }
}

// The last argument of book() is passed on to SetUseType as the normal-sign flag. Pet 1 is signed
// in both rounds, but the show runs only when the flag is true. Pet 1 is the only owned pet, so
// the first cell is its cell.
TEST(PetHandbookPage, OnlyASignFromTheZonePagesPlaysTheShow) {
    for (bool normal : {true, false}) {
        PetPages w;
        auto *book = w.book(PetHandbookPageUseType::Sign, 1001, normal);
        PetPages::cells(*book).front()->_btnMain->onClick.invoke();
        EXPECT_EQ(w.pet(1).DevZoneId(), 1001);
        EXPECT_EQ(w.manager.IsSignShowRunning(), normal) << normal;
        w.manager.StopSignShow();
    }
}

TEST(PetHandbookPage, CellsShowBuffSicknessAndNamesAsTyped) {
    struct Case {
        float income, like;
        bool sick;
        const char *buff;
        bool incomeIcon, likeIcon;
    };
    // The two buffs are not added up: 25 and 10 give x125%, not x135%. With no income buff the
    // 12.5 shows as x112.5%, and with neither the text is x100%. Each icon follows its own value
    // and is off at zero.
    const Case cases[] = {{25, 10, false, "x125%", true, true},
                          {0, 0, false, "x100%", false, false},
                          {0, 12.5f, true, "x112.5%", false, true}};
    for (const auto &c : cases) {
        PetPages w;
        // LevelInfo hands out a read-only row, so the cast lets the test write the buffs into the
        // very row the pet reads. It must happen before the page opens and fills its cells.
        auto &row = const_cast<cfg::Hearthold::PetLevelInfo &>(*w.pet(1).LevelInfo());
        row.IncomeBuff = c.income;
        row.LikabilityBuff = c.like;
        w.pet(1).Archive.Name = "<b>Rex</b>";
        if (c.sick) {
            ASSERT_TRUE(w.manager.EmployPet(1001, 1));
            w.game.sick.insert(1001);
        }
        auto *book = w.book();
        auto *cell = PetPages::cells(*book).front();
        ASSERT_EQ(cell->Model(), &w.pet(1));
        EXPECT_EQ(PetPages::Txt(cell->_buffText), c.buff);
        // activeSelf reads the icon's own switch and ignores its parents. The sick row needs this
        // reading, as it expects the like icon on while the property layer is off.
        EXPECT_EQ(cell->_incomeBuffIcon->activeSelf(), c.incomeIcon);
        EXPECT_EQ(cell->_likabilityBuffIcon->activeSelf(), c.likeIcon);
        EXPECT_EQ(PetPages::On(cell->_sickLayer), c.sick);
        EXPECT_EQ(PetPages::On(cell->_propertyLayer), !c.sick);
        EXPECT_EQ(PetPages::On(cell->_unlockIconImageGreyBG), c.sick);
        EXPECT_FLOAT_EQ(cell->_unlockIconUiEffect->toneIntensity(), c.sick ? 1.f : 0.f);
        EXPECT_EQ(PetPages::Txt(cell->_nameText), "<b>Rex</b>");
        EXPECT_FALSE(cell->_nameText->richText) << "a tag in a name shows as typed";
        // Owned pets lead the list, so the last cell belongs to a pet not yet owned, and its name
        // is hidden.
        EXPECT_EQ(PetPages::Txt(PetPages::cells(*book).back()->_nameText), "???");
    }
}

TEST(PetHandbookPage, AllMarkersPulseOnOneClock) {
    PetPages w;
    w.manager.GetPet(2, "test");
    // Both pets need pieces, and the wallet enough tin, for two markers to show at once. One
    // marker could not prove a shared clock.
    for (int id : {1, 2})
        w.pet(id).Archive.Pieces = 3;
    w.game.wallet[GameCurrencyType::Tin] = 100;
    auto *book = w.book();
    auto shown = PetPages::cells(*book);
    ASSERT_GE(shown.size(), 2u);
    ASSERT_TRUE(PetPages::On(shown[0]->_canLevelUpObj) && PetPages::On(shown[1]->_canLevelUpObj));
    // The sample clip, read from its file: the fixture loads page templates only.
    std::ifstream in(std::string(HH_SOURCE_DIR) +
                     "/content/packages/assets/Assets/UI/Clips/PetHandbook_CanLevelup.json");
    auto clip = engine::AnimationClip::fromJson(nlohmann::json::parse(in));
    ASSERT_NE(clip, nullptr);
    for (auto *cell : shown) {
        // The clip and its cached length are set together so that both describe the same
        // animation.
        cell->CanLevelupClip->Clips.at(0).Clip = clip.get();
        cell->CanLevelupClip->Clips.at(0).LengthCache = clip->length;
    }
    // Opening the page has already run a step, so the clock is set back to zero. The first tick
    // reaches 1.0, inside the 1.333 clip. The second reaches 1.5 and wraps to about 0.167.
    book->levelUpAnimationTime = 0;
    book->TickPulse(1.0f);
    book->TickPulse(0.5f);
    EXPECT_NEAR(book->levelUpAnimationTime, 1.5f - 1.333f, 1e-4f) << "the clock wraps at the clip's length";
    // Equal scales alone would also hold if neither marker moved, so the last check asks for a
    // scale above 1 to show that the clip is really applied.
    const auto scale = [](PetHandbookItem *c) { return c->_canLevelUpObj->transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(shown[0]), scale(shown[1]));
    EXPECT_GT(scale(shown[0]), 1.f);
}

} // namespace
} // namespace petpagetest
