// The registry on a fake game: when the system and each pet unlock, the red point, the refill tick and what
// a save that is outside input is brought back to.
#include "PetFixture.h"
#include "tests/game/EventCount.h"

#include <gtest/gtest.h>

#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"

namespace {

using namespace pettest;

// Runs the pet manager on a fake game and checks unlocking, the red point, the ad draws' refill
// and the repair of a saved record. Each test fills the pet rows and the fake game's state first,
// then calls Start, since Start reads them. After that it drives the manager by entering a level,
// by ticking or by an event on the global bus, as this helper does, and reads the outcome from the
// manager, the pet models or Saved(). Tests about saves feed one fixture's record into the Start
// of another.
void PlayerLevelChanged(Pets &p, int level) {
    p.game.playerLevel = level;
    AppLogic::GlobalPlayerLevelChangeEvent e;
    EventBus::Global().Publish(e);
}

TEST(PetRegistry, TheSystemUnlocksOnceAtItsLevelNumberAndPlayerLevel) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.config.UnlockMapLevel = 2; // level number 2: 102
    p.game.playerLevel = 9;
    EventCount<PetSystemUnlockEvent> unlocks;
    p.Start();
    EXPECT_FALSE(p.manager.IsUnlock()) << "locked at level number 1 whatever the player level";
    PlayerLevelChanged(p, 10);
    EXPECT_FALSE(p.manager.IsUnlock());
    p.game.levelId = 102;
    p.manager.OnLevelEnter();
    EXPECT_TRUE(p.manager.IsUnlock());
    // Both triggers fire again after the unlock, and the count stays at 1, so neither path
    // publishes a second time.
    PlayerLevelChanged(p, 11);
    p.manager.OnLevelEnter();
    EXPECT_EQ(unlocks.n, 1);
    EXPECT_TRUE(p.Saved().PetRecord.IsUnlocked);

    Pets again;
    again.rows.Add(1, PetRarityType::Normal);
    // The counter listens before Start, so an event published during the start itself would be
    // counted too.
    EventCount<PetSystemUnlockEvent> savedUnlocks;
    // Player level 1 is kept low so that the unlock can come only from the saved record.
    again.game.playerLevel = 1;
    again.Start(p.Saved());
    EXPECT_TRUE(again.manager.IsUnlock());
    EXPECT_EQ(savedUnlocks.n, 0) << "a saved unlock publishes nothing";
}

TEST(PetRegistry, APetUnlocksByLevelNumberAndStaysUnlocked) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal, 101);
    p.rows.Add(2, PetRarityType::Rare, 102);
    p.rows.Add(3, PetRarityType::Rare, 999); // no such level: never unlocks
    p.Start();
    EXPECT_TRUE(p.pet(1).IsUnlock());
    EXPECT_FALSE(p.pet(2).IsUnlock());
    p.game.levelId = 102;
    p.manager.OnLevelEnter();
    // Going back to level 101, below pet 2's own level, shows that an unlock is kept and not
    // worked out afresh from the current level.
    p.game.levelId = 101;
    p.manager.OnLevelEnter();
    EXPECT_TRUE(p.pet(2).IsUnlock());
    EXPECT_FALSE(p.pet(3).IsUnlock());
    EXPECT_EQ(p.manager.PetModelsUnlockedInCountry().size(), 2u);
}

TEST(PetRegistry, TheRedPointFollowsTheNextLevelsCostAndIsAnnouncedOnlyOnAChange) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    p.manager.GetPet(1, "");
    // Pieces are set to what level 2 needs, which leaves Tin as the one cost that decides the red
    // point below.
    p.pet(1).Archive.Pieces = 3;
    EventCount<PetHasAnyPetCanUpgradeEvent> changes;
    auto tin = [&](std::int64_t amount) {
        // The wallet changes before the event goes out, because the event names only the currency
        // and the check has to find the new amount in place.
        p.game.wallet[GameCurrencyType::Tin] = amount;
        AppLogic::CurrencyChangedEvent e;
        e.Type = GameCurrencyType::Tin;
        EventBus::Global().Publish(e);
    };
    tin(49);
    EXPECT_FALSE(p.manager.HasRedPoint());
    // 49 to 50 turns the point on and publishes once; 50 to 60 leaves it on, so the count ends at
    // 1 and not 2.
    tin(50);
    tin(60);
    EXPECT_TRUE(p.manager.HasRedPoint());
    EXPECT_EQ(changes.n, 1);
    // Level 3 costs pieces only: Tin makes no difference.
    ASSERT_TRUE(p.manager.TryLevelUpPet(1));
    p.pet(1).Archive.Pieces = 5;
    tin(0);
    EXPECT_TRUE(p.manager.CheckPetNextLevelCost(1));
    // No row has id 42; an unknown pet answers false.
    EXPECT_FALSE(p.manager.CheckPetNextLevelCost(42));
}

