#pragma once
// A CA made for one test run, and a server certificate it signed for 127.0.0.1 and localhost, written as PEM
// files into a fresh temporary folder (removed with the object).
#include <filesystem>
#include <string>

namespace hh::testsupport {

class TestTls {
public:
    TestTls();
    ~TestTls();
    TestTls(const TestTls&) = delete;
    TestTls& operator=(const TestTls&) = delete;

    std::string caFile() const { return (dir_ / "ca.pem").string(); }
    std::string certFile() const { return (dir_ / "server.pem").string(); }
    std::string keyFile() const { return (dir_ / "server.key").string(); }
    const std::filesystem::path& folder() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace hh::testsupport
