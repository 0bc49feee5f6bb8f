// The pet pages in the running game: a drawn pet shows in the hand-book from the main page's pet entry, its
// page renames it for diamonds through the rename field, and a room's pet slot opens the picker that signs it.
#include "PlayGame.h"

#include "game/pet/PetManager.h"
#include "game/record/GameRecord.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// A new game taken to the pets' player level, with a tenant in room 1001 and one pet drawn from the ad pod.
int reachPetsAndDraw(PlayGame &g) {
    // Each buildZone call returns only after the zone's timer has run out, waiting up to 7200
    // frames, so both rooms stand before the upgrades below open their operate pages.
    buildZone(g, 1006);
    buildZone(g, 1005);
    upgradeFacility(g, 1006, 10061);
    upgradeFacility(g, 1005, 10052);
    signFirstListedTenant(g);
    g.backKey();
    // Signing leaves the operate page under the contract page, so the back key has to close it.
    // The result can be dropped because stepUntil itself fails the test on a timeout, and an
    // ASSERT could not be used in a function that returns int.
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page to close");
    auto &pets = *g.app().PetManager();
    // Success is answered at once, but the drawn pet arrives frames later, so the result is polled
    // for up to 600 frames, ten seconds of game time.
    EXPECT_EQ(pets.AdGacha(), AppLogic::Pet::GachaResultType::Success);
    g.stepUntil(
        600, [&] { return pets.LastGachaResult().SingleResults.size() == 1; }, "the ad's reward");
    const auto &r = pets.LastGachaResult().SingleResults;
    // 0 stands for no pet; the caller stops the test on it.
    return r.empty() || !r.front().Model ? 0 : r.front().Model->Id();
}

// Whatever the start pushed over the main page goes, as the player's back key sends it.
void clearMainPage(PlayGame &g) {
    // Two seconds for the start's pop-ups to arrive; checking earlier could find the main page
    // clear and miss one that is still coming.
    g.frames(120);
    while (!g.app().UIManager()->IsPageOpen(UIPageId::MainPage) ||
           g.app().UIManager()->IsPageOpen(UIPageId::GoodsItemPopCommomPage)) {
        g.backKey();
        g.frames(30);
        if (!g.app().UIManager()->IsPageOpen(UIPageId::GoodsItemPopCommomPage))
            break;
    }
}

TEST(Play, PetPages) {
    // Declared before every PlayGame, so it is destroyed last and the folder outlives the final
    // save of each start.
    PlayerFolder folder("pet-pages");
    int petId = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        petId = reachPetsAndDraw(g);
        ASSERT_NE(petId, 0);
    }
    {
        PlayGame g(folder.path, 1767225600 + 60);
        ASSERT_TRUE(g.booted());
        auto &pets = *g.app().PetManager();
        auto *pet = pets.GetPetModelById(petId);
        ASSERT_NE(pet, nullptr);
        // A PlayGame constructor runs closePopups for a new game only, so this later start may
        // still have pop-ups over the pet entry.
        clearMainPage(g);

        ASSERT_TRUE(g.tap("PetEntry"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::PetHandbookPage); }, "the hand-book"));
        // textIn answers from the first shown PetHandbookItem that gives a text, so the drawn pet
        // has to lead the list.
        EXPECT_EQ(PlayGame::textIn("PetHandbookItem", "_levelText"), "Lv.1");
        EXPECT_EQ(PlayGame::textIn("PetHandbookItem", "_nameText"), pet->Name());

        ASSERT_TRUE(g.tap("_btnMain"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::PetDetailPage); }, "the pet's page"));
        EXPECT_EQ(PlayGame::text("@_txtLevel"), "Lv.1");

        ASSERT_TRUE(g.tap("@_btnCustomName"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::PetRenamePage); }, "the rename page"));
        // The price is read off the button, so the charge checked below is the one the player saw.
        // A button with no digits would give -1.
        const std::int64_t price = number(PlayGame::text("_diamondBtnText"));
        EXPECT_EQ(price, 20);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_NE(g.script("type inputField Rex").find("type inputField: ok"), std::string::npos);
        ASSERT_TRUE(g.tap("_btnChangeName"));
        g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::PetRenamePage); }, "the rename page to close");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
        EXPECT_EQ(PlayGame::text("@_txtCustomName"), "Rex");

        // One press for the pet's page and one for the hand-book beneath it, with 20 frames
        // between them for the first to go.
        g.backKey();
        g.frames(20);
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::PetHandbookPage) && !g.pageOpen(UIPageId::PetDetailPage); },
            "the pet pages to close"));

        // Room 1001 holds the tenant signed in the first start, restored from the save.
        openOperatePage(g, 1001);
        ASSERT_TRUE(g.tap("_petMainBtn"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::PetSelectPage); }, "the picker"));
        ASSERT_TRUE(g.tap("_btnMain"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::PetSelectPage); }, "the picker to close"));
        // The sign show fades the operate page and the top bar out under the seal card and back after it.
        const auto alpha = [&](UIPageId id) {
            auto *page = g.app().UIManager()->GetPage(id);
            auto *group = page ? page->CanvasGroup() : nullptr;
            // -1 marks a page or group that is not there. It equals neither 0 nor 1, so the checks
            // below fail instead of reading a null pointer.
            return group ? group->alpha : -1.f;
        };
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::PetSignSealPage); }, "the seal card"));
        // The fade needs time to reach its end, since EXPECT_FLOAT_EQ accepts only nearly equal
        // values and a half-faded page would fail.
        g.frames(20);
        EXPECT_FLOAT_EQ(alpha(UIPageId::TopInfoPage), 0.f);
        EXPECT_FLOAT_EQ(alpha(UIPageId::DevZoneOperatePage), 0.f);
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return !g.pageOpen(UIPageId::PetSignSealPage); }, "the seal card to close"));
        g.frames(30);
        EXPECT_FLOAT_EQ(alpha(UIPageId::TopInfoPage), 1.f);
        EXPECT_FLOAT_EQ(alpha(UIPageId::DevZoneOperatePage), 1.f);
        // The model fetched before the signing is read again, so the signing has to change that
        // same object.
        EXPECT_EQ(pet->DevZoneId(), 1001);
        EXPECT_NE(pets.StatusLine().find("signed 1001=" + std::to_string(petId)), std::string::npos)
            << pets.StatusLine();
    }
    // The block above has ended, and its PlayGame wrote the final save on the way out; this start
    // sees only what was saved.
    PlayGame again(folder.path, 1767225600 + 120);
    ASSERT_TRUE(again.booted());
    Nerith::Framework::RecordHelper::GameRecord saved;
    // Save fills an empty record from the loaded manager, which shows what survived the restart
    // without reading the save's files.
    again.app().PetManager()->Save(saved);
    // Without this flag a missing record would pass unnoticed, as the checks in the loop run only
    // for a matching id.
    bool found = false;
    ASSERT_TRUE(saved.PetRecord.PetSingleRecords);
    for (const auto &p : *saved.PetRecord.PetSingleRecords)
        if (p.Id == petId) {
            found = true;
            EXPECT_EQ(p.Name.value_or(""), "Rex");
            EXPECT_EQ(p.SignedDevZone, 1001);
        }
    EXPECT_TRUE(found) << "the pet's record";
}

} // namespace
