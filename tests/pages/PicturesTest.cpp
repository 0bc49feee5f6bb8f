// Pictures a player sees: every sprite of the icon sheets draws inside its own rect, the page check tells a box
// with no picture from a declared plain shape, and the shop's tabs show a picture and their category's name.
#include "PageCheck.h"

#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"
#include "game/ui/framework/UIPage.h"

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PlainShape.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace pages {
namespace {

const std::string kSheets = std::string(HH_SOURCE_DIR) + "/content/packages/assets/Assets/GameCore/UI";

// A sprite rect counts from the sheet's bottom edge; a sprite whose rect holds no drawn pixel shows nothing.
TEST(Pictures, EverySpriteOfTheIconSheetsDrawsInsideItsRect) {
    int sheets = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(kSheets)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false);
        if (!sheet.is_object() || sheet.value("format", "") != "engine.texture/1" || !sheet["pixels"].is_object())
            continue;
        const auto png = entry.path().parent_path() / sheet["pixels"]["$file"].get<std::string>();
        int w = 0, h = 0, n = 0;
        unsigned char *px = stbi_load(png.string().c_str(), &w, &h, &n, 4);
        ASSERT_TRUE(px) << png;
        ++sheets;
        for (const auto &s : sheet["sprites"]) {
            const auto &r = s["rect"];
            const int x0 = r[0], y0 = r[1], sw = r[2], sh = r[3];
            int drawn = 0;
            for (int y = std::max(0, h - y0 - sh); y < std::min(h, h - y0); ++y)
                for (int x = std::max(0, x0); x < std::min(w, x0 + sw); ++x)
                    drawn += px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 0;
            EXPECT_GT(drawn, sw * sh / 20) << entry.path().filename() << " " << s["name"];
        }
        stbi_image_free(px);
    }
    EXPECT_GT(sheets, 0);
}

// An image with no sprite is a missing picture, named by its path, until a PlainShape declares it a plain one.
TEST(Pictures, ThePageCheckNamesAnImageWithNoSpriteUntilItIsDeclaredAPlainShape) {
    Game game;
    auto *page = game.open(UIPageId::SettingPage);
    ASSERT_TRUE(page);
    ASSERT_EQ(unpicturedImages(page->gameObject(), game.frame()), std::vector<std::string>{});
    auto *box = engine::world().createUiObject("IconBox", &page->gameObject().transform());
    box->rectTransform()->sizeDelta = {120, 120};
    box->addComponent<engine::Image>();
    game.step(2);
    const auto found = unpicturedImages(page->gameObject(), game.frame());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("SettingPage/IconBox (120x120)"), std::string::npos) << found[0];
    box->addComponent<engine::PlainShape>()->kind = "panel";
    game.step(2);
    EXPECT_EQ(unpicturedImages(page->gameObject(), game.frame()), std::vector<std::string>{});
}

// The first sprite of that name the frame draws.
engine::Sprite *drawnSprite(const engine::render::RecordedFrame &frame, std::string_view name) {
    for (const auto *item : frame.items())
        if (item->sprite && item->sprite->name == name)
            return item->sprite.get();
    return nullptr;
}

// A sprite that fills its image with one colour inside its edges is a box where a picture belongs, as an image with
// no sprite is; a drawn picture passes, and so does the flat sprite once its template declares a plain shape.
TEST(Pictures, ThePageCheckNamesAnImageWhoseSpriteIsOneFlatColour) {
    Game game;
    auto *page = game.open(UIPageId::SettingPage);
    ASSERT_TRUE(page);
    engine::Sprite *band = drawnSprite(game.frame(), "ui_topbar_frame");
    engine::Sprite *diamond = drawnSprite(game.frame(), "currency_diamond");
    ASSERT_TRUE(band && diamond);
    auto *box = engine::world().createUiObject("Plate", &page->gameObject().transform());
    box->rectTransform()->sizeDelta = {130, 130};
    auto *image = box->addComponent<engine::Image>();
    // Sliced, the band is its flat fill with a thin line along the bottom edge.
    image->type = engine::ImageType::Sliced;
    const auto named = [&] {
        game.step(2);
        const auto found = unpicturedImages(page->gameObject(), game.frame());
        return std::any_of(found.begin(), found.end(), [](const std::string &f) {
            return f.find("SettingPage/Plate (130x130") != std::string::npos;
        });
    };
    image->sprite = band;
    EXPECT_TRUE(named());
    image->sprite = diamond;
    EXPECT_FALSE(named());
    image->sprite = band;
    box->addComponent<engine::PlainShape>()->kind = "panel";
    EXPECT_FALSE(named());
}

