// The pod pages from the sample templates: the result page's cards, costs and buttons, the ad-pod pop-up, the
// chance pages and the coin top-up.
#include "PetPagesFixture.h"

#include <gtest/gtest.h>

#include "engine/anim/scene/Director.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/pet/pages/PetGachaCinematic.h"
#include "game/ui/widgets/AdEventButtons.h"

namespace {

using namespace petpagetest;

// Checks the pod pages and the stage show that goes with an opening. The page tests set costs,
// wallet and drawn results, hand them over with SetData, press or reveal, and step the clock
// before reading cards, texts and bars. The stage tests use two fixtures: one builds the show from
// bare objects to check switching and clean-up, the other loads the level's own scene to check its
// timelines and sparks. This helper makes one draw, where a null pet stands for a draw that
// brought none.
GachaSingleResult Single(PetModel *pet, bool isNew, int pieces = 0, int diamond = 0) {
    GachaSingleResult r;
    r.Model = pet;
    r.IsNew = isNew;
    r.Pieces = pieces;
    r.Diamond = diamond;
    return r;
}

// Opens the result page with the normal pod at 100 for one and 900 for ten, which is a tenth off.
// Each test fills in the results itself before it calls SetData.
struct ResultPage : PetPages {
    GachaResult result;
    PetGachaResultPage *page = nullptr;
    ResultPage() {
        config.NormalGachaInfo->CostCurrencyNumOnce = 100;
        config.NormalGachaInfo->CostCurrencyNumTenth = 900;
        // This points into the config and is not a copy, so a test that changes the pod's costs
        // later changes what the page gets from SetData.
        result.Info = &*config.NormalGachaInfo;
        page = open<PetGachaResultPage>(UIPageId::PetGachaResultPage);
    }
    // The cards shown now, in order: "pet", "pieces xN", "diamond xN", "tin xN" or "-" for a hidden one.
    std::vector<std::string> Cards() const {
        std::vector<std::string> out;
        // The page keeps separate card sets for one and for ten. The single set has two places,
        // the pet and the Tin; the ten set has eleven.
        for (auto *card : result.IsTenth ? page->TenGachaItems() : page->OneGachaItems()) {
            // Hidden is asked first, since the inner layers of a hidden card say nothing about
            // what the player sees.
            if (!card->gameObject().activeSelf())
                out.push_back("-");
            else if (On(card->_petLayer))
                out.push_back("pet");
            else
                out.push_back((On(card->_pieceLayer)     ? "pieces "
                               : On(card->_diamondLayer) ? "diamond "
                                                         : "tin ") +
                              Txt(card->_numText));
        }
        return out;
    }
    // The order matters: SetData gives the page its results, and ShowResult then starts the fade
    // after which the cards come.
    void Reveal() {
        page->SetData(result);
        page->ShowResult();
    }
};

TEST(PetGachaResultPage, ASingleOpeningShowsThePetThenTheTinUnlessItIsZero) {
    struct Case {
        int tin;
        std::vector<std::string> cards;
    } cases[] = {{0, {"pet", "-"}}, {15, {"pet", "tin x15"}}};
    for (const auto &c : cases) {
        ResultPage w;
        ASSERT_NE(w.page, nullptr);
        w.result.Tin = c.tin;
        // A new pet shows as the pet itself and not as pieces. With 0 Tin the second card stays
        // hidden, where otherwise it would read "tin x0".
        w.result.SingleResults = {Single(&w.pet(2), true)};
        w.Reveal();
        EXPECT_EQ(w.Cards(), (std::vector<std::string>{"-", "-"})) << "the pod fades first";
        // Long enough for the fade of the pod view and for both cards to appear.
        w.h->stepFor(0.35);
        EXPECT_EQ(w.Cards(), c.cards) << c.tin;
    }
}

TEST(PetGachaResultPage, NextAndTheNameLeaveWithThePodViewWhenTheCardsComeAndReturnOnARepeat) {
    ResultPage w;
    w.result.Tin = 15;
    w.result.SingleResults = {Single(&w.pet(2), true)};
    w.page->SetData(w.result);
    // Next is on before the reveal, so its absence later is caused by the cards coming and not by
    // how the page was opened.
    ASSERT_TRUE(w.On(w.page->_nextBtn));
    w.page->ShowResult();
    w.h->stepFor(0.35);
    EXPECT_FALSE(w.On(w.page->_nextBtn)) << "no next pet once the cards show";
    EXPECT_FALSE(w.On(w.page->_PetNameText));
    EXPECT_TRUE(w.On(w.page->_resultLayer));
    // SetData alone must undo what the reveal hid, because a repeat opening reuses the page that
    // is already open.
    w.page->SetData(w.result);
    EXPECT_TRUE(w.On(w.page->_nextBtn)) << "a repeat opening brings the stage back";
}

TEST(PetGachaResultPage, TenCardsPopInTwoHundredthsApartWithTheTinLast) {
    ResultPage w;
    w.result.IsTenth = true;
    w.result.Tin = 40;
    // The first draws are a repeat paid in pieces and one paid in diamonds. The loop then adds one
    // new pet and seven repeats, ten in all, so each kind of card turns up.
    w.result.SingleResults = {Single(&w.pet(1), false, 10), Single(&w.pet(1), false, 0, 24)};
    for (int i = 0; i < 8; ++i)
        w.result.SingleResults.push_back(Single(&w.pet(2), i == 0, 10));
    w.Reveal();
    // Just after the fade: the first card is up, while the third would need two more waits.
    w.h->stepFor(0.305);
    EXPECT_EQ(w.Cards().front(), "pieces x10");
    EXPECT_EQ(w.Cards()[2], "-") << "one card per 0.02 s (each wait ends on a frame)";
    // The ten waits between eleven cards take 0.2 s and somewhat more, as each ends on a frame;
    // 0.4 s leaves room for that.
    w.h->stepFor(0.4);
    EXPECT_EQ(w.Cards(), (std::vector<std::string>{"pieces x10", "diamond x24", "pet", "pieces x10", "pieces x10",
                                                   "pieces x10", "pieces x10", "pieces x10", "pieces x10", "pieces x10",
                                                   "tin x40"}));
    EXPECT_TRUE(w.On(w.page->_bottomGachaLayer)) << "the bar comes back after the last card";
}

TEST(PetGachaResultPage, ADrawWithoutAPetKeepsItsCardHidden) {
    ResultPage w;
    w.result.Tin = 5;
    // With no pet, pieces or diamonds there is nothing to draw on the card, but the Tin of the
    // opening is still shown in its own place.
    w.result.SingleResults = {Single(nullptr, false)};
    w.Reveal();
    w.h->stepFor(0.4);
    EXPECT_EQ(w.Cards(), (std::vector<std::string>{"-", "tin x5"}));
}

TEST(PetGachaResultPage, TheCostsReadRedWhenShortWithAHalfBarAndTheDiscountBadge) {
    // The badge compares ten single openings with the price for ten. 1000 against 1000 gives no
    // badge, 900 against 1000 gives 10%, and 29 against 30 is 3.33%, cut to 3%. The bar is held /
    // cost and stops at full: 50 / 100 is half, 7 / 3 is 1.
    struct Case {
        int once, ten;
        std::int64_t held;
        std::string oneText;
        float oneBar;
        bool badge;
        std::string discount;
    } cases[] = {
        {100, 1000, 50, "<color=#E8463A>50</color>/100", 0.5f, false, ""},
        {100, 900, 100, "100/100", 1.0f, true, "10%"},
        {3, 29, 7, "7/3", 1.0f, true, "3%"},
    };
    for (const auto &c : cases) {
        ResultPage w;
        w.config.NormalGachaInfo->CostCurrencyNumOnce = c.once;
        w.config.NormalGachaInfo->CostCurrencyNumTenth = c.ten;
        w.game.wallet[GameCurrencyType::NormalPetCoin] = c.held;
        w.result.SingleResults = {Single(&w.pet(2), true)};
        // The full width is read before SetData, which resizes the bar; read afterwards, it would
        // already be the shortened one.
        const float full = w.page->_oneGachaProgressRectTransform->sizeDelta.x;
        w.page->SetData(w.result);
        EXPECT_EQ(w.Txt(w.page->_oneGachaCostText), c.oneText);
        EXPECT_FLOAT_EQ(w.page->_oneGachaProgressRectTransform->sizeDelta.x, c.oneBar * full);
        EXPECT_EQ(w.On(w.page->_tenGachaDiscountObj), c.badge) << c.ten;
        if (c.badge)
            EXPECT_EQ(w.Txt(w.page->_tenGachaDiscountText), c.discount);
    }
}

TEST(PetGachaResultPage, TheAdPodHasNoBarAndItsLastDrawClosesThePopUpToo) {
    ResultPage w;
    w.result.Info = &*w.config.AdGachaInfo;
    w.result.Tin = 5;
    w.result.SingleResults = {Single(&w.pet(2), true)};
    // The ad pod is opened from this pop-up, so it lies open under the result page, and closing
    // the result has to decide what becomes of it.
    w.open<PetGachaPopPage>(UIPageId::PetGachaPopPage);
    w.Reveal();
    // A full second is past the time at which a paid pod gets its bottom bar back, so a bar
    // missing now is really left out.
    w.h->stepFor(1);
    EXPECT_FALSE(w.On(w.page->_bottomGachaLayer));
    EXPECT_FALSE(w.page->OnMobileNativeBackEvent()) << "the back key is swallowed";
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetGachaResultPage));
    w.page->OnCloseClick();
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetGachaPopPage)) << "draws are left";

    ResultPage last;
    last.result.Info = &*last.config.AdGachaInfo;
    last.result.SingleResults = {Single(&last.pet(2), true)};
    // Three draws use up the whole ad allowance, so this result is the last one and closing it
    // takes the pop-up along.
    for (int i = 0; i < 3; ++i)
        last.manager.Gacha(*last.config.AdGachaInfo, false, false);
    last.page = last.open<PetGachaResultPage>(UIPageId::PetGachaResultPage);
    last.page->SetData(last.result);
    last.open<PetGachaPopPage>(UIPageId::PetGachaPopPage);
    last.page->OnCloseClick();
    EXPECT_FALSE(last.pages.IsOpen(UIPageId::PetGachaPopPage));
}

