// The pack-opening show in the complete game on the sample content: the 3D pack drawn into its texture plays its
// clips on a stepped real-time clock, the revealed card flies off, the result lies single or in a grid, and the
// buttons follow where the packs came from. Sample cards: 101 and 102 one star, 103 and 104 two, 105 three, 106 four.
#include "PageCheck.h"
#include "Shown.h"

#include "cfg/Enums.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/account/AccountManager.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioSourcePool.h"
#include "game/messages/MessageTypes.h"
#include "game/record/GameRecord.h"
#include "game/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pages {
namespace cardshow {
namespace {

namespace H = cfg::Hearthold;
using AppLogic::CardCollectionCardPack3D;
using AppLogic::CardCollectionManager;
using AppLogic::CardCollectionResultPage;
using AppLogic::CardPackOpenResult;
using H::CardPackType;

const std::string kSkip = "tap UIRoot/Popup Layer/CardCollectionResultPage/CardPackAnimLayer/_btnSkipAnim\n";

using kit::shown;

bool sounding(Nerith::Framework::Audio::AudioClipName name) {
    auto *clip = Nerith::Framework::Audio::AudioConfig::Instance()->GetAudioClip(name);
    for (auto *state : Nerith::Framework::Audio::AudioManager::SoundStates())
        if (clip && state && state->AudioSource && state->AudioSource->clip().get() == clip)
            return true;
    return false;
}

CardCollectionManager &album() { return *CardCollectionManager::Instance(); }

CardPackOpenResult opened(CardPackType type, std::vector<int> cards) {
    CardPackOpenResult r;
    r.CardPackInfo = album().GetCurrThemeCardPackInfo(type);
    r.CardPackId = r.CardPackInfo ? r.CardPackInfo->ID : 0;
    for (int id : cards)
        r.Cards.push_back(album().TryGetTargetCardModel(id));
    return r;
}

// The result page open on its own (no album page behind it), the results queued and the show started.
CardCollectionResultPage *play(Game &game, const std::vector<CardPackOpenResult> &results, bool isAd = false,
                               bool forceHide = false) {
    auto *page = dynamic_cast<CardCollectionResultPage *>(game.page(UIPageId::CardCollectionResultPage));
    if (!page)
        page = dynamic_cast<CardCollectionResultPage *>(game.open(UIPageId::CardCollectionResultPage));
    if (!page)
        return nullptr;
    page->ClearResultData();
    for (const auto &r : results)
        page->AddResultData(r, r.CardPackId, isAd, forceHide);
    page->StartPlayCardPackAnim();
    return page;
}

std::string clipOf(CardCollectionCardPack3D &pack, CardPackType type) {
    auto *anim = pack.ModelOf(type);
    if (!anim || !anim->gameObject().activeSelf() || !anim->CurrentClip)
        return "";
    return anim->CurrentClip->PlayName;
}

// Which models show: "Base", "Rare", "Legend", joined.
std::string modelsShown(CardCollectionCardPack3D &pack) {
    std::string s;
    for (auto [type, name] : {std::pair{CardPackType::Base, "Base"}, {CardPackType::Rare, "Rare"}, {CardPackType::Legend, "Legend"}})
        if (auto *anim = pack.ModelOf(type); anim && anim->gameObject().activeSelf())
            s += std::string(s.empty() ? "" : " ") + name;
    return s;
}

// One card: the pack opens for 1.133 s, the card comes out as the pack's last (0.79 s), shows for 0.5 s, flies off
// (fading over 0.2 s, shrinking over 0.4 s), the pack closes, and 0.3 s later the single layout fades in.
TEST(CardResultShow, OnePackOfOneCardRunsItsStepsOnTheRealTimeClock) {
    Game game;
    auto *page = play(game, {opened(CardPackType::Base, {101})});
    ASSERT_NE(page, nullptr);
    auto *pack = page->Pack3D();
    ASSERT_NE(pack, nullptr) << "the scene holds the 3D pack";
    auto &h = game.harness();

    h.stepFor(0.1);
    EXPECT_TRUE(page->IsAnimPlaying());
    EXPECT_TRUE(pack->_objCamera->activeSelf());
    EXPECT_EQ(modelsShown(*pack), "Base");
    EXPECT_EQ(clipOf(*pack, CardPackType::Base), "CardPackOpen");
    EXPECT_FALSE(shown(page->_objAnimSingleCardLayer));

    h.stepFor(1.133);
    EXPECT_EQ(clipOf(*pack, CardPackType::Base), "CardOutEmpty") << "a pack's last card leaves it empty";
    EXPECT_FALSE(shown(page->_objAnimSingleCardLayer));

    h.stepFor(0.79);
    EXPECT_TRUE(shown(page->_objAnimSingleCardLayer)) << "revealed after the card is out";
    EXPECT_FLOAT_EQ(page->_canvasGroupAnimSingleCardLayer->alpha, 1);

    h.stepFor(0.4 + 0.1);   // the fly-off is 0.1 s in: half faded, mostly shrunk
    EXPECT_TRUE(page->IsAnimPlaying());
    const float alpha = page->_canvasGroupAnimSingleCardLayer->alpha;
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 0.9f);
    const float scale = page->_objAnimSingleCardLayer->transform().localScale().x;
    EXPECT_GT(scale, 0.05f);
    EXPECT_LT(scale, 0.6f) << "out-quart takes most of the way early";
    h.stepFor(0.15);
    EXPECT_FLOAT_EQ(page->_canvasGroupAnimSingleCardLayer->alpha, 0) << "the fade is the shorter half";
    EXPECT_GT(page->_objAnimSingleCardLayer->transform().localScale().x, 0);
    EXPECT_EQ(modelsShown(*pack), "") << "the models close with the last card";
    EXPECT_FALSE(shown(page->_objResultLayer));

