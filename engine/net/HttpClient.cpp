/*
 * Sends POST requests through libcurl on one background thread per client and brings the replies
 * back to the main thread. post() keeps the callback in the client and queues a Job for the
 * Worker; run() turns jobs into curl transfers, drives them and puts each outcome in the finished
 * list. integrate(), called from the frame loop, takes that list and matches results to callbacks
 * by request id. The Worker's mutex guards the lists both threads use, while the callbacks and the
 * in-flight count belong to the main thread and have no lock.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::net {

const char* httpErrorName(HttpError e) {
    switch (e) {
    case HttpError::None: return "None";
    case HttpError::NoConnection: return "NoConnection";
    case HttpError::Dns: return "Dns";
    case HttpError::Timeout: return "Timeout";
    case HttpError::Tls: return "Tls";
    case HttpError::TooLarge: return "TooLarge";
    case HttpError::Other: return "Other";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new enumerator is not handled.
    return "Other";
}

namespace {

// libcurl is opened on the first client's worker thread, not linked: its library and the dozens it pulls in
// (TLS, Kerberos, LDAP, ...) would otherwise be mapped before the game's first frame, which makes no request.
struct CurlApi {
    // Each type comes from the declaration in curl.h; naming a function inside decltype creates no
    // link dependency on it.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    std::string error; // why it could not be opened; empty when every entry was found
};

// A missing symbol leaves the slot null and returns false, which ends the chain of calls in curl()
// at that point.
template <class F> bool bind(void* lib, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(lib, name));
    return slot != nullptr;
}

// The static is built once per process, and other threads calling meanwhile wait for it. A failure
// is kept, not retried, and may leave null entries, so error must be checked before any pointer is
// used. The library is never closed, which keeps the pointers valid.
const CurlApi& curl() {
    static const CurlApi api = [] {
        CurlApi a;
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            // dlerror may return null, which must not reach the string concatenation.
            const char* why = dlerror();
            a.error = std::string("libcurl.so.4 could not be opened: ") + (why ? why : "unknown error");
            return a;
        }
        bool ok = bind(lib, a.global_init, "curl_global_init") && bind(lib, a.easy_init, "curl_easy_init") &&
                  bind(lib, a.easy_setopt, "curl_easy_setopt") && bind(lib, a.easy_getinfo, "curl_easy_getinfo") &&
                  bind(lib, a.easy_cleanup, "curl_easy_cleanup") &&
                  bind(lib, a.easy_strerror, "curl_easy_strerror") &&
                  bind(lib, a.slist_append, "curl_slist_append") &&
                  bind(lib, a.slist_free_all, "curl_slist_free_all") && bind(lib, a.multi_init, "curl_multi_init") &&
                  bind(lib, a.multi_add_handle, "curl_multi_add_handle") &&
                  bind(lib, a.multi_remove_handle, "curl_multi_remove_handle") &&
                  bind(lib, a.multi_perform, "curl_multi_perform") &&
                  bind(lib, a.multi_info_read, "curl_multi_info_read") &&
                  bind(lib, a.multi_poll, "curl_multi_poll") && bind(lib, a.multi_wakeup, "curl_multi_wakeup") &&
                  bind(lib, a.multi_cleanup, "curl_multi_cleanup");
        if (!ok) {
            a.error = "libcurl.so.4 lacks the functions the client uses (7.68 or later is needed)";
            return a;
        }
        // Runs inside the static's initialiser, so several clients' workers still initialise
        // libcurl only once, before any handle exists.
        a.global_init(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    return api;
}

// Header names compare without regard to case. The casts matter because tolower is undefined for a
// negative char.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A proxy that cannot be resolved counts as NoConnection; Dns is kept for the target host. Codes
// not listed become Other.
HttpError classify(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return HttpError::NoConnection;
    case CURLE_COULDNT_RESOLVE_HOST: return HttpError::Dns;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpError::Tls;
    default: return HttpError::Other;
    }
}

// One request with all the memory its transfer uses. libcurl holds pointers to the body, the error
// buffer and the Job itself, so a Job must stay at one address until release(); that is why the
// lists hold it by unique_ptr.
struct Job {
    HttpClient::RequestId id = 0;
    std::string url, body;
    HttpHeaders headers;
    long timeoutMs = 0;
    std::size_t maxBytes = 0;
    // Set by onBody, because libcurl itself would report the abort only as a write error.
    bool tooLarge = false;
    CURL* easy = nullptr;
    curl_slist* list = nullptr;
    std::string response, statusLine;
    char errbuf[CURL_ERROR_SIZE] = {};
};

size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto& j = *static_cast<Job*>(user);
    // Checked before appending, so the cap is never exceeded: with a cap of 100 and 90 bytes held,
    // a piece of 10 is taken and one of 11 aborts.
    if (j.response.size() + size * n > j.maxBytes) {
        j.tooLarge = true;
        j.response.clear();
        j.response.shrink_to_fit();
        return 0;   // aborts the transfer
    }
    j.response.append(p, size * n);
    return size * n;
}

// Called for each header line, which has no closing zero. Only the status line is kept, and a
// later one replaces an earlier one, so the final status wins over an interim 100.
size_t onHeader(char* p, size_t size, size_t n, void* user) {
    std::string line(p, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
        static_cast<Job*>(user)->statusLine = line;
    }
    return size * n;
}

} // namespace

// The state shared by the client and its thread. The mutex guards incoming, cancels and finished;
// config is set before the thread starts and only read afterwards, so it needs no lock.
struct HttpClient::Worker {
    HttpConfig config;
    std::atomic<CURLM*> multi{nullptr}; // set by the worker once libcurl is open
    std::mutex mutex;
    std::condition_variable changed; // wakes a worker that has no libcurl to poll with
    std::deque<std::unique_ptr<Job>> incoming;
    std::vector<RequestId> cancels;
    std::vector<std::pair<RequestId, HttpResult>> finished;
    std::atomic<bool> stop{false};
    std::thread thread;

    explicit Worker(HttpConfig c) : config(std::move(c)) {
        // Started in the body, when every member that run() uses has been initialised.
        thread = std::thread([this] { run(); });
    }
    // stop is set before the wake-up so that the woken thread sees it. The join must precede
    // multi_cleanup: run() detaches its remaining transfers on the way out, and libcurl wants them
    // gone before the multi handle is freed.
    ~Worker() {
        stop = true;
        wake();
        thread.join();
        if (CURLM* m = multi.load()) curl().multi_cleanup(m);
    }

    // Serves both ways the worker can sleep: multi_wakeup ends a multi_poll, the condition
    // variable ends the wait in runWithout().
    void wake() {
        if (CURLM* m = multi.load()) curl().multi_wakeup(m);
        // Taking the mutex closes the gap between the waiter's check of its condition and its
        // sleep; without it a notification after stop is set could be lost.
        std::lock_guard lock(mutex);
        changed.notify_all();
    }

    // Without libcurl every request fails with the reason, as a request to an unreachable server would.
    void runWithout(const std::string& why) {
        // Held throughout except while waiting. Results go through the same finished list, so
        // callbacks still run from integrate().
        std::unique_lock lock(mutex);
        while (!stop) {
            while (!incoming.empty()) {
                HttpResult r;
                r.error = HttpError::Other;
                r.errorText = why;
                finished.emplace_back(incoming.front()->id, std::move(r));
                incoming.pop_front();
            }
            // No transfer exists to stop; integrate() drops the result because the callback is
            // already gone.
            cancels.clear();
            changed.wait(lock, [&] { return stop || !incoming.empty(); });
        }
    }

    // Called by run() with the mutex held, after multi is set. It only prepares and registers the
    // transfer; multi_perform does the network work.
    void start(Job& j) {
        const CurlApi& api = curl();
        j.easy = api.easy_init();
        // Header order is kept; a repeated name replaces the earlier value in place.
        HttpHeaders merged;
        // Only the value is replaced, so the first spelling stays: A:1, B:2, a:3 becomes A:3, B:2.
        for (auto& h : j.headers) {
            auto it = std::find_if(merged.begin(), merged.end(), [&](auto& m) { return sameName(m.first, h.first); });
            if (it != merged.end()) it->second = h.second;
            else merged.push_back(h);
        }
        for (auto& h : merged) j.list = api.slist_append(j.list, (h.first + ": " + h.second).c_str());
        // An empty Expect removes the header libcurl may add for larger bodies, which would make
        // it wait for an interim 100 reply before sending.
        j.list = api.slist_append(j.list, "Expect:");
        api.easy_setopt(j.easy, CURLOPT_URL, j.url.c_str());
        api.easy_setopt(j.easy, CURLOPT_PROTOCOLS_STR, "https");
        // Keeps libcurl from using signals, which do not mix with threads. The option call is
        // variadic, so numbers must be passed as long or curl_off_t exactly; a plain int could be
        // misread.
        api.easy_setopt(j.easy, CURLOPT_NOSIGNAL, 1L);
        api.easy_setopt(j.easy, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer, so the body must not change until release(). The
        // explicit size lets it contain zero bytes.
        api.easy_setopt(j.easy, CURLOPT_POSTFIELDS, j.body.data());
        api.easy_setopt(j.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        api.easy_setopt(j.easy, CURLOPT_HTTPHEADER, j.list);
        api.easy_setopt(j.easy, CURLOPT_TIMEOUT_MS, j.timeoutMs);
        // A declared length past the cap is refused before any of the body arrives.
        api.easy_setopt(j.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.maxBytes));
        // The two checks are separate: the first verifies the certificate chain, the second that
        // the certificate names the host.
        api.easy_setopt(j.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easy_setopt(j.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!config.caFile.empty()) api.easy_setopt(j.easy, CURLOPT_CAINFO, config.caFile.c_str());
        if (!config.userAgent.empty()) api.easy_setopt(j.easy, CURLOPT_USERAGENT, config.userAgent.c_str());
        api.easy_setopt(j.easy, CURLOPT_WRITEFUNCTION, &onBody);
        api.easy_setopt(j.easy, CURLOPT_WRITEDATA, &j);
        api.easy_setopt(j.easy, CURLOPT_HEADERFUNCTION, &onHeader);
        api.easy_setopt(j.easy, CURLOPT_HEADERDATA, &j);
        api.easy_setopt(j.easy, CURLOPT_ERRORBUFFER, j.errbuf);
        // Lets run() get from a finished curl handle back to its Job.
        api.easy_setopt(j.easy, CURLOPT_PRIVATE, &j);
        api.multi_add_handle(multi, j.easy);
    }

    // Also ends a transfer still in progress. The header list goes last because the easy handle
    // refers to it; the Job itself is freed by its owner.
    static void release(Job& j, CURLM* multi) {
        const CurlApi& api = curl();
        api.multi_remove_handle(multi, j.easy);
        api.easy_cleanup(j.easy);
        api.slist_free_all(j.list);
    }

    void run() {
        const CurlApi& api = curl();
        if (!api.error.empty()) {
            logWarning("net: " + api.error + "; requests fail");
            runWithout(api.error);
            return;
        }
        CURLM* multi = api.multi_init();
        // Published for wake(), which reads it from the main thread. The local of the same name
        // spares the loop the atomic reads.
        this->multi = multi;
        // Touched by this thread alone, so it needs no lock.
        std::vector<std::unique_ptr<Job>> active;
        while (!stop) {
            {
                std::lock_guard lock(mutex);
                // New jobs are started before cancels are handled. The other way round, a job
                // posted and cancelled between two passes would not be found, its cancel would be
                // cleared and the request would still go out.
                while (!incoming.empty()) {
                    active.push_back(std::move(incoming.front()));
                    incoming.pop_front();
                    start(*active.back());
                }
                for (auto id : cancels) {
                    auto it = std::find_if(active.begin(), active.end(), [&](auto& j) { return j->id == id; });
                    // An id not found here has already finished; its result is dropped in
                    // integrate().
                    if (it != active.end()) {
                        release(**it, multi);
                        active.erase(it);
                    }
                }
                cancels.clear();
            }
            int running = 0;
            // Does what can be done without blocking. onBody and onHeader run inside this call, on
            // this thread and without the mutex.
            api.multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* m = api.multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Job* j = nullptr;
                api.easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &j);
                HttpResult r;
                // Copied now, because the message is no longer valid once release() removes the
                // handle.
                CURLcode code = m->data.result;
                long status = 0;
                api.easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                // Tested first, since an abort by onBody also arrives as a failed code. The second
                // condition covers a reply whose declared length is past the cap.
                if (j->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                    r.error = HttpError::TooLarge;
                    r.errorText = "reply larger than " + std::to_string(j->maxBytes) + " bytes";
                } else if (code != CURLE_OK) {
                    r.error = classify(code);
                    // The buffer stays empty when libcurl has no detail to give; the generic text
                    // for the code then stands in.
                    r.errorText = j->errbuf[0] ? j->errbuf : api.easy_strerror(code);
                    r.status = 0;
                } else {
                    // Any completed exchange lands here: a 404 keeps error None and its body, so
                    // callers must look at status as well.
                    r.status = static_cast<int>(status);
                    r.body = std::move(j->response);
                    if (r.status >= 400) r.errorText = j->statusLine;
                }
                // Saved before the erase below frees the Job.
                auto id = j->id;
                release(*j, multi);
                active.erase(std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == j; }));
                std::lock_guard lock(mutex);
                finished.emplace_back(id, std::move(r));
            }
            // Sleeps up to 50 ms, less when a socket becomes ready or wake() is called.
            api.multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        // Transfers cut off by stop produce no result. Jobs still in incoming have no curl handle
        // yet and are freed with the queue.
        for (auto& j : active) release(*j, multi);
    }
};

struct HttpClient::Hook {
    StepHandle step;
};

namespace {
// Requests of every client whose callback is still to run (main thread only).
int g_requestsInFlight = 0;
} // namespace

int requestsInFlight() { return g_requestsInFlight; }

HttpClient::HttpClient(HttpConfig config) : worker_(std::make_shared<Worker>(std::move(config))), hook_(std::make_unique<Hook>()) {
    // The step captures this, so the client must stay at one address; the deleted copy operations
    // see to that. If this throws, destroying worker_ stops and joins the thread.
    hook_->step = Engine::current().addSystem(FramePoint::AsyncOps, "net.http", [this] { integrate(); });
}

HttpClient::~HttpClient() {
    // Pending callbacks are dropped without running, so they must leave the shared count too, or
    // it would never return to zero.
    g_requestsInFlight -= static_cast<int>(callbacks_.size());
    // The frame step goes before the worker, because integrate() uses worker_. Resetting worker_
    // then joins the network thread.
    hook_.reset();
    worker_.reset();
}

HttpClient::RequestId HttpClient::post(std::string url, HttpHeaders headers, std::string body, int timeoutSeconds,
                                       std::function<void(const HttpResult&)> done) {
    // Shared by all clients. Ids only grow, which lets integrate() restore start order by sorting
    // on them.
    static std::atomic<RequestId> next{1};
    auto job = std::make_unique<Job>();
    job->id = next++;
    job->url = std::move(url);
    job->headers = std::move(headers);
    job->body = std::move(body);
    // At least one second: 0 or -5 gives 1000 ms. A positive cap may go lower, so 10 seconds with
    // a cap of 250 gives 250 ms.
    long ms = std::max(1, timeoutSeconds) * 1000L;
    const auto& config = worker_->config;
    job->timeoutMs = config.timeoutCapMs > 0 ? std::min<long>(ms, config.timeoutCapMs) : ms;
    job->maxBytes = config.maxReplyBytes;
    RequestId id = job->id;
    callbacks_.emplace_back(id, std::move(done));
    ++g_requestsInFlight;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.push_back(std::move(job));
    }
    // Called after the block has released the mutex; wake() locks it too, and it is not recursive.
    worker_->wake();
    return id;
}

// Erasing the callback is what makes the cancel final, even if the result is already waiting in
// finished. Telling the worker only ends the transfer early. An id that is unknown, completed or
// already cancelled does nothing.
void HttpClient::cancel(RequestId id) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](auto& c) { return c.first == id; });
    if (it == callbacks_.end()) return;
    callbacks_.erase(it);
    --g_requestsInFlight;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->cancels.push_back(id);
    }
    worker_->wake();
}

// Includes requests whose result has arrived but has not yet been through integrate().
int HttpClient::inFlight() const { return static_cast<int>(callbacks_.size()); }

void HttpClient::integrate() {
    std::vector<std::pair<RequestId, HttpResult>> ready;
    {
        std::lock_guard lock(worker_->mutex);
        // Takes the whole list and lets go of the mutex, so callbacks run unlocked and may call
        // post() or cancel().
        ready.swap(worker_->finished);
    }
    std::sort(ready.begin(), ready.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [id, result] : ready) {
        // By copy: clang 14 cannot capture a structured binding.
        auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&, id = id](auto& c) { return c.first == id; });
        // Looked up anew for each result, since a callback run earlier in this loop may have
        // cancelled a later request.
        if (it == callbacks_.end()) continue;   // cancelled
        // Moved out and erased before the call: a callback that posts again can grow callbacks_
        // and invalidate the iterator.
        auto done = std::move(it->second);
        callbacks_.erase(it);
        --g_requestsInFlight;
        // An empty callback is allowed; the request is still counted until its result arrives.
        if (!done) continue;
        // One throwing callback must not cost the remaining results their callbacks, as they are
        // already out of the finished list.
        try {
            done(result);
        } catch (const std::exception& e) {
            logError(std::string("net: a request callback threw: ") + e.what());
        } catch (...) {
            logError("net: a request callback threw");
        }
    }
}

} // namespace engine::net