TEST(PetGachaResultPage, ARepeatOpeningShortOfPodCoinsOpensTheCoinPageForThatCount) {
    ResultPage w;
    // 120 coins would pay for one opening at 100 but not for ten at 900, so the page that opens
    // must be priced for ten.
    w.game.wallet[GameCurrencyType::NormalPetCoin] = 120;
    w.config.PetGchaDiamondExchageDic = {{GameCurrencyType::NormalPetCoin, 30}};
    w.result.SingleResults = {Single(&w.pet(2), true)};
    w.page->SetData(w.result);
    w.page->OnGachaClick(true);
    auto *coin = w.pages.Page<PetGachaLackCoinPage>(UIPageId::PetGachaLackCoinPage);
    ASSERT_NE(coin, nullptr);
    // 900 - 120 = 780 coins are short, and at 30 diamonds a coin that makes 23400.
    EXPECT_EQ(coin->CoinNeed(), 780);
    EXPECT_EQ(coin->DiamondNeed(), 780 * 30);
}

// --- The pop-up and the chance pages.

TEST(PetPodPages, WithNoAdDrawsLeftThePopUpGreysOut) {
    PetPages w;
    // Uses up the three draws through the manager before the page opens, so the page has to show
    // the spent state from its first drawing.
    for (int i = 0; i < 3; ++i)
        w.manager.Gacha(*w.config.AdGachaInfo, false, false);
    auto *p = w.open<PetGachaPopPage>(UIPageId::PetGachaPopPage);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w.Txt(p->_adGachaTimesText), "0/3");
    EXPECT_FALSE(w.On(p->_adGachaBtn));
    EXPECT_FALSE(w.On(p->_adGachaRedPoint));
    // The grey button takes the place of the ad button, so the player still has something to
    // press.
    EXPECT_TRUE(w.On(p->_greyAdGachaInfoBtn));
}

