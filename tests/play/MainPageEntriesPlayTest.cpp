// Main-page entries a player can tap: an entry with nothing to show is not there to take a tap.
#include "PlayGame.h"

#include <gtest/gtest.h>

#include <string>

namespace mainpageentries {

using namespace play;

// The two gift-pack places and the activity package hold nothing of their own: none of them is shown for a
// tap that opens nothing, while every entry beside them still is.
TEST(Play, MainPageEntriesWithNothingToShowAreHidden) {
    PlayerFolder folder("mainpage-entries");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    ASSERT_TRUE(PlayGame::shown("ShopEntry"));
    for (const std::string entry : {"LeftButtonGiftPack", "LeftTopGiftPack", "ActivePackage"})
        EXPECT_FALSE(PlayGame::shown(entry)) << entry;
}

} // namespace mainpageentries
