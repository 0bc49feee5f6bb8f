// Where things sit on the pages a player reported crowded: each read from the frame as the check reads it.
#include "PageLayout.h"
#include "PageCheck.h"

#include "cfg/Tables.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/app/App.h"
#include "game/config/TableManager.h"
#include "game/hud/TopInfoPage.h"
#include "game/liveops/LuckDropPage.h"
#include "game/messages/GameMessageManager.h"
#include "game/phone/pages/PhoneChatPages.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pages {
namespace {

using engine::Rect;
using engine::render::DrawItem;

bool meet(const Rect &a, const Rect &b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.5f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.5f;
}

std::string text(const Rect &r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + " " + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// Every drawn item whose path holds `part`, in draw order.
std::vector<const DrawItem *> drawnWith(Game &game, const std::string &part) {
    std::vector<const DrawItem *> out;
    for (const auto *item : game.frame().items())
        if (item->path.find(part) != std::string::npos)
            out.push_back(item);
    return out;
}

const DrawItem &drawn(Game &game, const std::string &part) {
    auto items = drawnWith(game, part);
    if (items.empty())
        throw std::runtime_error("nothing drawn at " + part);
    return *items.front();
}

void setUp(Game &game, UIPageId id) {
    if (const PageSetup *setup = setupFor(id))
        (*setup)(game);
    else
        game.open(id);
    game.step(2);
}

// World-space UI (income floats, emoji, bars, bubbles) lies under every page layer, the lowest included.
TEST(Pictures, WorldUiDrawsUnderEveryPageLayer) {
    Game game;
    auto *app = NxGame::GameApp::App::Instance();
    ASSERT_NE(app, nullptr);
    int lowest = 1 << 30;
    for (const char *layer : {"Background", "Normal", "Popup", "Guide", "Toast", "Top"})
        if (auto *l = app->UIManager()->GetLayerByName(layer))
            lowest = std::min(lowest, static_cast<int>(l->LayerRootCanvas->sortingOrder));
    ASSERT_LT(lowest, 1 << 30);
    std::vector<const engine::Canvas *> world{app->WorldUiRootCanvas.get()};
    if (auto *g = engine::world().find("WorldUICanvas"))
        world.push_back(g->getComponent<engine::Canvas>());
    for (const auto *canvas : world) {
        ASSERT_NE(canvas, nullptr);
        EXPECT_LT(static_cast<int>(canvas->sortingOrder), lowest) << canvas->gameObject().name;
    }
}

// The settlement's amount fades in the top bar's own band, so it never lies over a page's header.
TEST(Pictures, TheTopBarsSettlementAmountFadesInsideTheBar) {
    Game game;
    auto *top = dynamic_cast<AppLogic::UI::TopInfoPage *>(game.page(UIPageId::TopInfoPage));
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return top->IncomeCanvasGroup && top->IncomeCanvasGroup->alpha > 0.5f; }, 400))
        << "a settlement";
    const Rect bar = drawn(game, "TopInfoPage/Frame").rect;
    const Rect amount = glyphBounds(drawn(game, "IncomeLabel/IncomeValueText"));
    EXPECT_GE(amount.y, bar.y) << text(amount) << " in " << text(bar);
    EXPECT_LE(amount.yMax(), bar.yMax()) << text(amount) << " in " << text(bar);
}

// Each goal's description stands beside its reward tiles, and a claimed goal reads it once.
TEST(Pictures, FirstDayGoalsReadTheirDescriptionClearOfTheirRewards) {
    Game game;
    setUp(game, UIPageId::FirstDayChallengePage);
    const auto descriptions = drawnWith(game, "/@_textDesc");
    ASSERT_GE(descriptions.size(), 3u) << "three goals";
    const auto tiles = drawnWith(game, "/RewardCell/BG");
    ASSERT_FALSE(tiles.empty());
    for (const auto *d : descriptions)
        for (const auto *t : tiles) {
            if (t->kind == engine::render::ItemKind::Image) {
                EXPECT_FALSE(meet(glyphBounds(*d), t->rect))
                    << d->path << " " << text(glyphBounds(*d)) << " under " << t->path;
            }
        }
    // The first goal was claimed by the set-up: its finished description only.
    const auto first = drawnWith(game, "FirstDayChallengeCell_1/@_textDesc");
    ASSERT_EQ(first.size(), 1u) << "one description";
    EXPECT_TRUE(first.front()->path.ends_with("@_textDescFinish"));
}