TEST(PetPodPages, TheAdButtonReportsAPodOnlyWhenTheDrawWasAskedFor) {
    PetPages w;
    auto *p = w.open<PetGachaPopPage>(UIPageId::PetGachaPopPage);
    p->OnBtnAdClick();
    // The report goes out at the press, while the ad is still pending and no draw has been made.
    EXPECT_EQ(w.fake.count("iaa 主页广告点进入"), 1);
    ASSERT_TRUE(w.game.pendingAd);
    // Calling the stored callback plays the part of the ad being finished. Only now is the draw
    // made, and the count goes from 3 to 2.
    w.game.pendingAd();
    EXPECT_EQ(w.Txt(p->_adGachaTimesText), "2/3") << "the draw refreshes the count";
    // With no ad ready the press starts nothing, so the report count stays at 1 from the first
    // press.
    w.game.adReady = false;
    p->OnBtnAdClick();
    EXPECT_EQ(w.fake.count("iaa 主页广告点进入"), 1) << "no ad, no report";
}

TEST(PetPodPages, TheInfoPageNamesTheBestRarityAndHidesAnEmptyTinRow) {
    PetPages w;
    // SuperRare is listed with a chance of 0, next to a Normal rarity that holds the whole chance.
    GachaInfo pod = Pod({{PetRarityType::Normal, 100}, {PetRarityType::SuperRare, 0}});
    auto *p = w.open<PetGachaInfoPage>(UIPageId::PetGachaInfoPage);
    p->SetData(pod);
    EXPECT_EQ(w.Txt(p->_petText), "1");
    EXPECT_EQ(w.Txt(p->_tinText), "5-10");
    EXPECT_TRUE(w.On(p->TinInfoItem));
    // Both ends at 0 mean that no Tin can come, so the row is hidden rather than reading "0-0".
    // SetData is called again to draw the changed pod.
    pod.OneTinMin = pod.OneTinMax = 0;
    p->SetData(pod);
    EXPECT_FALSE(w.On(p->TinInfoItem));
}

