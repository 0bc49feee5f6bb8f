// The store's verified reply, on any text: each line is the plaintext of a verify answer, sent in a well-signed
// envelope, read as the client reads it and judged as the store takes a purchase. Every answer ends in exactly
// one callback; a granted sale names an order and a product of the catalogue, and no order is granted twice.
// HH_FUZZ_WRITE_SEEDS=DIR writes seeds: the service's answer, another product, a repeated order, no order.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/SignedReply.h"

#include "game/platform/VerifiedSale.h"
#include "game/publisher/TaviGameServerIAP.h"
#include "game/publisher/TaviRequest.h"

#include <fstream>
#include <set>
#include <sstream>

using namespace TaviGameSDK_Core;

namespace {

const std::set<std::string> kCatalogue = {"com.hearthold.diamond200", "com.hearthold.noads"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    hh::fuzz::startPublisher(false);

    if (const char *dir = std::getenv("HH_FUZZ_WRITE_SEEDS")) {
        std::filesystem::create_directories(dir);
        const char *seeds[] = {
            R"({"order_id":"order-1","product_id":"com.hearthold.diamond200","pay_amount":1.99,"is_test":1})",
            "{\"order_id\":\"order-1\",\"product_id\":\"com.hearthold.noads\"}\n"
            "{\"order_id\":\"order-1\",\"product_id\":\"com.hearthold.noads\"}",
            R"({"order_id":"order-2","product_id":"com.elsewhere.product"})",
            R"({"product_id":"com.hearthold.noads"})",
            R"({"order_id":7,"product_id":["x"],"pay_amount":"a"})",
            "{\"order_id\":\"a\",\"product_id\":\"com.hearthold.noads\"}\n{\"order_id\":\"b\",\"product_id\":\"com."
            "hearthold.diamond200\"}\nnull",
        };
        int n = 0;
        for (const char *s : seeds)
            std::ofstream(std::filesystem::path(dir) / ("verify-" + std::to_string(n++))) << s;
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char *>(data), size));
    std::set<std::string> granted;
    std::string plain;
    int answers = 0;
    while (std::getline(lines, plain) && ++answers <= 16) {
        const QVNetData reply{hh::fuzz::envelope(plain)};
        int calls = 0;
        readSignedReply(
            reply, hh::fuzz::replyKeys(),
            [&](const Json &d) {
                ++calls;
                const QVVerifyOrderResp r = TaviGameServerIAP::readVerifiedOrder(d);
                const auto sale = AppLogic::JudgeVerifiedSale(
                    r.orderId, r.productId, [](const std::string &p) { return kCatalogue.count(p) > 0; },
                    [&](const std::string &o) { return granted.count(o) > 0; });
                if (sale != AppLogic::VerifiedSale::Grant)
                    return;
                hh::fuzz::check(!r.orderId.empty(), "a sale with no order is granted");
                hh::fuzz::check(kCatalogue.count(r.productId) > 0, "a product outside the catalogue is granted");
                hh::fuzz::check(granted.insert(r.orderId).second, "an order is granted twice");
            },
            [&](const QVErrorResp &) { ++calls; });
        hh::fuzz::check(calls == 1, "a verify answer did not end in exactly one callback");
    }
    return 0;
}
