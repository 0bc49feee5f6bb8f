#pragma once
// A cpp-httplib HTTPS server on 127.0.0.1 (a free port), serving with a TestTls certificate. It answers at most
// maxRequests requests and never holds a connection longer than a few seconds, so a broken test cannot hang.
#include "tests/engine/net/support/TestTls.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace hh::testsupport {

class LoopbackHttps {
public:
    explicit LoopbackHttps(const TestTls& tls, int maxRequests = 200);
    ~LoopbackHttps();
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    httplib::Server& server() { return *server_; }
    // Route handlers before start(); the server then listens until destroyed.
    void start();
    int port() const { return port_; }
    std::string url(const std::string& path = "") const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    int maxRequests_;
    std::atomic<int> requests_{0};
};

} // namespace hh::testsupport