TEST(PetPodPages, ChancesReadThreeDecimalsAndASignedPetShowsItsRoom) {
    // The input is a share of 1 and not a percentage: 0.05 reads 5.000%, with the zeros kept so
    // that all rows have the same form.
    EXPECT_EQ(PetGachaPetDetailInfoItem::RateText(1.0f / 3), "33.333%");
    EXPECT_EQ(PetGachaPetDetailInfoItem::RateText(0.05f), "5.000%");
    PetPages w;
    // Pet 1 is signed to a room so that its row takes the form with a room, while the other Normal
    // pet stays unsigned.
    ASSERT_TRUE(w.manager.EmployPet(1001, 1));
    GachaInfo pod = Pod({{PetRarityType::Normal, 1}});
    auto *p = w.open<PetGachaPetDetailInfoPage>(UIPageId::PetGachaPetDetailInfoPage);
    p->SetData(pod);
    // The scroller needs frames to build its cells; without these steps there might be no rows to
    // read.
    w.h->step(2);
    ASSERT_EQ(p->Models().size(), 2u);
    std::vector<PetGachaPetDetailInfoItem *> rows;
    // The cast keeps the pet rows and passes over any cell of another type.
    for (auto *c : p->_scroller->activeCells())
        if (auto *row = dynamic_cast<PetGachaPetDetailInfoItem *>(c))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    for (auto *row : rows) {
        // The Normal rarity holds the whole chance and two pets share it evenly, so each row reads
        // half.
        EXPECT_EQ(w.Txt(row->_rateText), "50.000%");
        // The name has two places: a row with a room uses the second text and a row without one
        // uses the first, never both.
        const bool signedRow = w.On(row->_roomLayer);
        EXPECT_EQ(w.On(row->_nameText2), signedRow);
        EXPECT_EQ(w.On(row->_nameText), !signedRow);
        if (signedRow)
            EXPECT_EQ(w.Txt(row->_roomText), "Level Room 1001");
    }
}

TEST(PetPodPages, TheCoinPageBuysWhatIsShortAtThePressThenOpensThePod) {
    PetPages w;
    GachaInfo &pod = *w.config.NormalGachaInfo;
    pod.CostCurrencyNumTenth = 10;
    w.config.PetGchaDiamondExchageDic = {{GameCurrencyType::NormalPetCoin, 30}};
    // 4 of 10 coins are held, so 6 are short at 30 diamonds each, which is the 180 on the button.
    w.game.wallet[GameCurrencyType::NormalPetCoin] = 4;
    w.game.wallet[GameCurrencyType::Diamond] = 500;
    auto *p = w.open<PetGachaLackCoinPage>(UIPageId::PetGachaLackCoinPage);
    p->SetData(pod, true);
    EXPECT_EQ(w.Txt(p->_coinText), "<color=#E8463A>4</color>/10");
    EXPECT_EQ(w.Txt(p->_diamondBtnText), "180");
    // A coin came in meanwhile: the press pays for the five still short.
    w.game.wallet[GameCurrencyType::NormalPetCoin] = 5;
    p->OnDiamondBtnPressed();
    // The press charges 5 * 30 = 150 and not the 180 that was shown when the page opened.
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 500 - 150);
    EXPECT_EQ(w.manager.LastGachaResult().SingleResults.size(), 10u) << "the ten-opening ran";
    // The five bought coins join the five held, and the ten-opening that follows spends all ten.
    EXPECT_EQ(w.game.wallet[GameCurrencyType::NormalPetCoin], 0);
    EXPECT_EQ(w.fake.count("report 宠物开箱补全基础宠物币 150"), 1);

    // Nothing short any more at the press: it closes without paying.
    auto *again = w.open<PetGachaLackCoinPage>(UIPageId::PetGachaLackCoinPage);
    again->SetData(pod, true);
    // The wallet is filled after SetData, so the shortage disappears while the page is open and
    // the press has to notice it.
    w.game.wallet[GameCurrencyType::NormalPetCoin] = 10;
    const std::int64_t diamonds = w.game.wallet[GameCurrencyType::Diamond];
    again->OnDiamondBtnPressed();
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], diamonds);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetGachaLackCoinPage));
}

} // namespace

