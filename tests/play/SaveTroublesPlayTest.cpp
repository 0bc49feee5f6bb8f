// What a player meets when the save itself is in trouble: a device already full when the game opens, and a
// saved game that cannot be read with no backup to stand in for it.
#include "PlayGame.h"

#include "game/messages/GameMessageManager.h"
#include "game/tutorial/TutorialManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/UIPage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/mount.h>

namespace {

using namespace play;
namespace fs = std::filesystem;

// A small tmpfs over the player folder, full to its last byte before the game's first frame.
struct FullDevice {
    fs::path dir;
    bool mounted = false;
    explicit FullDevice(const fs::path &folder) : dir(folder) {
        fs::create_directories(dir);
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
        if (!mounted)
            return;
        std::vector<char> block(4096, 7);
        for (const char *name : {"filler", "filler2"}) {
            std::FILE *f = std::fopen((dir / name).c_str(), "wb");
            const std::size_t chunk = name[6] ? 1 : block.size();
            while (f && std::fwrite(block.data(), 1, chunk, f) == chunk && std::fflush(f) == 0) {
            }
            if (f)
                std::fclose(f);
        }
    }
    ~FullDevice() {
        if (mounted)
            ::umount2(dir.c_str(), MNT_DETACH);
    }
};

TEST(DiskFull, ADeviceFullBeforeTheFirstFrameIsToldOnceTheLaunchPageIsGoneAndOnlyOnce) {
    PlayerFolder folder("diskfull");
    FullDevice device(folder.path);
    if (!device.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    // Each frame from the first on: a notice entering counts once, and only where the player can read it.
    int shows = 0;
    bool entered = false;
    auto watch = [&](PlayGame &game) {
        auto *view = App::Instance() ? AppLogic::GameMessageManager::HintToast() : nullptr;
        const bool now = view && view->IsEnter() && view->CurrentInfo() &&
                         view->CurrentInfo()->DescriptionIdt == "Save_Storage_Full";
        if (now && !entered) {
            ++shows;
            EXPECT_FALSE(game.pageOpen(UIPageId::AppLaunchPage)) << "told under the launch page";
        }
        entered = now;
    };
    PlayGame::Outside outside;
    outside.duringLaunch = watch;
    PlayGame g(folder.path, 1767225600, Tutorial::Play, outside);
    ASSERT_TRUE(g.booted());
    // Twenty seconds of play, every save failing: the notice enters once.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        g.frames(1);
        watch(g);
    }
    EXPECT_EQ(shows, 1);
}

TEST(SaveRecovery, AnUnreadableSaveWithNoBackupIsToldAndKeptAsideBeforeTheNewGameStarts) {
    PlayerFolder folder("saverecovery");
    fs::create_directories(folder.path / "Save");
    {
        std::ofstream garbage(folder.path / "Save" / "SaveData.sav", std::ios::binary);
        garbage << "not a saved game";
    }
    const fs::path kept = folder.path / "Save" / "ErrorSave" / "SaveData.sav.serialize_error";
    std::string title, content;
    bool launchPageUnder = false, drawnOver = false;
    PlayGame::Outside outside;
    outside.duringLaunch = [&](PlayGame &game) {
        if (!title.empty() || !App::Instance() || !game.pageOpen(UIPageId::MessageDialogPage))
            return;
        title = PlayGame::text("@TitleText");
        content = PlayGame::text("@ContentText");
        launchPageUnder = game.pageOpen(UIPageId::AppLaunchPage);
        // Drawn over the launch page, not under it.
        auto *ui = game.app().UIManager();
        auto *dialog = ui->GetPage(UIPageId::MessageDialogPage)->gameObject().getComponent<engine::Canvas>();
        auto *launch = ui->GetPage(UIPageId::AppLaunchPage)->gameObject().getComponent<engine::Canvas>();
        drawnOver = dialog && launch && dialog->sortingOrder > launch->sortingOrder;
        game.tap("@ConfirmButton");
    };
    PlayGame g(folder.path, 1767225600, Tutorial::Play, outside);
    ASSERT_TRUE(g.booted());
    EXPECT_EQ(title, "Saved game unreadable");
    EXPECT_NE(content.find("could not be read"), std::string::npos) << content;
    EXPECT_NE(content.find(kept.string()), std::string::npos) << "where support finds it: " << content;
    EXPECT_TRUE(launchPageUnder) << "told before the new game shows";
    EXPECT_TRUE(drawnOver);
    EXPECT_FALSE(g.pageOpen(UIPageId::MessageDialogPage));
    std::ifstream copy(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "not a saved game");
    EXPECT_FALSE(g.app().TutorialManager()->IsCoreGameplayGuideCompleted()) << "a new game plays its first guide";
}

} // namespace
