/*
 * Sets up the HTTPS server with short time-outs and a request cap, runs it on its own thread, and
 * stops and joins that thread on destruction.
 */
#include "tests/engine/net/support/LoopbackHttps.h"

#include <chrono>
#include <stdexcept>

namespace hh::testsupport {

LoopbackHttps::LoopbackHttps(const TestTls& tls, int maxRequests)
    : server_(std::make_unique<httplib::SSLServer>(tls.certFile().c_str(), tls.keyFile().c_str())), maxRequests_(maxRequests) {
    if (!server_->is_valid()) throw std::runtime_error("loopback https: the server certificate was not accepted");
    server_->set_read_timeout(3, 0);
    server_->set_write_timeout(3, 0);
    server_->set_keep_alive_max_count(20);
    server_->set_keep_alive_timeout(1);
    // Runs before routing and counts refused requests too: with a cap of 200, the 201st and later
    // ones get 503.
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        if (++requests_ > maxRequests_) {
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

void LoopbackHttps::start() {
    // Binding happens on the calling thread, so port() and url() are valid as soon as start()
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback https: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttps::~LoopbackHttps() {
    // stop() makes the listening call return; joining first would wait forever. The thread is not
    // joinable if start() never ran.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

} // namespace hh::testsupport