namespace {

using namespace petpagetest;

// The scene's show stage, built as the level's template is: timelines, particle layers, pet root, cameras.
struct Cinematic : PetPages {
    PetGachaCinematic *show = nullptr;
    // Keeps every value passed to the black-mode hook, in order, so that a test can check the
    // sequence and not just the last state.
    std::vector<bool> black;
    Cinematic() {
        // The hook is static and captures this fixture, so it has to be cleared before the fixture
        // goes; see the destructor.
        PetGachaCinematic::BlackMode() = [this](bool on) { black.push_back(on); };
        auto &world = engine::world();
        auto *root = world.createObject("PetGachaCinematic");
        // The object stays inactive while its parts are attached and is switched on at the end, so
        // the show never wakes up with empty references.
        root->setActive(false);
        show = root->addComponent<PetGachaCinematic>();
        auto child = [&](const char *name) {
            auto *go = world.createObject(name);
            go->transform().setParent(&root->transform(), false);
            return go;
        };
        show->_adPlayableDirector = child("Ad")->addComponent<engine::Director>();
        show->_normalPlayableDirector = child("Normal")->addComponent<engine::Director>();
        show->_advancePlayableDirector = child("Advance")->addComponent<engine::Director>();
        show->_normalOneLayer = child("NormalOne")->addComponent<engine::ParticleSystem>();
        show->_normalTenLayer = child("NormalTen")->addComponent<engine::ParticleSystem>();
        show->_advanceOneLayer = child("AdvanceOne")->addComponent<engine::ParticleSystem>();
        show->_advanceTenLayer = child("AdvanceTen")->addComponent<engine::ParticleSystem>();
        show->_petRoot = &child("PetRoot")->transform();
        show->_petShadow = child("Shadow");
        show->_camera1 = child("Camera1")->addComponent<engine::Camera>();
        show->_camera2 = child("Camera2")->addComponent<engine::Camera>();
        root->setActive(true);
    }
    // Without this the static hook would keep a pointer to a destroyed fixture and a later show
    // would call into it.
    ~Cinematic() { PetGachaCinematic::BlackMode() = nullptr; }
};

TEST(PetGachaShow, TheStageOpensThePodsTimelineAndLayerAndShowsThePetAsASilhouetteOnItsOwnLayer) {
    Cinematic w;
    EXPECT_FALSE(w.show->CamerasActive()) << "the cameras wait for a show";
    // The flag asks for the ten-opening, so the ten layer goes on and the single one stays off,
    // and only the normal pod's timeline is active.
    w.show->PlayOpenGacha(PetBoxType::Normal, true);
    EXPECT_TRUE(w.show->CamerasActive());
    EXPECT_TRUE(w.On(w.show->_normalPlayableDirector));
    EXPECT_FALSE(w.On(w.show->_adPlayableDirector));
    EXPECT_TRUE(w.On(w.show->_normalTenLayer));
    EXPECT_FALSE(w.On(w.show->_normalOneLayer));

    // The pet meshes come with the core package, as in the game.
    auto core = Nerith::Framework::GameAssetHelper::LoadPackage("GameCoreAsset");
    // Loading runs over several frames, so the engine is stepped until it is done, with a limit
    // that turns a stuck load into a failure.
    ASSERT_TRUE(w.h->stepUntil([&] { return core.isDone(); }, 600));
    ASSERT_TRUE(w.show->ShowPetModel("Actors/ai_pet", "pet_idle"));
    auto *pet = w.show->Pet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->gameObject().layer, PetGachaCinematic::kShowLayer);
    EXPECT_EQ(w.black, (std::vector<bool>{false, true})) << "black while the pet stands";
    EXPECT_TRUE(w.On(w.show->_petShadow));
    // Held here because Pet() is null after the reset, while the mesh itself lives on in the pool
    // and can still be checked.
    engine::GameObject *mesh = &pet->gameObject();
    // The reset must undo everything the show did to the pet: layer, visibility and black mode. A
    // pooled mesh left on the show's layer would be wrong for its next user in the scene.
    w.show->ResetPet();
    EXPECT_EQ(mesh->layer, PetGachaCinematic::kSceneLayer) << "back on the scene's layer in the pool";
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_EQ(w.show->Pet(), nullptr);
    EXPECT_FALSE(w.black.back());
    // A mesh that cannot be found makes the call return false, so the caller can go on without a
    // pet.
    EXPECT_FALSE(w.show->ShowPetModel("Actors/no_such_pet", "idle"));
    w.show->CloseCamera();
    EXPECT_FALSE(w.show->CamerasActive());
}

