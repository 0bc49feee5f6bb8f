#pragma once
// The ciphers of the wire protocol, over text: AES-256-CBC with PKCS#7 in Base64, RSA PKCS#1 v1.5 under a key
// given as an XML key value, and MD5 as lower-case hex. Failures give nothing.
#include <optional>
#include <string>
#include <string_view>

namespace TaviGameSDK_Core {

class EncryptUtil {
public:
    static std::string AESCBCEncrypt(std::string_view data, std::string_view key, std::string_view iv);
    static std::optional<std::string> AESCBCDecrypt(std::string_view base64, std::string_view key, std::string_view iv);
    static std::optional<std::string> RSAEncrypt(std::string_view text, std::string_view xmlPublicKey);
};

class MD5Util {
public:
    static std::string GetMd5Hash(std::string_view text);
};

} // namespace TaviGameSDK_Core
