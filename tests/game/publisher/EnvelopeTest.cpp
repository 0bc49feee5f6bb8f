/*
 * Checks the signed and encrypted envelope around service calls: key derivation, signature, reply
 * age, request text and the error code for each kind of bad reply. Fixed vectors pin the
 * cryptographic helpers without a service. The fixture tests then send real requests to the
 * loopback service, push a fault for the reply and wait for the callback. Callers tell failures
 * apart by error code, so the codes in the tables are part of the contract.
 */
#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/TaviAccountBinding.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/NetManager.h"
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviRequest.h"
#include "game/publisher/TaviState.h"

#include <cstdint>

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;

// Runs without the publisher fixture, so it builds its own harness and sets the app id, version
// and secret by hand. The expected digests are tied to the inputs written here.
TEST(TaviEnvelopeVectors, KeyDerivationAndSignatureAreByteExact) {
    engine::Harness h;
    TaviCore::instance().mAppId = "hh-test-app";
    TaviAppInfo::current().version = "1.4.2";
    TaviHttpParams::setSecretKey("HhTestKey00001");
    EXPECT_EQ(TaviHttpParams::GetAesKey("ABCDEFGHIJ012345", "nonce0123456789x", 1767225600), "3b6571a8da4f6a4ac7b29220dffb096d");

    Json data = Json::object();
    data["encrypted_data"] = "ab/cd+e=";
    // The signed text writes '/' as "\/" and leaves '+' and '=' alone. The signature covers this
    // exact text, so a JSON writer that keeps the slash plain would produce a different digest.
    EXPECT_EQ(TaviHttpParams::signedDataText(data), "{\"encrypted_data\":\"ab\\/cd+e=\"}");
    EXPECT_EQ(TaviHttpParams::sign("ABCDEFGHIJ012345", TaviHttpParams::signedDataText(data), 1767225600),
              "213587fb0874a162b88ff30e4c52b8b2");

    auto iv = TaviHttpParams::GetIv();
    EXPECT_EQ(iv.size(), 16u);
    // Two calls in a row must differ, so that no two messages share an initialisation vector. Its
    // 16 bytes are the AES block size.
    EXPECT_NE(iv, TaviHttpParams::GetIv());
}

TEST(TaviEnvelopeVectors, ReplyTimestampsCompareWithoutOverflow) {
    // Constant evaluation refuses signed overflow, so these fail to compile with a plain subtraction.
    constexpr std::int64_t now = 1767225600;
    // The limit is inclusive: 60 seconds either way is fresh, 61 is not. The last three entries
    // use the ends of the 64-bit range, where the difference does not fit in the type.
    constexpr bool fresh[] = {
        TaviHttpParams::timestampFresh(now, now + 60),  TaviHttpParams::timestampFresh(now, now - 60),
        TaviHttpParams::timestampFresh(now, now + 61),  TaviHttpParams::timestampFresh(now, now - 61),
        TaviHttpParams::timestampFresh(now, INT64_MIN), TaviHttpParams::timestampFresh(now, INT64_MAX),
        TaviHttpParams::timestampFresh(INT64_MIN, INT64_MAX),
    };
    EXPECT_TRUE(fresh[0] && fresh[1]);
    EXPECT_FALSE(fresh[2] || fresh[3] || fresh[4] || fresh[5] || fresh[6]);
}

