// The pet pod show in the running game: at player level 4 the main page's draw button opens the ad-pod
// pop-up, its ad button plays the show on the result page, and the cards follow the player's "next".
#include "PlayGame.h"

#include "game/hud/MainPage.h"
#include "game/pet/PetManager.h"
#include "game/record/GameRecord.h"

#include <gtest/gtest.h>
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiQuery.h"


namespace {

using namespace play;

constexpr const char *kButton = "UIRoot/Normal Layer/MainPage/bg/广告/AdPetGacha/Btn";

TEST(Play, PetPodShow) {
    PlayerFolder folder("petpodshow");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        buildZone(g, 1006);
        buildZone(g, 1005);
        upgradeFacility(g, 1006, 10061);
        upgradeFacility(g, 1005, 10052);
        ASSERT_TRUE(g.app().PetManager()->IsUnlock());
    }
    {
        PlayGame g(folder.path, 1767225600 + 60);
        ASSERT_TRUE(g.booted());
        auto &pets = *g.app().PetManager();
        g.closePopups();
        g.frames(120);
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(AppLogic::UI::SideButtonsLine(main->_additionalOfflineEarning.get(), main->_additionalPetGacha.get(),
                                                nullptr).substr(0, 43),
                  "side buttons: offline out, pet in 3/3, luck");
        // Whatever the start pushed over the main page goes, as the player's back key sends it.
        for (int i = 0; i < 5 && !engine::ui::visible(*engine::ui::findPath(kButton)); ++i) {
            g.backKey();
            g.frames(30);
        }
        ASSERT_TRUE(g.tap(kButton));
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::PetGachaPopPage); }, "the ad-pod pop-up"));
        EXPECT_EQ(PlayGame::text("_adGachaTimesText"), "3/3");
        const std::int64_t tin = PlayGame::currency(GameCurrencyType::Tin);
        ASSERT_TRUE(g.tap("_adGachaBtn"));
        // The pod stands on the show's stage while it opens: the show's camera draws it into the page's picture.
        const auto inPicture = [](std::string_view suffix) -> const engine::render::MeshDraw * {
            const auto &frame = engine::render::renderSystem().lastFrame();
            for (const auto &pass : frame.cameraPasses)
                if (pass.target && frame.passDraws(pass, suffix))
                    return frame.findMesh(suffix);
            return nullptr;
        };
        ASSERT_TRUE(g.stepUntil(120, [&] { return inPicture("Timeline_Ad/Pod") != nullptr; }, "the ad pod in the show's picture"));
        // It drops onto the stage, then its lid swings open.
        const float dropFrom = inPicture("Timeline_Ad/Pod")->localToWorld[3].y;
        ASSERT_TRUE(g.stepUntil(
            120,
            [&] {
                const auto *lid = inPicture("Timeline_Ad/Pod/Lid");
                return lid && (lid->localToWorld * engine::vec4(0, 0, -1, 0)).y > 0.5f;
            },
            "the pod's lid open"));
        EXPECT_LT(inPicture("Timeline_Ad/Pod")->localToWorld[3].y, dropFrom - 0.3f) << "it landed";
        // The pet shows as a silhouette: the scene's night colour is blacked out, then given back.
        const int nightColour = engine::shader::propertyToId("_NightColor");
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return engine::shader::globals().getVector(nightColour) == glm::vec4(1, 1, 1, 0); },
            "the black-out"));
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return inPicture("_petShowParticle") != nullptr; }, "the reveal's sparks round the pet"));
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return pets.IsWaitingForNext(); }, "the new pet's reveal"));
        ASSERT_TRUE(g.pageOpen(UIPageId::PetGachaResultPage));
        const auto &drawn = pets.LastGachaResult().SingleResults.front();
        ASSERT_NE(drawn.Model, nullptr);
        g.frames(30);
        EXPECT_EQ(PlayGame::text("_PetNameText"), drawn.Model->Name());
        ASSERT_TRUE(g.tap("_nextBtn"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return !pets.IsGachaShowRunning(); }, "the cards"));
        g.frames(30);
        const int won = pets.LastGachaResult().Tin;
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Tin), tin + won);
        EXPECT_EQ(PlayGame::textIn("TinCard", "_numText"), "x" + std::to_string(won)) << "the Tin card";
        EXPECT_FALSE(PlayGame::shown("_nextBtn")) << "no next pet beside the cards";
        EXPECT_EQ(pets.AdGachaLeft(), 2);
        EXPECT_NE(engine::shader::globals().getVector(nightColour), glm::vec4(1, 1, 1, 0));
    }
    PlayGame again(folder.path, 1767225600 + 120);
    ASSERT_TRUE(again.booted());
    Nerith::Framework::RecordHelper::GameRecord saved;
    again.app().PetManager()->Save(saved);
    EXPECT_EQ(saved.PetRecord.AdGachaLeft, 2);
    bool owned = false;
    for (const auto &m : again.app().PetManager()->PetModels())
        owned = owned || m->IsGot();
    EXPECT_TRUE(owned) << "the drawn pet is in the save";
}

} // namespace
