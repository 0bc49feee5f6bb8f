/*
 * Runs HttpClient against a real HTTPS server on the loopback address and checks replies,
 * transport failures, cancelling and the reply size cap. Results arrive only while frames are
 * stepped, so each test posts its requests and then calls waitFrames until its callbacks have set
 * a flag or a count.
 */
#include "engine/net/HttpClient.h"

#include "engine/async/MainThread.h"
#include "engine/testing/Harness.h"
#include "tests/engine/net/support/LoopbackHttps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;
using namespace engine::net;
using hh::testsupport::LoopbackHttps;
using hh::testsupport::TestTls;

namespace {

// Steps frames without moving the fake clock until pred holds or about five real seconds passed.
bool waitFrames(Harness& h, const std::function<bool()>& pred, int ms = 5000) {
    // Each pass sleeps for at least a millisecond, so ms counts passes and the real wait can be
    // longer.
    for (int i = 0; i < ms; ++i) {
        if (pred()) return true;
        h.step(1, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last step may have delivered the result, so the condition is tested once more.
    return pred();
}

struct Fixture : ::testing::Test {
    Harness h;
    // Declared before the server, which is built from its certificate files. Destruction runs in
    // reverse, so the server stops before the folder with those files is removed.
    TestTls tls;
    LoopbackHttps server{tls};
    void SetUp() override {
        // Echoes two headers and the body, so the reply itself shows what was sent.
        server.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-A") + "|" + req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.server().Post("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("s", "text/plain");
        });
        server.server().Post("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "text/plain");   // a declared length
        });
        server.server().Post("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Chunked replies declare no length, so the client can find this one too large only by
            // counting while it reads.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 20, 'x');
                // A failed write returns false, which ends the provider once the client has hung
                // up.
                return sink.write(chunk.data(), chunk.size());   // until the client goes
            });
        });
        server.server().Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        server.start();
    }
};

} // namespace

TEST_F(Fixture, PostsHeadersAndBodyAndAnswersOnTheMainThreadAtAsyncOps) {
    HttpClient client({tls.caFile()});
    std::optional<HttpResult> got;
    bool onMain = false;
    FramePoint point{};
    // X-A is given twice in different case. Header names ignore case and the later value replaces
    // the earlier, hence "last" in the expected reply.
    client.post(server.url("/echo"), {{"X-A", "first"}, {"Content-Type", "application/json"}, {"x-a", "last"}}, "{\"k\":1}", 5,
                [&](const HttpResult& r) {
                    got = r;
                    onMain = mainthread::isMainThread();
                    point = h.engine().currentPoint();
                });
    ASSERT_TRUE(waitFrames(h, [&] { return got.has_value(); }));
    EXPECT_EQ(got->error, HttpError::None);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "last|application/json|{\"k\":1}");
    EXPECT_TRUE(onMain);
    EXPECT_EQ(point, FramePoint::AsyncOps);
}

