/*
 * Drives the publisher client against a loopback service inside a headless engine and turns its
 * callbacks into values a test can check. A test starts a call with an Outcome's callbacks, then
 * waitFor steps frames until one of them has fired. startClient must succeed before login, and
 * startAndLogin runs the two in that order. The fake clock stands still throughout; the waits are
 * bounded by real time.
 */
#pragma once
// A headless engine, the loopback service, and the client started against it.
#include "tests/game/publisher/support/LoopbackService.h"

#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviState.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace hh::testsupport {

// Debug lines exist only in debug builds; tests that read them expect nothing in a release build.
using TaviGameSDK_Core::kMaxLoggedBytes;
using TaviGameSDK_Core::kTaviDebugBuild;

// The callbacks capture this object's address, so it must stay in place and outlive the call it
// watches. calls counts successes and failures together: a value of 1 shows a single answer of
// either kind.
struct Outcome {
    bool done = false;
    bool ok = false;
    int calls = 0;
    TaviGameSDK_Core::QVErrorResp error;
    TaviGameSDK_Core::FailCallback fail() {
        return [this](const TaviGameSDK_Core::QVErrorResp& e) {
            done = true;
            ok = false;
            error = e;
            ++calls;
        };
    }
    template <class T = void> auto success(std::optional<T>* out = nullptr) {
        return [this, out](const T& v) {
            done = true;
            ok = true;
            ++calls;
            if (out) *out = v;
        };
    }
    std::function<void()> success0() {
        return [this] {
            done = true;
            ok = true;
            ++calls;
        };
    }
};

class PublisherFixture : public ::testing::Test {
protected:
    LoopbackService service;   // outlives the engine, so the client's connections close first
    engine::Harness h;

    // Written afresh for each test, so one that changes the platform or the settings starts from
    // the same Android facts as its neighbours.
    void SetUp() override {
        auto& app = TaviGameSDK_Core::TaviAppInfo::current();
        app.platform = TaviGameSDK_Core::TaviPlatform::Android;
        app.version = LoopbackService::kVersion;
        app.identifier = "com.hearthold.test";
        h.step(1, 0.0);
    }

    TaviGameSDK_Core::QVInitParam initParam() {
        TaviGameSDK_Core::QVInitParam p;
        p.mono = &h.engine();
        p.appid = LoopbackService::kAppId;
        p.secretKey = LoopbackService::kSecret;
        p.serviceHost = service.url();
        p.caFile = service.caFile();
        p.logDebug = true;
        return p;
    }

    // Frames without moving the fake clock, until pred holds or about 8 real seconds passed.
    bool waitFor(const std::function<bool()>& pred, int ms = 8000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame.
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // A few more frames, to show nothing else arrives.
    void settle(int ms = 150) {
        // Runs for its full time, unlike waitFor, so a count checked afterwards vouches for this
        // window only.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            h.step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void startClient() {
        Outcome o;
        auto p = initParam();
        p.success = o.success0();
        p.fail = o.fail();
        TaviGameSDK_Core::TaviGame::initSDK(p);
        // A failing ASSERT leaves this helper, not the test that called it; the failure is
        // recorded and the test goes on.
        ASSERT_TRUE(waitFor([&] { return o.done; }));
        ASSERT_TRUE(o.ok) << o.error.errCode << " " << o.error.errMsg;
    }

    TaviGameSDK_Core::QVLoginResp login(std::string uid = "") {
        Outcome o;
        std::optional<TaviGameSDK_Core::QVLoginResp> r;
        TaviGameSDK_Core::QVLoginParam p;
        p.uid = std::move(uid);
        p.success = o.success<TaviGameSDK_Core::QVLoginResp>(&r);
        p.fail = o.fail();
        TaviGameSDK_Core::TaviGame::login(p);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
        // here. A failed login therefore yields a default response.
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        EXPECT_TRUE(o.ok) << o.error.errCode << " " << o.error.errMsg;
        return r.value_or(TaviGameSDK_Core::QVLoginResp{});
    }

    void startAndLogin() {
        startClient();
        login();
    }
};

} // namespace hh::testsupport
