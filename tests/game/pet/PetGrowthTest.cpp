// Copies, levels and names of a pet; signing it to rooms, the sick guards and the level hooks.
#include "PetFixture.h"
#include "tests/game/EventCount.h"

#include <gtest/gtest.h>

namespace {

using namespace pettest;

// The same call has three outcomes: an unowned pet goes to level 1, a copy adds the row's 10
// pieces, and at level 3, the top, those 10 pieces become 10 * 2 = 20 diamonds.
TEST(PetGrowth, ACopyMakesThePetOwnedThenAddsPiecesThenDiamondsAtTheTop) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    p.game.gameNow = 1234.5;
    p.manager.GetPet(1, "src");
    EXPECT_EQ(p.pet(1).Level(), 1);
    EXPECT_EQ(p.pet(1).Archive.GetTime, 1234.5);
    EXPECT_EQ(p.manager.PetModelsGotInCountry().size(), 1u);
    p.manager.GetPet(1, "src");
    EXPECT_EQ(p.pet(1).Archive.Pieces, 10);
    // Set directly to reach the top without paying for the levels between.
    p.pet(1).Archive.Level = 3;
    p.manager.GetPet(1, "src");
    EXPECT_EQ(p.pet(1).Archive.Pieces, 10);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::Diamond], 20);
}

TEST(PetGrowth, ALevelUpPaysItsExactCostOrNothingAndASignedPetsRoomIsReEvaluated) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    p.manager.GetPet(1, "");
    p.pet(1).Archive.Pieces = 3;
    // The pieces are enough and the Tin is one short. Both costs must be checked before either is
    // taken, or the pieces would be gone after the refusal.
    p.game.wallet[GameCurrencyType::Tin] = 49;
    EventCount<PetLevelUpEvent> levelUps;
    EXPECT_FALSE(p.manager.TryLevelUpPet(1));
    EXPECT_EQ(p.pet(1).Archive.Pieces, 3);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::Tin], 49);
    p.game.wallet[GameCurrencyType::Tin] = 50;
    ASSERT_TRUE(p.manager.EmployPet(1001, 1));
    // Drops the lines written by the signing, so the journal holds only what the level-up causes.
    p.game.journal.clear();
    EXPECT_TRUE(p.manager.TryLevelUpPet(1));
    EXPECT_EQ(p.pet(1).Level(), 2);
    EXPECT_EQ(p.pet(1).Archive.Pieces, 0);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::Tin], 0);
    EXPECT_EQ(p.game.journal, std::vector<std::string>{"evaluate 1001"});
    EXPECT_EQ(levelUps.n, 1);
}

TEST(PetGrowth, ARenameCountsUtf16UnitsAndRefusesWithTheRightToast) {
    struct Case {
        std::string name;
        std::int64_t diamonds;
        std::string told;
        bool renamed;
    };
    // Four bytes in UTF-8 but a surrogate pair in UTF-16, which tells a count of units apart from
    // one of bytes or of characters.
    const std::string emoji = "\xF0\x9F\x90\xB6"; // two UTF-16 units
    // The limit is 10 units: five emoji fill it exactly, and one letter more makes 11. In the
    // broken name, C3 announces a two-byte character but 28 cannot continue it, and such a name is
    // refused like a blank one.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJ", 20, "toast Change_Name_Tips", true},
        {"ABCDEFGHIJK", 20, "toast Pet_Name_Long", false},
        {emoji + emoji + emoji + emoji + emoji, 20, "toast Change_Name_Tips", true},
        {emoji + emoji + emoji + emoji + emoji + "A", 20, "toast Pet_Name_Long", false},
        {"", 20, "toast Pet_Name_Blank", false},
        {"\xC3\x28", 20, "toast Pet_Name_Blank", false},
        {"Old", 20, "toast Pet_Name_Same", false},
        {"Pet_2_Name", 20, "toast Change_Name_Tips", true}, // the default name passes when none is stored
        {"Rex", 19, "quick diamonds 20", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so the journal must hold exactly one line and no name or
        // balance carries over.
        Pets p;
        p.rows.Add(1, PetRarityType::Normal);
        p.rows.Add(2, PetRarityType::Normal);
        p.Start();
        p.pet(1).Archive.Name = "Old";
        PetModel &target = c.name == "Pet_2_Name" ? p.pet(2) : p.pet(1);
        p.game.wallet[GameCurrencyType::Diamond] = c.diamonds;
        EXPECT_EQ(p.manager.TryRenamePet(target, c.name), c.renamed);
        EXPECT_EQ(p.game.journal, std::vector<std::string>{c.told});
        // A rename costs 20. With 19 the page is asked for the full price, not for the one diamond
        // missing.
        EXPECT_EQ(p.game.wallet[GameCurrencyType::Diamond], c.diamonds - (c.renamed ? 20 : 0));
    }
}

