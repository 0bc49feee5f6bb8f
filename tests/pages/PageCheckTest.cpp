// Every page that has an id and a template, opened in the complete game with its set-up and read as a
// player would: legible texts inside their rects, reachable buttons, nothing under the top bar, no keys, no
// failed sprite lookups, no errors. A new page is checked here with nothing more than its set-up.
#include "PageCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    std::printf("%s: %d texts, %d buttons, %zu flat-colour sprites%s%s\n", GetParam().c_str(), report.texts,
                report.buttons, report.flatSprites.size(), flat.empty() ? "" : ": ", flat.c_str());
    if (const char *dir = std::getenv("HH_SHOTS_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        const std::string file = std::string(dir) + "/" + GetParam() + ".png";
        EXPECT_TRUE(writeShot(game.frame(), file)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(, PageCheck, ::testing::ValuesIn(pagesWithTemplates()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

} // namespace
} // namespace pages
