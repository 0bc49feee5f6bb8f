#pragma once
// The request envelope: the random texts, the request key, the headers, the encrypted body, and the reply's
// signature check and decryption.
#include "engine/net/CompactJson.h"
#include "engine/net/HttpClient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TaviGameSDK_Core {

using Json = engine::net::Json;

class TaviHttpParams {
public:
    static constexpr std::string_view _chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // From the secure random source.
    static std::string CreatRandomString(int length);
    static std::string GetIv() { return CreatRandomString(16); }

    // MD5 of app id, iv, nonce, timestamp, app version and the app key, as 32 hex digits: the AES-256 key.
    static std::string GetAesKey(std::string_view iv, std::string_view noncestr, std::int64_t timestamp);
    // Nothing when the auth header cannot be made (no usable server key): such a request must not go out.
    static std::optional<engine::net::HttpHeaders> getHeaders(std::string_view method, std::string_view aesKey, std::string_view iv,
                                                              std::string_view noncestr, std::int64_t timestamp);
    // Nothing when the server's public key is missing or unusable.
    static std::optional<std::string> GetAuthParam(std::string_view aesKey, std::string_view iv, std::string_view noncestr,
                                                   std::int64_t timestamp);
    static Json getBody(const Json& param, std::string_view aesKey, std::string_view iv);

    static bool checkSign(const Json& reply, std::string_view iv);
    // A reply timestamp within a minute of now, either way; compared without overflow for any two values.
    static constexpr bool timestampFresh(std::int64_t now, std::int64_t timestamp) {
        auto a = static_cast<std::uint64_t>(now), b = static_cast<std::uint64_t>(timestamp);
        return (timestamp >= now ? b - a : a - b) <= 60;
    }
    // The reply's plaintext; nothing when "data"."encrypted_data" is absent, not Base64, or does not decrypt.
    static std::optional<std::string> decryptData(const Json& reply, std::string_view aesKey, std::string_view iv);

    // The text the reply's signature covers: "data" written compactly with every "/" as "\/".
    static std::string signedDataText(const Json& data);
    static std::string sign(std::string_view iv, std::string_view dataText, std::int64_t timestamp);

    static void log(std::string_view tag, std::string_view content);
    static void setLogger(bool on);
    static void setSecretKey(std::string key);
};

// Whole Unix seconds of the device's wall clock (not the game clock).
std::int64_t nowUnixSeconds();

} // namespace TaviGameSDK_Core