TEST(Pictures, EveryShopTabShowsAPictureAndItsCategorysName) {
    Game game;
    auto *page = game.open(UIPageId::ShopPage);
    ASSERT_TRUE(page);
    game.step(5);
    int tabs = 0;
    for (auto *tab : page->gameObject().getComponentsInChildren<AppLogic::ShopPageTab>(false)) {
        ++tabs;
        ASSERT_TRUE(tab->Model() && tab->Model()->Info);
        const int category = tab->Model()->Info->ToCategoryID;
        auto *icon = tab->ImgIcon.get();
        ASSERT_TRUE(icon && icon->sprite.get()) << category;
        EXPECT_FALSE(icon->sprite->texture.get() == nullptr) << category;
        auto *name = tab->TextName.get();
        ASSERT_TRUE(name) << category;
        const auto *model = AppLogic::ShopManager::Instance()->GetCategory(category);
        ASSERT_TRUE(model && model->Info);
        EXPECT_EQ(name->text, Nerith::Framework::UiUtility::GetText(model->Info->CategoryNameIdt)) << category;
        EXPECT_FALSE(name->text.empty()) << category;
    }
    EXPECT_GT(tabs, 1);
}

// The glyphs of the text drawn at `textPath` that an opaque part of the image drawn at `imagePath` covers anywhere.
int coveredGlyphs(const engine::render::RecordedFrame &frame, std::string_view textPath, std::string_view imagePath) {
    const engine::render::DrawItem *text = frame.find(textPath);
    const engine::render::DrawItem *image = frame.find(imagePath);
    if (!text || !image)
        return -1;
    int covered = 0;
    for (const auto &g : text->text.glyphs) {
        bool hit = false;
        for (float fx : {0.2f, 0.5f, 0.8f})
            for (float fy : {0.3f, 0.5f, 0.7f})
                hit =
                    hit || imageColorAt(*image, {g.rect.x + fx * g.rect.width, g.rect.y + fy * g.rect.height}).a > 0.5f;
        covered += hit;
    }
    return covered;
}

// The finger hint points at an entry from beside it: the entry's label stays readable.
TEST(Pictures, TheFingerHintLeavesTheLabelOfTheEntryItPointsAtClear) {
    Game game;
    ASSERT_TRUE(game.stepUntil([&] { return game.frame().find("WeakGuidePage/CopiedBtn/FingerLayer_1/Finger"); }, 600))
        << "the finger hint on the task entry";
    game.step(30);
    const auto *label = game.frame().find("MainPage/bg/左/TaskEntry/Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(engine::richtext::strip(label->text.text), "Tasks");
    EXPECT_EQ(
        coveredGlyphs(game.frame(), "MainPage/bg/左/TaskEntry/Label", "WeakGuidePage/CopiedBtn/FingerLayer_1/Finger"),
        0);
}

// The climb button's diamond stands before its price, not over the price's first digit.
TEST(Pictures, TheClimbButtonsDiamondLeavesItsPriceClear) {
    Game game;
    auto *page = game.open(UIPageId::WealthRankPage);
    ASSERT_TRUE(page);
    engine::GameObject *button = engine::ui::findPath("UIRoot/Normal Layer/WealthRankPage/MainLayer/_updateButton");
    ASSERT_TRUE(button);
    button->setActive(true);
    auto *amount = engine::ui::findPath("UIRoot/Normal Layer/WealthRankPage/MainLayer/_updateButton/Amount");
    ASSERT_TRUE(amount && amount->getComponent<engine::Text>());
    amount->getComponent<engine::Text>()->setText("10");
    game.step(2);
    EXPECT_EQ(coveredGlyphs(game.frame(), "_updateButton/Amount", "_updateButton/Diamond"), 0);
}

} // namespace
} // namespace pages
