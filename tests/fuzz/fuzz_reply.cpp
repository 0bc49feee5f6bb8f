// The publisher client's reply readers on any reply. The first byte picks the form of the rest:
//   even: the whole reply body as the service sent it;
//   odd:  the plaintext only, sent in a well-signed, encrypted envelope, so the readers reach its JSON.
// Each reader must end in exactly one of its callbacks. The clock stands still and the keys are fixed, so
// a signed envelope kept as a seed or reproducer stays valid. HH_FUZZ_WRITE_SEEDS=DIR writes the seeds:
// replies of each operation as the service sends them, and the service's error forms.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/SignedReply.h"

#include "game/publisher/TaviRequest.h"

#include <array>
#include <fstream>

using namespace TaviGameSDK_Core;

namespace {

// What the operations read from a reply's data, whatever its kind.
void readMembers(const Json& data) {
    static constexpr std::array<const char*, 14> texts = {"userid", "token", "uid", "user_id", "third_id", "third_type",
                                                          "order_id", "orderId", "product_id", "data", "ver",
                                                          "login_md5", "str1", "str2"};
    static constexpr std::array<const char*, 5> ints = {"cur_time", "is_bind", "is_pay", "is_test", "last_time"};
    for (auto k : texts) (void)engine::net::memberText(data, k);
    for (auto k : ints) (void)engine::net::memberInt64(data, k);
    (void)engine::net::memberDouble(data, "pay_amount");
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    int n = 0;
    auto put = [&](char form, const std::string& body) {
        std::ofstream out(dir / ("reply-" + std::to_string(n++)), std::ios::binary);
        out << form << body;
    };
    const std::array<std::string, 9> plains = {
        R"({"userid":"user-1","token":"tok-user-1","cur_time":"1767225600"})",
        R"({"is_bind":1,"uid":"u-1","user_id":"user-1","third_id":"g-1","third_type":"google","bind_list":[{"third_id":"g-1","third_type":"google"}]})",
        R"({"data":"AAEC","ver":"1.4.2","last_time":1767225600})",
        R"({"order_id":"order-1"})",
        R"({"orderId":"order-1","product_id":"gems_1","pay_amount":"0.99","is_test":1})",
        R"({"login_md5":"0123456789abcdef0123456789abcdef","is_pay":0})",
        "null",
        "{}",
        "\xEF\xBB\xBF{\"userid\":\"bom\"}",
    };
    for (const auto& p : plains) {
        put('\x01', p);
        put('\x00', hh::fuzz::envelope(p));
    }
    put('\x00', R"({"status":200,"message":"ok","data":{"key":"a2V5","xml_key":"PFJTQUtleVZhbHVlPjwvUlNBS2V5VmFsdWU+"}})");
    put('\x00', R"({"status":4010,"message":"unknown user"})");
    put('\x00', R"({"status":"200","message":"ok"})");
    put('\x00', R"({"message":"no status"})");
    put('\x00', "<html><body>Bad gateway</body></html>");
    put('\x00', "");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hh::fuzz::startPublisher(true);

    if (const char* dir = std::getenv("HH_FUZZ_WRITE_SEEDS")) {
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const QVNetData reply{(data[0] & 1) ? hh::fuzz::envelope(rest) : std::move(rest)};

    int calls = 0;
    const FailCallback fail = [&](const QVErrorResp&) { ++calls; };
    readSignedReply(reply, hh::fuzz::replyKeys(), [&](const Json& j) {
        ++calls;
        readMembers(j);
    }, fail);
    hh::fuzz::check(calls == 1, "readSignedReply did not end in exactly one callback");

    calls = 0;
    readSignedReplyText(reply, hh::fuzz::replyKeys(), [&](const std::string&) { ++calls; }, fail);
    hh::fuzz::check(calls == 1, "readSignedReplyText did not end in exactly one callback");

    calls = 0;
    readStatusReply(reply, [&] { ++calls; }, fail);
    hh::fuzz::check(calls == 1, "readStatusReply did not end in exactly one callback");

    return 0;
}
