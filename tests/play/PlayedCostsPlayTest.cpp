// What the idle main page does each frame once the guides are over: only what changes.
#include "PlayGame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Watched.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace play;

std::uint64_t raycasts() {
    return engine::EventSystem::current().raycastsWalked();
}

// Raycasts walked in the frames stepped that followed a frame changing nothing of the UI and changed nothing
// themselves: its tree, its draw order and its groups' flags stayed. Only such a change looks again under a
// resting mouse (its hover may have moved) or over a shown hint's target (a page may now cover it).
std::uint64_t raycastsInQuietFrames(PlayGame &g, int frames) {
    const auto &ui = engine::ui::system();
    std::uint64_t quiet = 0;
    bool changedBefore = true; // a change late in a frame is looked at in the next one
    for (int i = 0; i < frames; ++i) {
        const auto tree = ui.treeVersion;
        const auto order = ui.drawOrderBuilds;
        const auto groups = engine::ui::GroupFlagWrites::count;
        const auto before = raycasts();
        g.frames(1);
        const bool changed =
            tree != ui.treeVersion || order != ui.drawOrderBuilds || groups != engine::ui::GroupFlagWrites::count;
        if (!changed && !changedBefore)
            quiet += raycasts() - before;
        changedBefore = changed;
    }
    return quiet;
}

// With no finger down and no wheel turned nothing asks the UI what lies under the mouse but a change of the UI
// itself; a turn of the wheel does ask (the camera must not zoom under a page), and the frames after it are
// quiet again.
TEST(PlayedCosts, AnIdleMainPageWalksNoRaycastUntilTheWheelTurns) {
    PlayerFolder folder("costs-raycast");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(120);
    EXPECT_EQ(raycastsInQuietFrames(g, 300), 0u) << "raycasts in frames without input or a change of the UI";
    const std::uint64_t before = raycasts();
    g.script("wheel 0.2");
    EXPECT_GT(raycasts(), before) << "the wheel's turn is weighed against the UI";
    EXPECT_EQ(raycastsInQuietFrames(g, 120), 0u) << "raycasts after the turn";
}

// An idle main page saves when its transactions end and at no other time: the contract cache's stamp every 2
// real seconds, and each rent the tenant pays (its own currency grant). Together they save about every 1.4 s.
TEST(PlayedCosts, AnIdleMainPageSavesOnlyAsItsTransactionsAsk) {
    using Nerith::Framework::RecordHelper::ETransactionName;
    using Nerith::Framework::RecordHelper::RecordManager;
    PlayerFolder folder("costs-saves");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(120);
    std::map<ETransactionName, std::vector<int>> savedAt; // frames of each name's saves
    std::int32_t id = RecordManager::CurrentRecord()->recordId, saves = 0;
    const std::int64_t cashBefore = PlayGame::currency(GameCurrencyType::Cash);
    int rents = 0;
    std::int64_t cash = cashBefore;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        g.frames(1);
        const auto record = RecordManager::CurrentRecord();
        if (record->recordId != id) {
            saves += record->recordId - id;
            id = record->recordId;
            savedAt[record->transactionName].push_back(frame);
        }
        rents += PlayGame::currency(GameCurrencyType::Cash) > cash;
        cash = PlayGame::currency(GameCurrencyType::Cash);
    }
    ASSERT_GT(rents, 0) << "the tenant pays rent on an idle main page";
    std::vector<ETransactionName> names;
    for (const auto &[name, frames] : savedAt)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<ETransactionName>{ETransactionName::AddCurrency,
                                                    ETransactionName::UpdateBuildingContractCache}));
    const auto &stamps = savedAt[ETransactionName::UpdateBuildingContractCache];
    for (std::size_t i = 1; i < stamps.size(); ++i)
        EXPECT_NEAR(stamps[i] - stamps[i - 1], 120, 1) << "the contract cache's save " << i;
    EXPECT_EQ(savedAt[ETransactionName::AddCurrency].size(), static_cast<std::size_t>(rents)) << "a save a rent";
    EXPECT_EQ(static_cast<std::size_t>(saves), stamps.size() + static_cast<std::size_t>(rents))
        << "no save beside these";
}

} // namespace