TEST_F(Fixture, StatusCodesAndTransportFailuresAreTold) {
    HttpClient client({tls.caFile()});
    // Sized in advance with one slot per request, since the replies may arrive in any order.
    std::vector<HttpResult> got(2);
    int done = 0;
    client.post(server.url("/status/404"), {}, "", 5, [&](const HttpResult& r) { got[0] = r, ++done; });
    client.post(server.url("/status/204"), {}, "", 5, [&](const HttpResult& r) { got[1] = r, ++done; });
    ASSERT_TRUE(waitFrames(h, [&] { return done == 2; }));
    // An HTTP error status is still a reply: 404 puts the status line into errorText, while 204
    // leaves it empty.
    EXPECT_EQ(got[0].status, 404);
    EXPECT_EQ(got[0].errorText, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(got[1].status, 204);
    EXPECT_EQ(got[1].errorText, "");

    // A certificate from a CA we do not trust, a closed port, a time-out, and plain http.
    TestTls other;
    // Knows only the second CA, while the server's certificate is signed by the first, so the
    // handshake must fail.
    HttpClient untrusting({other.caFile()});
    std::vector<HttpResult> bad(4);
    done = 0;
    untrusting.post(server.url("/echo"), {}, "", 5, [&](const HttpResult& r) { bad[0] = r, ++done; });
    int closedPort;
    {
        // Starting a server and destroying it at the end of the block yields a port number on
        // which nothing listens any more.
        LoopbackHttps gone(tls);
        gone.start();
        closedPort = gone.port();
    }
    client.post("https://127.0.0.1:" + std::to_string(closedPort) + "/", {}, "", 5, [&](const HttpResult& r) { bad[1] = r, ++done; });
    // The limit of 1 second runs out well before the handler's 2.5 second sleep.
    client.post(server.url("/slow"), {}, "", 1, [&](const HttpResult& r) { bad[2] = r, ++done; });
    // Plain http sent to a TLS port must fail, but the kind of error is left open below.
    client.post("http://127.0.0.1:" + std::to_string(server.port()) + "/echo", {}, "", 5, [&](const HttpResult& r) { bad[3] = r, ++done; });
    ASSERT_TRUE(waitFrames(h, [&] { return done == 4; }, 8000));
    EXPECT_EQ(bad[0].error, HttpError::Tls) << bad[0].errorText;
    EXPECT_EQ(bad[1].error, HttpError::NoConnection) << bad[1].errorText;
    EXPECT_EQ(bad[2].error, HttpError::Timeout) << bad[2].errorText;
    EXPECT_NE(bad[3].error, HttpError::None);
    for (auto& r : bad) {
        // Status 0 with a text marks a request that got no HTTP answer, unlike the 404 above.
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.errorText.empty());
    }
}

TEST_F(Fixture, CancelledRequestNeverCallsBack) {
    HttpClient client({tls.caFile()});
    bool cancelledRan = false, otherRan = false;
    auto id = client.post(server.url("/echo"), {}, "a", 5, [&](const HttpResult&) { cancelledRan = true; });
    client.post(server.url("/echo"), {}, "b", 5, [&](const HttpResult&) { otherRan = true; });
    // No frame has been stepped since the post, so the callback cannot have run yet even if the
    // reply is already there.
    client.cancel(id);
    ASSERT_TRUE(waitFrames(h, [&] { return otherRan; }));
    // The second reply shows that the server had time to answer; five more frames give a late
    // callback its chance to appear.
    h.step(5, 0.0);
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(Fixture, OversizedRepliesAreAbortedAsTooLarge) {
    // The third value caps the body at 1024 bytes. A body of 102400 must fail and one of exactly
    // 1024 must pass, so the cap is inclusive.
    HttpClient capped({tls.caFile(), "hearthold", 1024});
    HttpClient standard({tls.caFile()});   // the default cap, against a body without a declared length
    std::vector<HttpResult> got(3);
    int done = 0;
    capped.post(server.url("/sized/102400"), {}, "", 5, [&](const HttpResult& r) { got[0] = r, ++done; });
    capped.post(server.url("/sized/1024"), {}, "", 5, [&](const HttpResult& r) { got[1] = r, ++done; });
    standard.post(server.url("/endless"), {}, "", 20, [&](const HttpResult& r) { got[2] = r, ++done; });
    // The longer wait leaves time for the endless reply to reach the default cap.
    ASSERT_TRUE(waitFrames(h, [&] { return done == 3; }, 20000));
    EXPECT_EQ(got[0].error, HttpError::TooLarge) << got[0].errorText;
    EXPECT_EQ(got[1].error, HttpError::None);   // at the cap
    EXPECT_EQ(got[1].body.size(), 1024u);
    EXPECT_EQ(got[2].error, HttpError::TooLarge) << got[2].errorText;
    EXPECT_EQ(got[2].errorText, "reply larger than " + std::to_string(kDefaultMaxReplyBytes) + " bytes");
    // What was received before the abort is not handed over.
    EXPECT_TRUE(got[2].body.empty());
}
