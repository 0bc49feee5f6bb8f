// What the idle main page does each frame once the guides are over: only what changes.
#include "PlayGame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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

// Frames stepped, and how many of them changed the UI tree or its draw order: only such a change looks again
// under a resting mouse (its hover may have moved).
int framesChangingTheUi(PlayGame &g, int frames) {
    const auto &ui = engine::ui::system();
    int changed = 0;
    for (int i = 0; i < frames; ++i) {
        const auto tree = ui.treeVersion;
        const auto order = ui.drawOrderBuilds;
        g.frames(1);
        changed += tree != ui.treeVersion || order != ui.drawOrderBuilds;
    }
    return changed;
}

// With no finger down and no wheel turned nothing asks the UI what lies under the mouse but a change of the UI
// itself; a turn of the wheel does ask (the camera must not zoom under a page), and the frames after it are
// quiet again.
TEST(PlayedCosts, AnIdleMainPageWalksNoRaycastUntilTheWheelTurns) {
    PlayerFolder folder("costs-raycast");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(120);
    std::uint64_t before = raycasts();
    int changed = framesChangingTheUi(g, 300);
    EXPECT_LE(raycasts() - before, static_cast<std::uint64_t>(changed)) << "raycasts in 300 frames without input";
    before = raycasts();
    g.script("wheel 0.2");
    EXPECT_GT(raycasts(), before) << "the wheel's turn is weighed against the UI";
    before = raycasts();
    changed = framesChangingTheUi(g, 120);
    EXPECT_LE(raycasts() - before, static_cast<std::uint64_t>(changed)) << "raycasts after the turn";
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
