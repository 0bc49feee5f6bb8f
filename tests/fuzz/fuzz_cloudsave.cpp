// The cloud copy handed to the account-choice logic, on any bytes. The first byte picks the form of the rest:
//   even: the copy's bytes, encoded as the service sends them (Base64) and decoded again;
//   odd:  the rest as the service's text itself, decoded as the game does.
// A copy that may be offered holds an account and is no empty record, and it saves and reads back to the same
// bytes; anything else is refused with a reason. HH_FUZZ_WRITE_SEEDS=DIR writes seeds: filled records, an
// empty one, zero bytes and a good record followed by trailing bytes.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/game/record/RecordFill.h"

#include "game/record/CloudCopy.h"

#include "engine/crypto/Crypto.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

using namespace Nerith::Framework::RecordHelper;

namespace {

std::span<const std::uint8_t> asBytes(const engine::crypto::Bytes &b) {
    return {reinterpret_cast<const std::uint8_t *>(b.data()), b.size()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const char *dir = std::getenv("HH_FUZZ_WRITE_SEEDS");
    if (!dir)
        return 0;
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string &name, char form, const std::vector<std::uint8_t> &bytes) {
        std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
        out.put(form);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (std::size_t n : {0, 1}) {
        GameRecord record;
        recordtest::Filler{1, n}.fill(record);
        auto bytes = SerializeGameRecord(record);
        put("filled-" + std::to_string(n), 0, bytes);
        bytes.resize(bytes.size() + 64, 0);
        put("trailing-" + std::to_string(n), 0, bytes);
    }
    put("empty-record", 0, SerializeGameRecord(GameRecord{}));
    put("zeros", 0, std::vector<std::uint8_t>(4096, 0));
    const std::string text = "AAAAAAAA";
    put("zeros-text", 1, std::vector<std::uint8_t>(text.begin(), text.end()));
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::optional<engine::crypto::Bytes> decoded;
    if (data[0] & 1) {
        decoded =
            engine::crypto::base64Decode(std::string_view(reinterpret_cast<const char *>(rest.data()), rest.size()));
    } else {
        const std::string text = engine::crypto::base64Encode(
            std::span<const std::byte>(reinterpret_cast<const std::byte *>(rest.data()), rest.size()));
        decoded = engine::crypto::base64Decode(text);
        hh::fuzz::check(decoded && asBytes(*decoded).size() == rest.size() &&
                            std::equal(rest.begin(), rest.end(), asBytes(*decoded).begin()),
                        "Base64 of the copy does not decode to its bytes");
    }
    if (!decoded)
        return 0;

    const CloudCopy copy = ReadCloudCopy(asBytes(*decoded));
    if (!copy.record) {
        hh::fuzz::check(!copy.refusal.empty(), "a refused copy gives no reason");
        return 0;
    }
    hh::fuzz::check(copy.refusal.empty() && !copy.empty, "an offered copy carries a refusal");
    hh::fuzz::check(!(*copy.record == GameRecord{}), "an empty record is offered");
    hh::fuzz::check(!(copy.record->AccountSystemRecord == AccountSystemRecord{}), "a copy with no account is offered");
    const auto saved = SerializeGameRecord(*copy.record);
    const CloudCopy again = ReadCloudCopy(saved);
    hh::fuzz::check(again.record.has_value(), "an offered copy, saved, is refused");
    hh::fuzz::check(SerializeGameRecord(*again.record) == saved, "an offered copy does not save to the same bytes");
    return 0;
}
