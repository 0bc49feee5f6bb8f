#pragma once
// Shared by the reply targets: the request keys their replies are sealed with, and a plaintext sealed in a
// well-signed envelope as the service sends it.
#include "game/publisher/EncryptUtil.h"
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviRequest.h"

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
