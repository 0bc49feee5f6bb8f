// The hand-book's order: four keys both ways, the sick tie-break and the zone's own pet first.
#include "PetFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace pettest;

std::vector<int> Ids(const std::vector<PetModel *> &list) {
    std::vector<int> ids;
    for (auto *m : list)
        ids.push_back(m->Id());
    return ids;
}

TEST(PetHandbookOrder, EachKeySortsBothWaysAndTiesFallToSicknessLevelAndId) {
    Pets p;
    p.rows.Add(1, PetRarityType::UltraRare);
    p.rows.Add(2, PetRarityType::Normal);
    p.rows.Add(3, PetRarityType::Normal, 101, 0); // raises intimacy only
    p.rows.Add(4, PetRarityType::Rare);
    p.rows.Add(5, PetRarityType::Normal);
    p.Start();
    for (int id : {1, 2, 3, 5}) {
        p.game.gameNow = 100 - id;
        p.manager.GetPet(id, "");
    }
    p.pet(2).Archive.Level = 3;
    ASSERT_TRUE(p.manager.EmployPet(1001, 5));
    p.game.sick = {1001}; // pet 5 is sick

    struct Case {
        PetModelSortType key;
        bool descending;
        std::vector<int> order;
    };
    using K = PetModelSortType;
    const std::vector<Case> cases = {
        {K::Quality, false, {3, 2, 5, 4, 1}}, // healthy before sick within a rarity, then level, then id
        {K::Quality, true, {1, 4, 5, 2, 3}},  {K::Level, false, {4, 3, 5, 1, 2}},    // pet 4 is not owned: level 0
        {K::Level, true, {2, 1, 5, 3, 4}},    {K::BuffType, false, {3, 2, 5, 4, 1}}, // the intimacy pet first ascending
        {K::BuffType, true, {1, 4, 5, 2, 3}}, {K::GetTime, false, {4, 5, 3, 2, 1}},  // never owned (time 0) first
        {K::GetTime, true, {1, 2, 3, 5, 4}},
    };
    std::vector<PetModel *> list;
    for (const Case &c : cases) {
        p.manager.GetCurrentCountryPetModelBySort(list, PetHandbookPageSelectType::All, c.key, c.descending, 0);
        EXPECT_EQ(Ids(list), c.order) << "key " << static_cast<int>(c.key) << (c.descending ? " descending" : "");
    }
    p.manager.GetCurrentCountryPetModelBySort(list, PetHandbookPageSelectType::Got, K::Quality, false, 1001);
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 3, 2, 1}));
    p.manager.GetCurrentCountryPetModelBySort(list, PetHandbookPageSelectType::UnGot, K::Quality, false, 1001);
    EXPECT_EQ(Ids(list), std::vector<int>{4}) << "a zone pet the filter leaves out is not added";
}

} // namespace