// "Player level" and its number read as two words.
TEST(Pictures, TheFundPagesLevelStandsAWordApartFromItsLabel) {
    Game game;
    setUp(game, UIPageId::GrowthFundPage);
    const DrawItem &label = drawn(game, "/Level/Label");
    const DrawItem &number = drawn(game, "Level/TextCurrentSimLevelScore");
    ASSERT_FALSE(label.text.glyphs.empty());
    ASSERT_FALSE(number.text.glyphs.empty());
    const float gap = number.text.glyphs.front().rect.x - label.text.glyphs.back().rect.xMax();
    EXPECT_GE(gap, 0.25f * label.text.glyphs.back().size) << "\"" << label.text.text << number.text.text << "\"";
}

// The boxes' odds: the header below the top bar, each box's stars clear of its first entry.
TEST(Pictures, TheOddsPageKeepsItsHeaderBelowTheBarAndItsStarsBesideTheEntries) {
    Game game;
    setUp(game, UIPageId::ShopLuckDropRewardPreviewNewPage);
    const Rect bar = drawn(game, "TopInfoPage/Frame").rect;
    for (const char *part :
         {"ShopLuckDropRewardPreviewNewPage/Main/Title", "ShopLuckDropRewardPreviewNewPage/Main/_btnClose"})
        EXPECT_LE(drawn(game, part).rect.yMax(), bar.y) << part;
    for (int s = 0; s < 5; ++s) {
        const std::string section = "Sections/PetGachaPreviewNewItem" + std::to_string(s) + "/";
        const auto entries = drawnWith(game, section + "Entries/PetCachaNewSmllItem/@_btnRewordBgClcik");
        ASSERT_FALSE(entries.empty()) << section;
        for (const auto *star : drawnWith(game, section + "Stars/"))
            EXPECT_FALSE(meet(star->rect, entries.front()->rect)) << star->path;
        EXPECT_EQ(drawnWith(game, section + "Stars/").size(), static_cast<std::size_t>(s + 1)) << section;
    }
}

// A box that gains a star lays all its stars out for the new count, none on another.
TEST(Pictures, ABoxThatGainsAStarLaysItsStarsOutApart) {
    using cfg::Hearthold::LuckDropType;
    const struct {
        LuckDropType from, to;
        std::size_t stars;
    } cases[] = {{LuckDropType::OneStarBox, LuckDropType::TwoStarBox, 2},
                 {LuckDropType::TwoStarBox, LuckDropType::ThreeStarBox, 3},
                 {LuckDropType::ThreeStarBox, LuckDropType::FourStarBox, 4},
                 {LuckDropType::FourStarBox, LuckDropType::FiveStarBox, 5}};
    for (const auto &c : cases) {
        Game game;
        AppLogic::LuckDropProcessData box;
        box.LuckDropType = c.from;
        box.LuckDropTotalClickNums = 2;
        box.LuckDropClickList = {{c.to, 2, 0.5f}};
        box.LuckDropRewardData.push_back(cfg::TableManager::Tables().TbLuckDropRewardPoolConfig().GetOrDefault(1));
        box.GachaResults.resize(1);
        game.script("close-popups\n");
        ASSERT_TRUE(AppLogic::GameMessageManager::OpenLuckDropPage(box));
        game.step(5);
        auto *page = dynamic_cast<AppLogic::LuckDropPage *>(game.page(UIPageId::LuckDropPage));
        ASSERT_NE(page, nullptr);
        page->OnClickRoll();
        game.step(120);
        std::vector<const DrawItem *> stars;
        for (const auto *item : drawnWith(game, "/StarRoot/Star"))
            if (item->kind == engine::render::ItemKind::Image)
                stars.push_back(item);
        ASSERT_EQ(stars.size(), c.stars) << static_cast<int>(c.to);
        for (std::size_t i = 0; i < stars.size(); ++i)
            for (std::size_t j = i + 1; j < stars.size(); ++j)
                EXPECT_FALSE(meet(stars[i]->rect, stars[j]->rect))
                    << c.stars << " stars: " << stars[i]->path << " on " << stars[j]->path;
    }
}

