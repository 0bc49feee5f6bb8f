// Every page that has an id and a template, opened in the complete game with its set-up and read as a
// player would: legible texts inside their rects, reachable buttons, nothing under the top bar, no keys, no
// failed sprite lookups, no errors. A new page is checked here with nothing more than its set-up.
#include "PageCheck.h"

#include "engine/assets/AssetTypes.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <tuple>
#include <vector>

namespace pages {
namespace {

struct PageCheck : ::testing::TestWithParam<std::string> {};

TEST_P(PageCheck, Passes) {
    const auto id = Nerith::LightWeightUI::UIPageIdFromName(GetParam());
    ASSERT_TRUE(id);
    const bool inLaunch = shownInLaunch(*id);
    Game game(inLaunch ? Game::Boot::ToLaunchPage : Game::Boot::ToMainPage);
    CheckOptions options;
    options.logFrom = inLaunch ? 0 : game.harness().log().lines().size();
    if (const PageSetup *setup = setupFor(*id))
        (*setup)(game);
    else if (!inLaunch)
        game.open(*id);
    game.step(2);
    PageReport report = checkPage(game, *id, options);
    for (const auto &p : report.problems)
        ADD_FAILURE() << p;
    std::string flat;
    for (const auto &s : report.flatSprites)
        flat += (flat.empty() ? "" : ", ") + s;
    RecordProperty("flat_sprites", static_cast<int>(report.flatSprites.size()));
    RecordProperty("unpictured_images", static_cast<int>(report.unpictured.size()));
    std::printf("%s: %d texts, %d buttons, %zu flat-colour sprites%s%s, %zu images with no picture\n",
                GetParam().c_str(), report.texts, report.buttons, report.flatSprites.size(), flat.empty() ? "" : ": ",
                flat.c_str(), report.unpictured.size());
    if (const char *dir = std::getenv("HH_SHOTS_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        const std::string file = std::string(dir) + "/" + GetParam() + ".png";
        EXPECT_TRUE(writeShot(game.frame(), file)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(, PageCheck, ::testing::ValuesIn(pagesWithTemplates()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

// A one-pixel PNG of one opaque colour.
std::vector<std::uint8_t> onePixel(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char px[4] = {r, g, b, 255};
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void *to, void *data, int size) {
            auto &bytes = *static_cast<std::vector<std::uint8_t> *>(to);
            const auto *from = static_cast<const std::uint8_t *>(data);
            bytes.insert(bytes.end(), from, from + size);
        },
        &out, 1, 1, 4, px, 4);
    return out;
}

// Each page's game frees its textures, and the next game's may be made at the same address: the check reads
// the pixels of the texture now there, not those it decoded for the one before.
TEST(PageCheckPixels, ATextureMadeWhereAGoneOneLayShowsItsOwnPixels) {
    alignas(engine::Texture2D) std::byte storage[sizeof(engine::Texture2D)];
    engine::render::DrawItem item;
    item.rect = {0, 0, 10, 10};
    item.color = engine::Color{1, 1, 1, 1};
    const engine::vec2 centre{5, 5};
    for (const auto &[r, g, b] : {std::tuple{255, 0, 0}, std::tuple{0, 255, 0}}) {
        auto *texture = ::new (storage) engine::Texture2D;
        texture->pixels.data = onePixel(r, g, b);
        item.texture = texture;
        const engine::Color seen = imageColorAt(item, centre);
        EXPECT_EQ(seen, (engine::Color{r / 255.f, g / 255.f, b / 255.f, 1})) << r << " " << g << " " << b;
        texture->~Texture2D();
    }
}

} // namespace
} // namespace pages