TEST(PetRegistry, TheRefillCheckRunsOnceTheTickPassesOneSecondAndDropsTheExcess) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    GameRecord r = p.Saved();
    r.PetRecord.AdGachaLeft = 0;
    // One refill period is 7200 s, so at 7201 s exactly one draw is owed. It is granted by the
    // tick's check, not by Start.
    r.PetRecord.LastGachaTimesAddTime = p.game.deviceNow - 7201;
    Pets q;
    q.rows.Add(1, PetRarityType::Normal);
    q.Start(r);
    q.manager.Tick(1.0f);
    EXPECT_EQ(q.manager.AdGachaLeft(), 0) << "exactly 1.0 s is not past it";
    // The sum is now 1.5 s, past the limit, so the check runs and the counter goes back to 0, not
    // to 0.5.
    q.manager.Tick(0.5f);
    EXPECT_EQ(q.manager.AdGachaLeft(), 1);
    q.game.deviceNow += 7200;
    // Had the extra 0.5 s been kept, the sum would be 1.4 s and the second draw would come here.
    // From 0 it is 0.9 s, and the 0.2 s below makes it 1.1 s.
    q.manager.Tick(0.9f);
    EXPECT_EQ(q.manager.AdGachaLeft(), 1) << "the count restarted from 0";
    q.manager.Tick(0.2f);
    EXPECT_EQ(q.manager.AdGachaLeft(), 2);
}

TEST(PetRegistry, ASavedPetWithoutARowIsWrittenBackAndOutOfRangeValuesAreBroughtBack) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.rows.Add(2, PetRarityType::Rare);
    GameRecord r;
    r.PetRecord.PetRecordVersion = Nerith::Framework::RecordHelper::PetRecordVersion::AdGachaTimeChange;
    r.PetRecord.AdGachaLeft = 7;
    r.PetRecord.LastGachaTimesAddTime = p.game.deviceNow + 10 * 7200;
    using S = Nerith::Framework::RecordHelper::PetSingleRecord;
    // Pet 77 has no row, pet 1 has level 9 and -4 pieces, and pets 1 and 2 both claim zone 1001.
    r.PetRecord.PetSingleRecords = std::vector<S>{
        S({}, 77, true, 2, 5, 0, 9.5, "Old"), S({}, 1, true, 9, -4, 1001, 0, {}), S({}, 2, true, 1, 0, 1001, 0, {})};
    p.Start(r);
    EXPECT_EQ(p.pet(1).Level(), 3);
    EXPECT_EQ(p.pet(1).Archive.Pieces, 0);
    EXPECT_EQ(p.pet(1).DevZoneId(), 1001) << "the first pet keeps the zone";
    EXPECT_EQ(p.pet(2).DevZoneId(), 0);
    // Seven saved draws come down to the limit of 3.
    EXPECT_EQ(p.manager.AdGachaLeft(), 3);
    const auto saved = *p.Saved().PetRecord.PetSingleRecords;
    // Two pets with rows plus the one without: the rowless record is carried through the load
    // unchanged, so its progress is not lost on the next save.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(saved[0] == S(std::string(), 77, true, 2, 5, 0, 9.5, "Old"));
}

// The device clock set back and then forward again, across starts or within one: no draw comes back that
// the time really passed would not bring.
TEST(ClockRefill, PetAdDrawsSetBackThenForwardBringNothingBack) {
    struct Case {
        const char *what;
        std::int64_t back;   // seconds the clock goes back
        bool restart;        // a start of the game between each move
    };
    for (const Case c : {Case{"an hour, one run", 3600, false}, Case{"two periods, over starts", 2 * 7200, true},
                         Case{"a day, over starts", 86400, true}, Case{"ten periods, one run", 10 * 7200, false}}) {
        SCOPED_TRACE(c.what);
        Pets p;
        p.rows.Add(1, PetRarityType::Normal);
        p.Start();
        GameRecord r = p.Saved();
        r.PetRecord.AdGachaLeft = 0;
        r.PetRecord.LastGachaTimesAddTime = p.game.deviceNow; // the last draw just taken
        // Every move below is measured from this moment, which stands for true time, so a clock
        // set back never shifts what is expected.
        const std::int64_t realNow = p.game.deviceNow;
        auto run = std::make_unique<Pets>();
        run->rows.Add(1, PetRarityType::Normal);
        run->Start(r);
        auto move = [&](std::int64_t to) {
            run->game.deviceNow = to;
            if (c.restart) {
                const GameRecord saved = run->Saved();
                run = std::make_unique<Pets>();
                run->rows.Add(1, PetRarityType::Normal);
                // The new run gets the moved clock before Start, so the start itself already sees
                // the changed time.
                run->game.deviceNow = to;
                run->Start(saved);
            }
            // 1.5 s passes the one-second limit, so each move is followed by a refill check.
            run->manager.Tick(1.5f);
        };
        move(realNow - c.back);
        EXPECT_EQ(run->manager.AdGachaLeft(), 0);
        // With two periods back, counting from the lowered clock would give 14460 s here and hand
        // out two draws; only 60 s have really passed.
        move(realNow + 60);
        EXPECT_EQ(run->manager.AdGachaLeft(), 0) << "a minute of real time brings no draw";
        move(realNow + 7200 + 60);
        EXPECT_EQ(run->manager.AdGachaLeft(), 1) << "a period of real time brings one";
    }
}

} // namespace