    h.stepFor(0.1);
    EXPECT_FALSE(page->IsAnimPlaying());
    EXPECT_FALSE(pack->_objCamera->activeSelf());
    EXPECT_TRUE(shown(page->_objSingleCardLayer));
    EXPECT_FALSE(shown(page->_objPluralCardLayer));
    EXPECT_LT(page->_canvasGroupResultLayer->alpha, 1) << "the result fades in";
    h.stepFor(0.5);
    EXPECT_FLOAT_EQ(page->_canvasGroupResultLayer->alpha, 1);
    EXPECT_EQ(page->StatusLine().rfind("card show: result 1 cards, single", 0), 0u) << page->StatusLine();
}

// Queued Rare, Base, Rare: both Rare packs play first (a one-card pack lasts 1.133 + 1.29 + 0.3 s), and the grid
// keeps the queue's order. A card that is still new keeps its mark.
TEST(CardResultShow, PacksPlayGroupedByTypeAndTheGridKeepsQueueOrder) {
    Game game;
    album().TryGetTargetCardModel(103)->IsNew = true;
    album().TryGetTargetCardModel(101)->IsNew = false;
    auto *page = play(game, {opened(CardPackType::Rare, {101}), opened(CardPackType::Base, {102}),
                             opened(CardPackType::Rare, {103})});
    ASSERT_NE(page, nullptr);
    auto *pack = page->Pack3D();
    ASSERT_NE(pack, nullptr);
    constexpr double kPack = 1.133 + 0.79 + 0.5 + 0.3;
    auto &h = game.harness();
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        h.stepFor(i == 0 ? 0.1 : kPack);
        played.push_back(modelsShown(*pack));
        EXPECT_NE(page->StatusLine().find("playing pack " + std::to_string(i + 1) + " of 3, card 0 of 1"),
                  std::string::npos)
            << page->StatusLine();
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Rare", "Rare", "Base"}));
    h.stepFor(kPack);
    ASSERT_FALSE(page->IsAnimPlaying());
    std::vector<int> grid;
    for (auto *card : page->ResultCards())
        grid.push_back(card->Info.ID);
    EXPECT_EQ(grid, (std::vector<int>{101, 102, 103}));

    // The grid's cells are filled through the page as its data source.
    game.step(2);
    std::vector<bool> marks(3);
    for (auto *cell : page->_enhancedGrid->gameObject().getComponentsInChildren<AppLogic::CardCollectionResultCardCell>())
        if (cell->gameObject().activeInHierarchy() && cell->dataIndex >= 0 && cell->dataIndex < 3)
            marks[static_cast<std::size_t>(cell->dataIndex)] = shown(cell->_objNew);
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true}));
}

