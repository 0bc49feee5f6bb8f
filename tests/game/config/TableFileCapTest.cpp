/*
 * Builds a throwaway data folder with a four-byte table and one grown past the size cap, then
 * loads tables by bare name while an engine points at that folder. The small one must load whole;
 * the oversized and absent ones must throw errors that name them.
 */
#include "game/config/TableManager.h"

#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using cfg::TableManager;

// A table file above the cap is refused before it is read in: a huge file costs no memory at start-up.
TEST(TableFileCap, AFileAboveTheCapIsRefusedUnreadAndNamed) {
    // The random suffix keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hh_tables_cap_" + std::to_string(std::random_device{}()));
    const fs::path data = dir / "Resources" / "Data";
    fs::create_directories(data);
    std::ofstream(data / "small.bytes", std::ios::binary) << "abcd";
    std::ofstream(data / "huge.bytes", std::ios::binary) << "abcd";
    // One byte over the cap, so an off-by-one in the limit shows.
    fs::resize_file(data / "huge.bytes", TableManager::kMaxTableFileBytes + 1);   // sparse
    {
        // Scoped so the engine is gone before its folder is deleted.
        engine::Engine engine(engine::EngineConfig{.clock = std::make_shared<engine::FakeClock>(), .dataPath = dir});
        EXPECT_EQ(TableManager::LoadByteBuf("small").Size(), 4);
        struct Case {
            // huge appears twice because each case checks one fragment: first the name, then the
            // reason.
            const char *file, *message;
        } cases[] = {
            {"huge", "Data/huge"}, {"huge", "larger than"}, {"missing", "missing built-in resource Data/missing"}};
        for (const auto &c : cases) {
            try {
                TableManager::LoadByteBuf(c.file);
                ADD_FAILURE() << c.file << " was read";
            } catch (const std::runtime_error &e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
            }
        }
    }
    fs::remove_all(dir);
}
