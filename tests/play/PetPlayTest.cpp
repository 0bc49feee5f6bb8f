// Pets in the running game: a new game reaches the pets' player level by building and upgrading, signs a
// tenant, draws the ad pod and signs the drawn pet to the tenant's room; the draw and the signing are the calls
// their buttons make (Play.PetPodShow and Play.PetPages tap them).
#include "PlayGame.h"

#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/sim/SimTenantActors.h"

#include "cfg/rows/PetLevelInfo.h"
#include "game/pet/PetManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/FacilityModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace play;

TEST(Play, PetDrawAndSign) {
    PlayerFolder folder("pets");
    int petId = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        auto &pets = *g.app().PetManager();
        EXPECT_FALSE(pets.IsUnlock());
        buildZone(g, 1006);
        buildZone(g, 1005);
        // An upgrade looks the facility up in its zone's list and raises it by one level, so it
        // has to follow the zone's building.
        upgradeFacility(g, 1006, 10061);
        upgradeFacility(g, 1005, 10052);
        EXPECT_EQ(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, 4);
        ASSERT_TRUE(pets.IsUnlock());

        // The pet's buff multiplies the room's income, so room 1001 needs a paying tenant before
        // the pet is signed.
        signFirstListedTenant(g);
        g.backKey();
        g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page to close");

        // Taken before the draw, because the ad's reward also pays Tin and the check below
        // compares the balance with this amount plus the result's own.
        const std::int64_t tin = PlayGame::currency(GameCurrencyType::Tin);
        ASSERT_EQ(pets.AdGacha(), AppLogic::Pet::GachaResultType::Success);
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return pets.LastGachaResult().SingleResults.size() == 1; }, "the ad's reward"));
        const auto &drawn = pets.LastGachaResult().SingleResults.front();
        ASSERT_NE(drawn.Model, nullptr);
        EXPECT_TRUE(drawn.IsNew);
        petId = drawn.Model->Id();
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Tin), tin + pets.LastGachaResult().Tin);
        EXPECT_GE(pets.LastGachaResult().Tin, 5);
        // One of the three ad draws is used up.
        EXPECT_EQ(pets.AdGachaLeft(), 2);

        auto *room = g.sim().GetDevZoneModelById(1001);
        // Read before the pet is signed, as the total already includes buffs afterwards. It must
        // be above zero, or the buff check would compare 0 with 0 and prove nothing.
        const int before = room->TotalIncomeWithBuff;
        ASSERT_GT(before, 0) << "the signed tenant pays rent";
        ASSERT_TRUE(pets.EmployPet(1001, petId));
        const float buff = drawn.Model->LevelInfo()->IncomeBuff;
        // The buff is a percentage and the result is rounded down: an income of 50 with a buff of
        // 25 gives 50 * 1.25 = 62.5, so 62.
        EXPECT_EQ(room->TotalIncomeWithBuff, static_cast<int>(std::floor(before * (1 + buff / 100.0))));
        EXPECT_TRUE(room->HasPet());
        // The pet comes out at its room's pet spawn point.
        auto actor = g.sim().TenantActors().TryGetPetActor(petId);
        ASSERT_TRUE(actor);
        const auto *spawn = AppLogic::InteractionPointManager::Instance->FindById("1001_PetSpawn");
        ASSERT_NE(spawn, nullptr);
        // No frame has been stepped since EmployPet, so the pet has had no time to walk away from
        // its spawn point.
        EXPECT_LT(glm::distance(actor->Position(), spawn->transform().position()), 0.01f);
    }
    // The first game saved as its block ended; this start loads that save with the clock set 60
    // seconds after the first start's.
    PlayGame again(folder.path, 1767225600 + 60);
    ASSERT_TRUE(again.booted());
    auto &pets = *again.app().PetManager();
    EXPECT_TRUE(pets.IsUnlock());
    EXPECT_EQ(pets.GetPetModelById(petId)->DevZoneId(), 1001);
    EXPECT_TRUE(again.sim().GetDevZoneModelById(1001)->HasPet()) << "the pet is back in its room";
    // Only the actor's presence is checked, not its place, because the launch has already stepped
    // many frames.
    EXPECT_TRUE(again.sim().TenantActors().TryGetPetActor(petId)) << "and walks there again";
    Nerith::Framework::RecordHelper::GameRecord saved;
    pets.Save(saved);
    EXPECT_EQ(saved.PetRecord.PetRecordVersion, Nerith::Framework::RecordHelper::PetRecordVersion::AdGachaTimeChange);
    // The used draw stays used: the count comes back from the save as 2 and is not refilled by the
    // restart.
    EXPECT_EQ(saved.PetRecord.AdGachaLeft, 2);
}

} // namespace