// The layout by card count; 2 cards keep the inset of before.
TEST(CardResultShow, TheGridTakesItsShapeFromTheCardCount) {
    Game game;
    struct Case {
        int cards, columns;
        float inset, spacing;
        bool scrolls;
    };
    const Case cases[] = {{3, 2, 345, 78, false}, {4, 2, 345, 78, false}, {5, 2, 55, 78, false}, {2, 2, 55, 78, false},
                          {6, 2, 55, 78, false},  {7, 3, 55, 20, true},   {9, 3, 55, 20, true},  {1, 0, 55, 0, false}};
    const int ids[] = {101, 102, 103, 104, 105, 106, 101, 102, 103};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards");
        auto *page = play(game, {opened(CardPackType::Base, std::vector<int>(ids, ids + c.cards))});
        ASSERT_NE(page, nullptr);
        game.step(2);
        game.script(kSkip);
        game.step(2);
        ASSERT_FALSE(page->IsAnimPlaying());
        EXPECT_EQ(page->Columns(), c.columns);
        auto *grid = page->_enhancedGrid.get();
        EXPECT_EQ(shown(page->_objPluralCardLayer), c.columns > 0);
        EXPECT_EQ(shown(page->_objSingleCardLayer), c.columns == 0);
        if (c.columns == 0)
            continue;
        EXPECT_FLOAT_EQ(grid->padding.top, c.inset);
        EXPECT_FLOAT_EQ(grid->spacing.x, c.spacing);
        EXPECT_EQ(grid->gameObject().getComponent<engine::ScrollRect>()->vertical, c.scrolls);
        EXPECT_EQ(page->StatusLine().find("grid " + std::to_string(c.columns) + " columns") != std::string::npos, true);
    }
}

// Packs from a reward page (no album page open): no button before the album's guide, the shop after, none again
// for the luck-drop page's packs.
TEST(CardResultShow, PacksFromElsewhereOfferTheShopOnlyOnceTheGuideIsDone) {
    Game game;
    {
        // The album's guide, completed with the others, is made not done: the tutorial's record read back
        // without it.
        auto *tutorial = AppLogic::TutorialManager::Instance();
        Nerith::Framework::RecordHelper::GameRecord record;
        tutorial->Save(record);
        auto &ids = record.TutorialRecord.CompletedGuideIds;
        ids->erase(std::remove_if(ids->begin(), ids->end(), [](const auto &id) { return id && *id == "卡牌收集册"; }),
                   ids->end());
        tutorial->Load(record);
    }
    auto buttons = [&](bool forceHide) {
        auto *page = play(game, {opened(CardPackType::Base, {101, 102})}, false, forceHide);
        game.step(2);
        game.script(kSkip);
        game.step(2);
        const auto s = page ? page->StatusLine() : std::string();
        return s.substr(s.find("buttons ") + 8);
    };
    EXPECT_EQ(buttons(false), "none");
    AppLogic::TutorialManager::Instance()->TryAutoCompleteGuide("卡牌收集册");
    EXPECT_EQ(buttons(false), "shop");
    EXPECT_EQ(buttons(true), "none");
}

// From the pack page: an ad pack with one left shows only the ad button with "1/2"; the last ad pack of the day
// offers the diamond button (no base pack held), a held pack the open-again button.
TEST(CardResultShow, AdPacksOfferTheAdUntilTheDaysAreUsedUp) {
    Game game;
    album().IsUnlock = true;
    ASSERT_TRUE(AppLogic::OpenCardAlbum());
    game.step(60);
    game.script("tap _btnCardPack\nframes 30\ncards ad\nframes 5\n" + kSkip + "frames 5\n");
    auto *page = dynamic_cast<CardCollectionResultPage *>(game.page(UIPageId::CardCollectionResultPage));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->StatusLine().find("buttons ad"), std::string::npos) << page->StatusLine();
    EXPECT_EQ(page->_textTodayAdTime->text, "1/2");

    game.script("tap UIRoot/Popup Layer/CardCollectionResultPage/ResultLayer/_btnAdOpenAgain\nframes 5\n" + kSkip + "frames 5\n");
    EXPECT_TRUE(album().IsAdTimeUseUp());
    EXPECT_NE(page->StatusLine().find("buttons diamond"), std::string::npos) << page->StatusLine();

    AppLogic::AccountManager::Instance()->AddCurrency(H::GameCurrencyType::CardPackBase, std::int32_t{1});
    auto *base = album().GetCurrThemeCardPackInfo(CardPackType::Base);
    page->ClearResultData();
    page->AddResultData(opened(CardPackType::Base, {101}), base->ID, true, false);
    page->StartPlayCardPackAnim();
    game.step(2);
    game.script(kSkip);
    EXPECT_NE(page->StatusLine().find("buttons open-again"), std::string::npos) << page->StatusLine();
}

