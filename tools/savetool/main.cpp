// savetool dump FILE         the save as readable JSON: the stamp, then every sub-record by member name
// savetool check FILE        whether the file loads, and its stamp
// savetool reencode FILE OUT reads the save and writes it back (the bytes the game would write)
#include "engine/core/FileSystem.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordJson.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace Nerith::Framework::RecordHelper;

namespace {

int usage() {
    std::cerr << "usage: savetool dump FILE | check FILE | reencode FILE OUT\n";
    return 2;
}

std::optional<GameRecord> load(const std::string& file) {
    engine::PosixFileSystem files;
    return DeserializeGameRecord(files.readAll(file));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string cmd = argv[1], file = argv[2];
    try {
        if (cmd == "dump" && argc == 3) {
            auto record = load(file);
            nlohmann::ordered_json j = record ? ToJson(*record) : nlohmann::ordered_json(nullptr);
            std::cout << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
            return 0;
        }
        if (cmd == "check" && argc == 3) {
            auto record = load(file);
            if (!record) {
                std::cout << file << ": does not load: the record is marked absent\n";
                return 1;
            }
            std::cout << file << ": loads: recordId " << record->recordId << ", version "
                      << EnumText(record->version) << ", dateTime " << record->dateTime.value_or("(none)")
                      << ", transaction " << EnumText(record->transactionName) << "\n";
            return 0;
        }
        if (cmd == "reencode" && argc == 4) {
            auto record = load(file);
            if (!record) {
                std::cerr << file << ": the record is marked absent; nothing written\n";
                return 1;
            }
            engine::PosixFileSystem files;
            std::filesystem::path out = argv[3];
            files.writeAtomic(out, SerializeGameRecord(*record), out.filename().string() + ".temp");
            return 0;
        }
    } catch (const std::exception& e) {
        std::cout << file << ": does not load: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