namespace {

// About 80,000 levels: far past any stack when read or written by recursion.
constexpr int kDeep = 80000;
std::string deepArray() { return std::string(kDeep, '[') + std::string(kDeep, ']'); }
// Has all the usual envelope fields with the nesting inside "data". The loop's closing braces
// match its 80,000 openings, and the last one closes the envelope, so the text is well formed and
// only its depth is unusual.
std::string deepEnvelope() {
    std::string s = "{\"status\":200,\"message\":\"ok\",\"timestamp\":1767225600,\"sign\":\"x\",\"data\":";
    for (int i = 0; i < kDeep; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(kDeep, '}');
    return s + "}";
}

// One bad or unusual reply and what the caller must get. A null msg means that the wording is left
// open but may not be empty; code is not looked at when ok is true.
struct EnvelopeCase {
    const char* name;
    ServiceFault fault;
    bool ok;
    const char* code;
    const char* msg = nullptr;
};

} // namespace

class TaviEnvelope : public PublisherFixture {};

TEST_F(TaviEnvelope, SignedRepliesAreVerifiedAndEveryBadReplyFails) {
    startClient();
    // The codes follow the stage that fails: 1002 for transport and HTTP errors, -4 for an
    // unreadable envelope or one without a status, -3 for signature or age, -5 for data that
    // cannot be decoded, -6 for decoded data that is not an object, and -8 for nesting that is too
    // deep. A status set by the service is passed on as it is, and HTTP 204 gives "204" with an
    // empty message.
    const EnvelopeCase cases[] = {
        {"plain", {ServiceFault::Skew, 0}, true, ""},
        {"60 s ahead", {ServiceFault::Skew, 60}, true, ""},
        {"60 s behind", {ServiceFault::Skew, -60}, true, ""},
        {"61 s ahead", {ServiceFault::Skew, 61}, false, "-3", "check sign fail"},
        {"61 s behind", {ServiceFault::Skew, -61}, false, "-3", "check sign fail"},
        {"status as text", {ServiceFault::StatusAsText}, true, ""},
        {"leading-zero timestamp", {ServiceFault::LeadingZeroTs}, true, ""},
        {"wrong signature", {ServiceFault::BadSign}, false, "-3", "check sign fail"},
        {"service status", {ServiceFault::AppStatus, 500, "x"}, false, "500", "x"},
        {"http 404", {ServiceFault::HttpStatus, 404}, false, "1002", "HTTP/1.1 404 Not Found"},
        {"http 500", {ServiceFault::HttpStatus, 500}, false, "1002"},
        {"http 204", {ServiceFault::HttpStatus, 204}, false, "204", ""},
        {"not JSON", {ServiceFault::NotJson}, false, "-4"},
        {"no status", {ServiceFault::NoStatus}, false, "-4"},
        {"bad Base64", {ServiceFault::BadBase64}, false, "-5"},
        {"does not decrypt", {ServiceFault::BadCipher}, false, "-5"},
        {"plaintext not JSON", {ServiceFault::BadPlainJson}, false, "-5"},
        {"dropped connection", {ServiceFault::Drop}, false, "1002"},
        {"timestamp near the minimum", {ServiceFault::Timestamp, INT64_MIN + 1}, false, "-3", "check sign fail"},
        {"deeply nested envelope", {ServiceFault::NotJson, 0, deepEnvelope()}, false, "-8"},
        {"deeply nested plaintext", {ServiceFault::Reply, 0, deepArray()}, false, "-8"},
        {"plaintext null", {ServiceFault::Reply, 0, "null"}, false, "-6", "reply data is not a JSON object"},
        {"plaintext array", {ServiceFault::Reply, 0, "[]"}, false, "-6", "reply data is not a JSON object"},
        {"plaintext number", {ServiceFault::Reply, 0, "5"}, false, "-6", "reply data is not a JSON object"},
        {"plaintext text", {ServiceFault::Reply, 0, "\"text\""}, false, "-6", "reply data is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.pushFault(c.fault);
        Outcome o;
        std::optional<QVBindingQueryResp> r;
        QVBindingQueryParam p;
        p.uid = "device-1";
        p.third_id = "g-1";
        p.query_type = "1";
        p.success = o.success<QVBindingQueryResp>(&r);
        p.fail = o.fail();
        TaviAccountBinding::bindQuery(p);
        ASSERT_TRUE(waitFor([&] { return o.done; }));
        // Waits a little longer after the first answer, so that a second callback for the same
        // request would show up in the count.
        settle(20);
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.ok, c.ok) << o.error.errCode << " " << o.error.errMsg;
        if (c.ok) {
            ASSERT_TRUE(r);
            EXPECT_FALSE(r->isBind);
            EXPECT_EQ(r->thirdId, "g-1");
        } else {
            EXPECT_EQ(o.error.errCode, c.code);
            if (c.msg) EXPECT_EQ(o.error.errMsg, c.msg);
            else EXPECT_FALSE(o.error.errMsg.empty());
        }
    }
}

TEST_F(TaviEnvelope, BodiesAreCompactJsonWithNullsAndNumbers) {
    startClient();
    // Sends any parameters through the signed path and returns what the service decoded. Both
    // callbacks just set done, because these checks are about the request and not about whether
    // the reply was accepted.
    auto send = [&](Json params) {
        TaviSignedCall call;
        call.method = "probe";
        call.path = "/api/v2.user/ads";
        call.params = std::move(params);
        bool done = false;
        sendSigned(call, [&](const QVNetData&, const TaviRequestKeys&) { done = true; }, [&](const QVErrorResp&) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return service.last("/api/v2.user/ads").value();
    };
    // No parameters still means an empty object in the body, not a null or an empty text.
    EXPECT_EQ(send(Json::object()).plainParams, "{}");
    Json p = Json::object();
    p["n"] = nullptr;
    p["i"] = 5;
    p["t"] = "a/\"\xe5\xb9\xbf";
    auto seen = send(p);
    EXPECT_EQ(seen.plainParams, "{\"n\":null,\"i\":5,\"t\":\"a/\\\"\\u5E7F\"}");
    EXPECT_EQ(seen.headers["Content-Type"], "application/json");
    EXPECT_EQ(seen.headers["X-TAVI-APP-ID"], LoopbackService::kAppId);
    EXPECT_EQ(seen.headers["X-TAVI-VERSION"], LoopbackService::kVersion);
    EXPECT_EQ(seen.timestamp, 1767225600);
}

TEST_F(TaviEnvelope, TwoRequestsInOneFrameEachReadTheirOwnReply) {
    startClient();
    Outcome a, b;
    std::optional<QVBindingQueryResp> ra, rb;
    QVBindingQueryParam pa, pb;
    pa.third_id = "first";
    pa.success = a.success<QVBindingQueryResp>(&ra);
    pa.fail = a.fail();
    pb.third_id = "second";
    pb.success = b.success<QVBindingQueryResp>(&rb);
    pb.fail = b.fail();
    // Both requests go out before either reply is awaited, so keys kept in one shared place would
    // be overwritten by the second.
    TaviAccountBinding::bindQuery(pa);
    TaviAccountBinding::bindQuery(pb);
    ASSERT_TRUE(waitFor([&] { return a.done && b.done; }));
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->thirdId, "first");
    EXPECT_EQ(rb->thirdId, "second");
    auto seen = service.seen();
    // The config call and the two queries make three. The last two entries are the queries, and
    // they must differ in both key and vector.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_NE(seen[seen.size() - 1].key, seen[seen.size() - 2].key);
    EXPECT_NE(seen[seen.size() - 1].iv, seen[seen.size() - 2].iv);
}

TEST_F(TaviEnvelope, TimeOutAndAnOversizedReplyReachTheFailureCallback) {
    // Set before the client starts. The cap is 65,536 bytes, and the oversized reply below has
    // 1,048,576 blanks plus two braces.
    NetManager::instance().setLimits(64 * 1024, 200);   // a short wait, and a small cap to pass
    startClient();
    struct Case {
        const char* name;
        ServiceFault fault;
        const char* code;
    };
    const Case cases[] = {
        {"time-out", {ServiceFault::Delay, 1}, "1002"},
        {"oversized reply", {ServiceFault::NotJson, 0, "{" + std::string(1 << 20, ' ') + "}"}, "-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.pushFault(c.fault);
        Outcome o;
        QVBindingQueryParam p;
        p.success = o.success<QVBindingQueryResp>();
        p.fail = o.fail();
        TaviAccountBinding::bindQuery(p);
        // The wait here is far longer than the client's own limit, so it is the client that gives
        // up first and reports the failure.
        ASSERT_TRUE(waitFor([&] { return o.done; }, 3000));
        EXPECT_EQ(o.error.errCode, c.code) << o.error.errMsg;
    }
}

TEST_F(TaviEnvelope, WithoutAServerKeyNothingIsSent) {
    startClient();
    // Cleared after startClient, so the client is otherwise ready and this one value is what stops
    // the call.
    TaviCore::instance().mXmlKye.clear();
    Outcome o;
    QVBindingQueryParam p;
    p.success = o.success<QVBindingQueryResp>();
    p.fail = o.fail();
    TaviAccountBinding::bindQuery(p);
    // Checked without a wait: the refusal comes inside the call, and the pause below shows that no
    // query follows later.
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error.errCode, "-7");
    settle(50);
    EXPECT_EQ(service.count("/api/v2.Third/bind_query"), 0);
}

TEST_F(TaviEnvelope, NoHostFailsWithoutSending) {
    Outcome o;
    QVNetReqCallback cb;
    cb.success = [&](const QVNetData&) { o.done = o.ok = true; };
    cb.fail = o.fail();
    // startClient was not called here. The failure arrives before sendPostJson returns, with the
    // same code as a broken connection, and the service sees nothing, not even the config call.
    NetManager::instance().sendPostJson(service.url() + "/api/v2.user/ads", Json::object(), {}, cb, 5);
    EXPECT_TRUE(o.done);
    EXPECT_EQ(o.error.errCode, "1002");
    settle(50);
    EXPECT_EQ(service.seen().size(), 0u);
}
