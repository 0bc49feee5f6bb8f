/*
 * Posts text or JSON over HTTP and turns the outcome into a success or fail callback. Both send
 * methods end in doPostJson, which builds the client on first need from the CA file and limits
 * held at that moment. A live client therefore never sees new settings: init and setLimits set it
 * aside, and the next post makes a fresh one.
 */
#include "game/publisher/NetManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace TaviGameSDK_Core {

NetManager& NetManager::instance() { return engine::service<NetManager>(); }

void NetManager::init(engine::Engine* mono, std::string caFile) {
    if ((mono != mMono || caFile != mCaFile) && mClient) {
        // Frees clients set aside earlier that no longer carry a request. The current client joins
        // the list without that test, because it may still have replies to deliver; a later change
        // of settings sweeps it.
        std::erase_if(mRetired, [](const auto& c) { return c->inFlight() == 0; });
        mRetired.push_back(std::move(mClient));
    }
    mMono = mono;
    mCaFile = std::move(caFile);
}

void NetManager::setLimits(std::size_t maxReplyBytes, int timeoutCapMs) {
    if (mClient) {
        std::erase_if(mRetired, [](const auto& c) { return c->inFlight() == 0; });
        mRetired.push_back(std::move(mClient));
    }
    mMaxReplyBytes = maxReplyBytes;
    mTimeoutCapMs = timeoutCapMs;
}

void NetManager::sendPostJson(const std::string& url, const engine::net::Json& body, const engine::net::HttpHeaders& headers,
                              QVNetReqCallback reqCallback, int timeout) {
    sendPostText(url, engine::net::writeCompact(body), headers, std::move(reqCallback), timeout);
}

void NetManager::sendPostText(const std::string& url, std::string body, const engine::net::HttpHeaders& headers,
                              QVNetReqCallback reqCallback, int timeout) {
    // Refused before a client is touched, so here fail runs inside the call itself, not later.
    if (!mMono) {
        engine::logError("sendPostJson: the frame-loop host must not be null");
        if (reqCallback.fail) reqCallback.fail(QVErrorResp(ErrorCodes::Transport, "the frame-loop host is missing"));
        return;
    }
    doPostJson(url, std::move(body), headers, std::move(reqCallback), timeout);
}

void NetManager::doPostJson(const std::string& url, std::string body, const engine::net::HttpHeaders& headers,
                            QVNetReqCallback reqCallback, int timeout) {
    if (!mClient) {
        engine::net::HttpConfig config;
        config.caFile = mCaFile;
        config.maxReplyBytes = mMaxReplyBytes;
        config.timeoutCapMs = mTimeoutCapMs;
        mClient = std::make_unique<engine::net::HttpClient>(std::move(config));
    }
    engine::net::HttpHeaders all;
    all.emplace_back("Content-Type", contentType_json);
    all.insert(all.end(), headers.begin(), headers.end());
    mClient->post(url, std::move(all), std::move(body), timeout, [cb = std::move(reqCallback)](const engine::net::HttpResult& r) {
        // TooLarge is also an error, so it must be tested before the general case to keep its own
        // code. A 404 becomes Transport, while a status below 400 other than 200 becomes its own
        // number as text: 204 gives the code "204".
        if (r.error == engine::net::HttpError::TooLarge) {
            if (cb.fail) cb.fail(QVErrorResp(ErrorCodes::ReplyTooLarge, r.errorText));
        } else if (r.error != engine::net::HttpError::None || r.status >= 400) {
            if (cb.fail) cb.fail(QVErrorResp(ErrorCodes::Transport, r.errorText));
        } else if (r.status != 200) {
            if (cb.fail) cb.fail(QVErrorResp(std::to_string(r.status), r.errorText));
        } else if (cb.success) {
            cb.success(QVNetData{r.body});
        }
    });
}

} // namespace TaviGameSDK_Core