// The map's investment cells stand beside their areas, on none of them.
TEST(Pictures, TheMapsInvestmentCellsStandClearOfEveryArea) {
    Game game;
    setUp(game, UIPageId::LevelSystemPage);
    const auto grounds = drawnWith(game, "/levelAreaUI/Ground");
    ASSERT_EQ(grounds.size(), 3u) << "levels 101 to 103";
    const auto cells = drawnWith(game, "/InvestmentBuildCell");
    ASSERT_FALSE(cells.empty());
    for (const auto *part : cells)
        for (const auto *ground : grounds)
            EXPECT_FALSE(meet(part->rect, ground->rect))
                << part->path << " " << text(part->rect) << " on " << ground->path;
}

// The level offer's panel hides the map behind it: nothing of the map shows through anywhere on it.
TEST(Pictures, TheLevelOfferHidesTheMapBehindIt) {
    Game game;
    setUp(game, UIPageId::LevelUnlockPopPage);
    const DrawItem &panel = drawn(game, "LevelUnlockPopPage/AnimRoot/Panel");
    const auto own = drawnWith(game, "LevelUnlockPopPage/");
    for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
            const engine::vec2 p{panel.rect.x + fx * panel.rect.width, panel.rect.y + fy * panel.rect.height};
            float through = 1;
            for (const auto *item : own)
                if (item->kind != engine::render::ItemKind::Text)
                    through *= 1 - std::clamp(imageColorAt(*item, p).a, 0.f, 1.f);
            EXPECT_LT(through, 0.01f) << "at " << p.x << " " << p.y;
        }
}

// The pet page's "<" stands clear of the first row's marker, and the rarity plate frames the portrait evenly:
// the plate's own edge and outline lie outside the portrait on every side, not along two of them.
TEST(Pictures, ThePetPageFramesItsPortraitAndKeepsItsArrowsClear) {
    Game game;
    setUp(game, UIPageId::PetDetailPage);
    const Rect left = drawn(game, "PetDetailPage/MainLayer/_btnLeft").rect;
    const Rect marker = drawn(game, "Property/Main/_cashPropertyImage").rect;
    EXPECT_FALSE(meet(left, marker)) << text(left) << " " << text(marker);
    const Rect plate = drawn(game, "PetDetailPage/MainLayer/_PetIconBG").rect;
    const Rect portrait = drawn(game, "Unlock/Top/Mask").rect;
    // The plate's picture keeps a clear edge and an outline in its outer 4 of 64 pixels.
    const float edge = plate.width * 4 / 64;
    EXPECT_GE(portrait.x - plate.x, edge);
    EXPECT_GE(plate.xMax() - portrait.xMax(), edge);
    EXPECT_GE(portrait.y - plate.y, edge);
    EXPECT_GE(plate.yMax() - portrait.yMax(), edge);
}

// A claimed gift card in a chat greys, and its Claim button takes no tap.
TEST(Pictures, AClaimedChatGiftCardGreysAndOffersNoClaim) {
    Game game;
    setUp(game, UIPageId::PhoneChatDetailPage);
    auto *page = dynamic_cast<AppLogic::PhoneChatDetailPage *>(game.page(UIPageId::PhoneChatDetailPage));
    ASSERT_NE(page, nullptr);
    AppLogic::PhoneChatDetailCell *card = nullptr;
    for (auto *cell : page->Cells())
        if (cell && cell->LooksClaimed() && cell->MainBtn())
            card = cell;
    ASSERT_NE(card, nullptr) << "the claimed gift card";
    EXPECT_FALSE(card->MainBtn()->isInteractable());
    const engine::GameObject *face = &card->MainBtn()->transform().parent()->gameObject();
    const auto *image = face->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const engine::Color c = image->color;
    EXPECT_NEAR(c.r, c.g, 0.01f) << "the card's face is grey";
    EXPECT_NEAR(c.g, c.b, 0.01f) << "the card's face is grey";
}

} // namespace
} // namespace pages