// Close and the back key do nothing while the show runs; skip ends it at once with the end sound.
TEST(CardResultShow, CloseWaitsForTheShowAndSkipEndsIt) {
    Game game;
    auto *page = play(game, {opened(CardPackType::Legend, {105, 106})});
    ASSERT_NE(page, nullptr);
    game.step(30);
    page->OnClose();
    game.script("key escape\nframes 30\n");
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionResultPage));
    EXPECT_TRUE(page->IsAnimPlaying());
    EXPECT_FALSE(sounding(Nerith::Framework::Audio::AudioClipName::sfx_event_cardpack_04));

    game.script(kSkip);
    EXPECT_FALSE(page->IsAnimPlaying());
    EXPECT_TRUE(sounding(Nerith::Framework::Audio::AudioClipName::sfx_event_cardpack_04));
    EXPECT_TRUE(shown(page->_objResultLayer));
    EXPECT_EQ(modelsShown(*page->Pack3D()), "");
    EXPECT_FALSE(page->Pack3D()->_objCamera->activeSelf());

    game.script("key escape\nframes 60\n");
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionResultPage)) << "closable once the show is over";
}

// A pack row of no known type plays no model and offers no open-again button; the show still ends.
TEST(CardResultShow, AnUnknownPackTypePlaysNothingAndOffersNoOpenAgain) {
    Game game;
    album().IsUnlock = true;
    ASSERT_TRUE(AppLogic::OpenCardAlbum());
    game.step(60);
    auto *row = const_cast<H::CardPackInfo *>(album().GetCurrThemeCardPackInfo(CardPackType::Base));
    ASSERT_NE(row, nullptr);
    auto result = opened(CardPackType::Base, {101});
    struct Restore {
        H::CardPackInfo *row;
        ~Restore() { row->CardPackType = CardPackType::Base; }
    } restore{row};
    row->CardPackType = static_cast<CardPackType>(7);
    engine::LogCapture log;
    auto *page = dynamic_cast<CardCollectionResultPage *>(game.open(UIPageId::CardCollectionResultPage));
    ASSERT_NE(page, nullptr);
    page->AddResultData(result, row->ID, false, false);
    page->StartPlayCardPackAnim();
    game.harness().stepFor(0.2);
    EXPECT_EQ(modelsShown(*page->Pack3D()), "");
    game.harness().stepFor(3);
    EXPECT_FALSE(page->IsAnimPlaying());
    EXPECT_NE(page->StatusLine().find("buttons none"), std::string::npos) << page->StatusLine();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "unknown type 7"));
}

// A show started with nothing queued ends at once on the empty single layout, without a card or its new mark.
TEST(CardResultShow, AnEmptyResultEndsOnAnEmptySingleLayout) {
    Game game;
    auto *page = play(game, {});
    ASSERT_NE(page, nullptr);
    game.harness().stepFor(1);
    EXPECT_FALSE(page->IsAnimPlaying());
    EXPECT_EQ(page->StatusLine().rfind("card show: result 0 cards, single, buttons ", 0), 0u) << page->StatusLine();
    EXPECT_TRUE(shown(page->_objSingleCardLayer));
    EXPECT_FALSE(shown(page->_objPluralCardLayer));
    EXPECT_FALSE(shown(page->_objNew));
}

// One 1024 x 2340 texture per enable: the pack camera draws the pack into it and the raw image shows it; none
// once the page has closed, one again on reopening.
TEST(RenderTexture, ThePackIsDrawnIntoOneTextureWhileTheShowPageShows) {
    Game game;
    const int before = engine::RenderTexture::liveCount();
    auto *page = play(game, {opened(CardPackType::Base, {101, 102, 103})});
    ASSERT_NE(page, nullptr);
    auto *texture = page->PackTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "RT_CardCollectionResultPage");
    EXPECT_EQ(texture->width, 1024);
    EXPECT_EQ(texture->height, 2340);
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_EQ(engine::RenderTexture::liveCount(), before + 1);
    auto *camera = page->Pack3D()->_objCamera->getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetTexture.get(), texture);
    EXPECT_EQ(page->_rawImageCardPack->texture.get(), texture);
    game.harness().stepFor(0.8);
    const auto &frame = game.frame();
    const auto pass = std::find_if(frame.cameraPasses.begin(), frame.cameraPasses.end(),
                                   [&](const auto &p) { return p.target.get() == texture; });
    ASSERT_NE(pass, frame.cameraPasses.end());
    EXPECT_TRUE(frame.passDraws(*pass, "CardCollectionCardPack3D/CardPackBase/Sleeve")) << "the camera sees the pack";
    EXPECT_FALSE(frame.passDraws(*pass, "CardCollectionCardPack3D/CardPackRare/Sleeve"));

    game.script(kSkip);
    game.backToMain();
    EXPECT_EQ(engine::RenderTexture::liveCount(), before);
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    play(game, {opened(CardPackType::Base, {101})});
    EXPECT_EQ(engine::RenderTexture::liveCount(), before + 1);
}

} // namespace
} // namespace cardshow
} // namespace pages