// A room holds one pet and a pet has one room. Each signing that would break this first takes off
// whoever is in the way, and only then signs.
TEST(PetSigning, SigningReplacesMovesAndReSignsWithAnEventForEachStep) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.rows.Add(2, PetRarityType::Rare);
    p.Start();
    p.manager.GetPet(1, "");
    p.manager.GetPet(2, "");
    // No row has id 3.
    EXPECT_FALSE(p.manager.EmployPet(1001, 3));
    ASSERT_TRUE(p.manager.EmployPet(1001, 2));
    p.game.journal.clear();
    ASSERT_TRUE(p.manager.EmployPet(1001, 1)); // replace
    EXPECT_EQ(p.game.journal, (std::vector<std::string>{"sim unsign 1001", "recall", "sim sign 1001=1"}));
    EXPECT_FALSE(p.pet(2).IsSigned());
    p.game.journal.clear();
    ASSERT_TRUE(p.manager.EmployPet(1002, 1)); // move
    EXPECT_EQ(p.game.journal, (std::vector<std::string>{"sim unsign 1001", "recall", "sim sign 1002=1"}));
    EXPECT_FALSE(p.manager.CheckHasPet(1001));
    p.game.journal.clear();
    // Signing a pet to the room it already has is not skipped; it comes off and goes back on, with
    // the same three journal lines as a move.
    ASSERT_TRUE(p.manager.EmployPet(1002, 1)); // its own zone again
    EXPECT_EQ(p.game.journal, (std::vector<std::string>{"sim unsign 1002", "recall", "sim sign 1002=1"}));
    EXPECT_EQ(p.pet(1).RefDevZone, 1002);
}

TEST(PetSigning, ASickPetStaysAndASickRoomTakesNoPetAndASigningEndsAProtest) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.rows.Add(2, PetRarityType::Rare);
    p.Start();
    p.manager.GetPet(1, "");
    p.manager.GetPet(2, "");
    ASSERT_TRUE(p.manager.EmployPet(1001, 1));
    // Marks the room, and the pet in it becomes sick with it. The three refusals cover taking the
    // pet off, moving it elsewhere and putting another in its place.
    p.game.sick = {1001};
    EXPECT_FALSE(p.manager.DismissPet(1));
    EXPECT_FALSE(p.manager.EmployPet(1002, 1));
    EXPECT_FALSE(p.manager.EmployPet(1001, 2));
    EXPECT_TRUE(p.pet(1).IsSick());
    // Room 1003 is healthy, so the signing goes through and clears the protest.
    p.game.protesting = {1003};
    ASSERT_TRUE(p.manager.EmployPet(1003, 2));
    EXPECT_TRUE(p.game.protesting.empty());
}

TEST(PetSigning, AnotherCountrysLevelKeepsTheZoneIdsButNoZoneReferences) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    p.manager.GetPet(1, "");
    ASSERT_TRUE(p.manager.EmployPet(1001, 1));
    // The level is left while the old country still applies; country and zones change only between
    // leaving and entering.
    p.manager.OnLevelLeave();
    p.game.countryId = 2;
    p.game.zones = {2001};
    p.manager.OnLevelEnter();
    // The zone id is what persists, while RefDevZone is set only if the current country has that
    // zone. Clearing the id here would lose the pet's room for good.
    EXPECT_EQ(p.pet(1).DevZoneId(), 1001);
    EXPECT_EQ(p.pet(1).RefDevZone, 0);
    // The row puts pet 1 in country 1, so country 2 has none to list.
    EXPECT_TRUE(p.manager.PetModelsUnlockedInCountry().empty());
}

} // namespace

namespace {

using namespace pettest;

TEST(PetGrowth, TheDebugPagesDeleteTakesSignedPetsOffTheirRoomsBeforeTheirLevels) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.rows.Add(2, PetRarityType::Rare);
    p.Start();
    // Makes both pets owned, which signing needs.
    p.manager.GetAllPetsDebug();
    ASSERT_TRUE(p.manager.EmployPet(1001, 2));
    p.game.journal.clear();
    p.manager.DeleteAllPetsDebug();
    // The room is freed through the usual steps, so the simulation hears of it too. Wiping the
    // levels alone would leave an unowned pet in room 1001.
    EXPECT_EQ(p.game.journal, (std::vector<std::string>{"sim unsign 1001", "recall"}));
    EXPECT_FALSE(p.manager.CheckHasPet(1001));
    EXPECT_EQ(p.pet(1).Level() + p.pet(2).Level(), 0);
    EXPECT_TRUE(p.manager.PetModelsGotInCountry().empty());
}

} // namespace