// The level's own stage as authored: each pod's timeline opens its pod, and each layer throws its own sparks.
struct LevelStage : PetPages {
    PetGachaCinematic *show = nullptr;
    LevelStage() {
        // The core package holds the show's clip, as in the game.
        auto core = Nerith::Framework::GameAssetHelper::LoadPackage("GameCoreAsset");
        // EXPECT is used because ASSERT returns from the function and cannot stand in a
        // constructor. The tests therefore check the show for null before they use it.
        EXPECT_TRUE(h->stepUntil([&] { return core.isDone(); }, 600));
        auto scene = Nerith::Framework::GameAssetHelper::LoadScenePackage(
            "SimScene_Level_101", Nerith::Framework::LoadSceneMode::Additive, "SimScene_Level_101_SimLevel_101", std::nullopt);
        EXPECT_TRUE(h->stepUntil([&] { return scene.isDone(); }, 600));
        show = engine::world().findObjectOfType<PetGachaCinematic>(true);
    }
    // Turns the lid's forward direction by its rotation and takes the height of the result, which
    // is the sine of the opening angle: 0 is shut and 0.88 is about 62 degrees. A pod without a
    // lid gives -1, which matches no sample.
    static float LidUp(engine::GameObject &pod) {
        auto *lid = pod.transform().find("Lid");
        return lid ? (lid->localRotation() * engine::vec3(0, 0, -1)).y : -1;
    }
};

TEST(PetGachaShow, EachPodsTimelineDropsShakesAndOpensThePodBeforeThePetComes) {
    LevelStage w;
    ASSERT_NE(w.show, nullptr);
    for (auto type : {PetBoxType::Ad, PetBoxType::Normal, PetBoxType::Advance}) {
        w.show->PlayOpenGacha(type, false);
        auto *director = (type == PetBoxType::Ad       ? w.show->_adPlayableDirector
                          : type == PetBoxType::Normal ? w.show->_normalPlayableDirector
                                                       : w.show->_advancePlayableDirector)
                             .get();
        ASSERT_NE(director, nullptr);
        EXPECT_NEAR(director->duration(), 1.7, 1e-6);
        // The pod is taken from the timeline's own binding, so the test looks at the object which
        // that timeline really moves.
        auto *pod = dynamic_cast<engine::GameObject *>(director->bindings["pod"].get());
        ASSERT_NE(pod, nullptr);
        // The pod starts 0.9 up and squashed to 0.6, has landed by 0.46 s, has its lid open at 1.2
        // s and is gone at 1.6 s. NAN marks a value that is not checked at that moment.
        struct Sample {
            double t;
            bool shown;
            float height, scaleY, lidUp;
        } samples[] = {{0, true, 0.9f, 0.6f, 0}, {0.46, true, 0, 1.08f, 0}, {0.76, true, 0, NAN, 0},
                       {1.0, true, 0, 1.1f, 0}, {1.2, true, 0, NAN, 0.88f}, {1.6, false, 0, NAN, NAN}};
        for (const auto &s : samples) {
            // Setting the time and evaluating puts the timeline at an exact moment without running
            // frames, so the samples do not depend on the frame rate.
            director->time = s.t;
            director->evaluate();
            EXPECT_EQ(pod->activeSelf(), s.shown) << s.t;
            // The rest is skipped for a hidden pod; its expected lid value is NAN, and a
            // comparison with NAN would fail.
            if (!s.shown)
                continue;
            const auto &tf = pod->transform();
            EXPECT_NEAR(tf.localPosition().y, s.height, 1e-3) << s.t;
            if (!std::isnan(s.scaleY))
                EXPECT_NEAR(tf.localScale().y, s.scaleY, 1e-3) << s.t;
            EXPECT_NEAR(LevelStage::LidUp(*pod), s.lidUp, 0.01) << s.t;
        }
        director->time = 0.76;
        director->evaluate();
        // The pod's own up direction leans sideways in the middle of the shake. 0.05 is the sine
        // of about 3 degrees, so an upright pod fails.
        EXPECT_GT(std::abs((pod->transform().localRotation() * engine::vec3(0, 1, 0)).x), 0.05f) << "it shakes";
    }
}

