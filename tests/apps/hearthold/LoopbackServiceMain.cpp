// The publisher's loopback service of the login and cloud tests as a program, so the game itself can run
// against it: prints "url URL" and "ca FILE", then serves until its standard input closes.
//   hh_loopback_service [--version V] [--zero-byte-copy N]
// --version: the app version the requests must carry; --zero-byte-copy: every new account holds a cloud copy of
// N zero bytes.
#include "tests/game/publisher/LoopbackService.h"

#include "engine/crypto/Crypto.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    hh::testsupport::LoopbackService service;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--version") {
            service.expectVersion(value);
        } else if (option == "--zero-byte-copy") {
            const std::vector<std::byte> zeros(static_cast<std::size_t>(std::strtoul(value.c_str(), nullptr, 10)));
            service.seedNewUsersWithFile(engine::crypto::base64Encode(std::span<const std::byte>(zeros)));
        } else {
            std::cerr << "hh_loopback_service: unknown option " << option << "\n";
            return 2;
        }
    }
    std::cout << "url " << service.url() << "\nca " << service.caFile() << "\napp " << service.kAppId << "\nkey "
              << service.kSecret << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
