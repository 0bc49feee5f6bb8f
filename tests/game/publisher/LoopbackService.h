#pragma once
// The publisher's data service, played on 127.0.0.1 over HTTPS for tests: it checks the app id, version and
// auth header, decrypts each body with the request key, keeps users, bindings, files, records and orders in
// memory and answers signed and encrypted. A fault queue spoils chosen answers.
#include "tests/engine/net/support/LoopbackHttps.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hh::testsupport {

struct ServiceFault {
    enum Kind {
        HttpStatus,     // the HTTP status `value`
        AppStatus,      // "status" `value` with "message" `text`
        StatusAsText,   // "status":"200" (not a fault: a form the client must accept)
        BadSign,
        NotJson,        // `text` as the body (default an HTML page); the config call too
        NoStatus,
        BadBase64,      // well signed, but "encrypted_data" is no Base64
        BadCipher,      // well signed Base64 that does not decrypt
        BadPlainJson,   // decrypts to text that is not JSON
        PlainText,      // decrypts to `text`
        Skew,           // reply timestamp moved by `value` seconds
        LeadingZeroTs,  // "timestamp" as a text with leading zeros
        EmptyBody,
        LeadingBlanks,  // blanks before the JSON
        Delay,          // answer after `value` seconds
        Drop,           // close the connection mid-answer
        Reply,          // `text` as the whole decrypted plaintext of a status-200 answer
        Timestamp,      // reply timestamp `value`, signed as such
        Refuse,         // "status" `value` with "message" `text`, the request left undone
    };
    ServiceFault(Kind k, std::int64_t v = 0, std::string t = {}, std::string p = {})
        : kind(k), value(v), text(std::move(t)), path(std::move(p)) {}
    Kind kind;
    std::int64_t value = 0;
    std::string text;
    std::string path;   // empty: the next answer of any path
};

struct SeenRequest {
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;                 // as received
    nlohmann::ordered_json params;    // decrypted members (the config call: none)
    std::string plainParams;          // the decrypted text, byte for byte
    std::string iv, key, nonce;
    std::int64_t timestamp = 0;
};

struct ServiceOrder {
    std::string orderId, productId, amount, userId, state;   // state: created, paid, consumed
    nlohmann::ordered_json create;
};

class LoopbackService {
public:
    static constexpr const char* kAppId = "hh-test-app";
    static constexpr const char* kSecret = "HhTestKey00001";
    static constexpr const char* kVersion = "1.4.2";

    LoopbackService();
    ~LoopbackService();

    std::string url() const { return https_->url(); }
    std::string caFile() const;

    void pushFault(ServiceFault f);
    std::vector<SeenRequest> seen() const;
    std::optional<SeenRequest> last(const std::string& path) const;
    int count(const std::string& path) const;

    // Service-side state, for assertions and set-up.
    std::map<std::string, ServiceOrder> orders() const;
    std::optional<std::string> file(const std::string& userId) const;
    void rejectVerifications(bool reject);
    // The app version requests must carry (kVersion unless set), for a game whose version is another.
    void expectVersion(std::string version);
    // Every user made from now on holds a cloud file with this data text (the Base64 of its bytes).
    void seedNewUsersWithFile(std::string data);
    std::string serverKey() const { return serverKey_; }

private:
    struct Reply {
        int status = 200;
        std::string message = "ok";
        std::optional<std::string> plain;   // set: a signed, encrypted reply
    };
    void handle(const httplib::Request& req, httplib::Response& res);
    Reply dispatch(const std::string& path, const nlohmann::ordered_json& p, std::int64_t ts);
    std::optional<ServiceFault> takeFault(const std::string& path);

    std::unique_ptr<LoopbackHttps> https_;
    mutable std::mutex mutex_;
    std::deque<ServiceFault> faults_;
    std::vector<SeenRequest> seen_;
    std::map<std::string, std::string> users_;                          // uid -> user id
    std::map<std::string, nlohmann::ordered_json> bindings_;            // third id -> binding
    std::map<std::string, nlohmann::ordered_json> files_;               // user id -> file
    std::map<std::string, nlohmann::ordered_json> records_;             // user id -> record
    std::map<std::string, ServiceOrder> orders_;
    bool rejectVerify_ = false;
    std::string version_ = kVersion;
    std::optional<std::string> seedFile_;
    int nextUser_ = 1, nextOrder_ = 1;
    std::string serverKey_ = "server-key-text";
};

} // namespace hh::testsupport