TEST(PetGachaShow, EachPaidLayerAndTheRevealThrowTheirOwnSparksOnTheShowsLayer) {
    LevelStage w;
    ASSERT_NE(w.show, nullptr);
    // For each pod the single opening comes right before the ten, because the ten case compares
    // its burst with the one stored by the case before it. Changing the order would compare
    // different pods.
    struct Case {
        PetBoxType type;
        bool ten;
        bool gold;
    } cases[] = {{PetBoxType::Normal, false, false}, {PetBoxType::Normal, true, false},
                 {PetBoxType::Advance, false, true}, {PetBoxType::Advance, true, true}};
    int oneBurst = 0;
    for (const auto &c : cases) {
        w.show->PlayOpenGacha(c.type, c.ten);
        const bool advance = c.type == PetBoxType::Advance;
        auto *layer = (advance ? (c.ten ? w.show->_advanceTenLayer : w.show->_advanceOneLayer)
                               : (c.ten ? w.show->_normalTenLayer : w.show->_normalOneLayer))
                          .get();
        ASSERT_NE(layer, nullptr);
        // The layer must not start by itself when its object is switched on; the show starts it.
        EXPECT_FALSE(layer->playOnAwake);
        EXPECT_TRUE(layer->unscaled) << "the show runs on real time";
        // Green sparks have more green than red, while gold ones have at least as much red as
        // green.
        EXPECT_EQ(layer->startColor.g > layer->startColor.r, !c.gold) << "green or gold";
        EXPECT_GT(layer->startColor.a, layer->endColor.a) << "sparks fade out";
        if (!c.ten)
            oneBurst = layer->burst;
        else
            EXPECT_GT(layer->burst, oneBurst) << "a ten-opening throws more";
        // Game time is stopped for these 0.3 s, as it is during a show, so only an emitter on real
        // time can add particles. The scale is put back right after, since the next case starts
        // from it.
        w.h->engine().time().timeScale = 0;
        w.h->stepFor(0.3);
        w.h->engine().time().timeScale = 1;
        EXPECT_TRUE(layer->isPlaying());
        // More particles than the burst means that the steady rate has also added some, and that
        // the burst has not yet died out after 0.3 s.
        EXPECT_GT(layer->particleCount(), layer->burst) << "the burst and then its rate";
        auto *drawn = layer->drawnMesh();
        ASSERT_NE(drawn, nullptr);
        // Each particle is drawn as a square of four corners, so the mesh has to grow and shrink
        // with the particle count.
        EXPECT_EQ(drawn->vertices.size(), 4u * static_cast<std::size_t>(layer->particleCount()));
        EXPECT_EQ(layer->gameObject().layer, PetGachaCinematic::kShowLayer);
        auto *renderer = layer->gameObject().getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        // Sparks fade through their alpha, so they have to be drawn in the translucent queue or a
        // later one.
        EXPECT_GE(renderer->sharedMaterial()->renderQueue, engine::kTranslucentQueue);
    }
    auto *reveal = w.show->_petShowParticle.get();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->particleCount(), 0) << "quiet until the pet is revealed";
    w.show->PlayShowPetEffect();
    EXPECT_EQ(reveal->shape, engine::ParticleShape::Circle);
    // No frame is stepped after the call, so the count is the burst alone: all the sparks come at
    // once, at the moment of the reveal.
    EXPECT_EQ(reveal->particleCount(), reveal->burst);
    // Guards the check above, which would also hold with a burst of 0 and nothing to see.
    EXPECT_GT(reveal->burst, 0);
}

} // namespace

