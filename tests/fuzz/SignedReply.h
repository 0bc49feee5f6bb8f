#pragma once
// Shared by the reply targets: the publisher client started on a headless engine that sends nothing, the
// request keys their replies are sealed with, and a plaintext sealed in a well-signed envelope as the service
// sends it.
#include "game/publisher/EncryptUtil.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviRequest.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <string_view>

namespace hh::fuzz {

inline TaviGameSDK_Core::TaviRequestKeys &replyKeys() {
    static TaviGameSDK_Core::TaviRequestKeys k;
    return k;
}

// Keys as a request of now would derive them.
inline void makeReplyKeys() {
    using namespace TaviGameSDK_Core;
    constexpr std::string_view kIv = "fuzzIvFuzzIv0123";
    constexpr std::string_view kNonce = "fuzzNonceFuzz012";
    replyKeys().iv = std::string(kIv);
    replyKeys().key = TaviHttpParams::GetAesKey(kIv, kNonce, nowUnixSeconds());
}

// logDebug: the client's debug lines, which read replies too.
inline void startPublisher(bool logDebug) {
    using namespace TaviGameSDK_Core;
    engine::setStderrLevel(engine::LogLevel::Exception);
    engine::EngineConfig c;
    c.clock = std::make_shared<engine::FakeClock>(1767225600);
    static auto e = std::make_unique<engine::Engine>(c);
    auto &app = TaviAppInfo::current();
    app.platform = TaviPlatform::Android;
    app.version = "1.4.2";
    app.identifier = "com.hearthold.fuzz";
    QVInitParam p;
    p.mono = e.get();
    p.appid = "hh-fuzz-app";
    p.secretKey = "HhFuzzKey00001";
    p.logDebug = logDebug;
    p.isCanReq = false; // no config request: nothing goes out
    TaviCore::initSDK(p);
    makeReplyKeys();
}

inline std::string envelope(const std::string &plain) {
    using namespace TaviGameSDK_Core;
    const std::int64_t ts = nowUnixSeconds();
    Json data = Json::object();
    data["encrypted_data"] = EncryptUtil::AESCBCEncrypt(plain, replyKeys().key, replyKeys().iv);
    Json reply = Json::object();
    reply["status"] = 200;
    reply["message"] = "ok";
    reply["data"] = data;
    reply["sign"] = TaviHttpParams::sign(replyKeys().iv, TaviHttpParams::signedDataText(data), ts);
    reply["timestamp"] = ts;
    return reply.dump();
}

} // namespace hh::fuzz
