#pragma once
// The transport: one POST per call, answered through the frame loop it was given at start-up.
#include "game/publisher/TaviTypes.h"

#include "engine/net/CompactJson.h"
#include "engine/net/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace TaviGameSDK_Core {

class NetManager {
public:
    static constexpr const char* contentType_json = "application/json";

    static NetManager& instance();

    // The frame-loop host and the CA bundle the service's certificate is checked against.
    void init(engine::Engine* mono, std::string caFile = {});
    // The reply size cap and a cap on every call's time-out (tests shorten waits with it); for transports made
    // from now on.
    void setLimits(std::size_t maxReplyBytes, int timeoutCapMs = 0);
    bool hasHost() const { return mMono != nullptr; }

    // Body is sent as compact JSON. Exactly one of the callback's success or fail runs, on the main thread.
    void sendPostJson(const std::string& url, const engine::net::Json& body, const engine::net::HttpHeaders& headers,
                      QVNetReqCallback reqCallback, int timeout);
    // Plain-text body, for the one unsigned call.
    void sendPostText(const std::string& url, std::string body, const engine::net::HttpHeaders& headers,
                      QVNetReqCallback reqCallback, int timeout);

private:
    void doPostJson(const std::string& url, std::string body, const engine::net::HttpHeaders& headers,
                    QVNetReqCallback reqCallback, int timeout);

    engine::Engine* mMono = nullptr;
    std::string mCaFile;
    std::size_t mMaxReplyBytes = engine::net::kDefaultMaxReplyBytes;
    int mTimeoutCapMs = 0;
    std::unique_ptr<engine::net::HttpClient> mClient;
    // Clients replaced by a later start-up still answer the requests they carry.
    std::vector<std::unique_ptr<engine::net::HttpClient>> mRetired;
};

} // namespace TaviGameSDK_Core
