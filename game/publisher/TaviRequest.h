#pragma once
// The frame every signed operation shares: fresh nonce, IV and key, the headers and the encrypted body, the
// POST, and the readers of signed and status-only replies. Each reader ends in exactly one callback.
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviTypes.h"

#include <functional>
#include <string>

namespace TaviGameSDK_Core {

// What a request keeps until its reply has been read.
struct TaviRequestKeys {
    std::string iv;
    std::string key;
};

struct TaviSignedCall {
    std::string method;
    std::string path;
    Json params = Json::object();
    int timeout = 5;
    std::string failTag;   // the tag of the transport failure's error line
};

using ReplyReader = std::function<void(const QVNetData&, const TaviRequestKeys&)>;

// Sends the call; the reader gets a delivered 200 reply, fail gets every transport failure (after its line).
void sendSigned(const TaviSignedCall& call, ReplyReader reader, FailCallback fail);

// A signed reply: status, signature, decryption and a JSON object; ok gets the decrypted object.
void readSignedReply(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const Json&)>& ok,
                     const FailCallback& fail);
// The same for a reply whose data may be any JSON value (the order list is an array).
void readSignedReplyValue(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const Json&)>& ok,
                          const FailCallback& fail);
// The decrypted plaintext as text (for the record reader, which accepts a plaintext of "null").
void readSignedReplyText(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const std::string&)>& ok,
                         const FailCallback& fail);
// A reply read by its status alone; the signature is not checked.
void readStatusReply(const QVNetData& reply, const std::function<void()>& ok, const FailCallback& fail);

// Calls fail when set.
inline void report(const FailCallback& fail, const QVErrorResp& e) {
    if (fail) fail(e);
}

} // namespace TaviGameSDK_Core
