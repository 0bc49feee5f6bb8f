#pragma once
// HTTPS POST driven by the frame loop. Requests run on one network thread; each result is handed to the main
// thread and its callback runs at FramePoint::AsyncOps (results ready together complete in start order).
// Certificates and host names are always checked; the CA bundle is a setting, so tests can trust their own CA.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpError { None, NoConnection, Dns, Timeout, Tls, TooLarge, Other };
const char* httpErrorName(HttpError e);

struct HttpResult {
    HttpError error = HttpError::None;
    int status = 0;            // 0 when no answer arrived
    std::string errorText;     // the transport's description; "HTTP/1.1 404 Not Found" for a status of 400 or more
    std::string body;
};

// Far above any real reply (a cloud save included), low enough that a runaway body cannot exhaust memory.
inline constexpr std::size_t kDefaultMaxReplyBytes = std::size_t{32} << 20;

struct HttpConfig {
    std::string caFile;        // empty: the system's CA bundle
    std::string userAgent = "hearthold";
    // A body that grows past this is aborted, answered as HttpError::TooLarge.
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    // When positive, no request waits longer than this, whatever its own time-out (tests keep waits short).
    int timeoutCapMs = 0;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    using RequestId = std::uint64_t;

    // Hooks itself into the current engine's frame; throws when there is none.
    explicit HttpClient(HttpConfig config = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only https URLs are fetched. Headers go out in order; a name given twice keeps its last value.
    // done runs exactly once, on the main thread, unless the request is cancelled first.
    RequestId post(std::string url, HttpHeaders headers, std::string body, int timeoutSeconds,
                   std::function<void(const HttpResult&)> done);
    // The callback of a cancelled request never runs.
    void cancel(RequestId id);
    int inFlight() const;

private:
    struct Worker;
    void integrate();

    std::shared_ptr<Worker> worker_;
    std::vector<std::pair<RequestId, std::function<void(const HttpResult&)>>> callbacks_;
    struct Hook;
    std::unique_ptr<Hook> hook_;
};

// Requests of every client still awaiting their answer: a run on a simulated clock waits for them in real time.
int requestsInFlight();

} // namespace engine::net
