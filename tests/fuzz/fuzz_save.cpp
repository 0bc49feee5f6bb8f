// The save reader on any bytes: a file that loads is dumped as support sees it, saved again, and that save
// must read back and save to the very same bytes. HH_FUZZ_WRITE_SEEDS=DIR writes seeds besides the game's
// own save: records with every member set, and the same written as an older build would (last members off).
#include "tests/fuzz/FuzzSupport.h"
#include "tests/game/record/RecordFill.h"

#include "game/record/GameRecord.h"
#include "game/record/RecordJson.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

using namespace Nerith::Framework::RecordHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("HH_FUZZ_WRITE_SEEDS");
    if (!dir) return 0;
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (std::size_t n : {0, 1, 2}) {
        GameRecord record;
        recordtest::Filler{1, n}.fill(record);
        put("filled-" + std::to_string(n), SerializeGameRecord(record));
        std::vector<std::uint8_t> older;
        RecordWriter w(older);
        recordtest::writeFewerBody(w, record);
        put("older-" + std::to_string(n), older);
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<GameRecord> record;
    try {
        record = DeserializeGameRecord(std::span(data, size));
    } catch (const RecordFormatError&) {
        return 0;
    }
    if (!record) return 0;

    // What savetool dump prints.
    (void)ToJson(*record).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::vector<std::uint8_t> saved = SerializeGameRecord(*record);
    std::optional<GameRecord> again;
    try {
        again = DeserializeGameRecord(saved);
    } catch (const RecordFormatError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        hh::fuzz::fail("a save the game wrote does not read back");
    }
    hh::fuzz::check(again.has_value(), "a save the game wrote reads back as absent");
    hh::fuzz::check(SerializeGameRecord(*again) == saved, "saving a save read back gives other bytes");
    return 0;
}
