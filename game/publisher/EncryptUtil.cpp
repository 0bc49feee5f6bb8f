/*
 * Wraps the engine's crypto calls for text: encrypted bytes leave as base64 and come back the same
 * way. Steps that can fail return an empty optional, so callers must test the result before using
 * it.
 */
#include "game/publisher/EncryptUtil.h"

#include "engine/crypto/Crypto.h"

namespace TaviGameSDK_Core {

namespace crypto = engine::crypto;

std::string EncryptUtil::AESCBCEncrypt(std::string_view data, std::string_view key, std::string_view iv) {
    const auto plain = crypto::toBytes(data);
    return crypto::base64Encode(std::span<const std::byte>(crypto::aes256CbcEncrypt(plain, key, iv)));
}

// Undoes AESCBCEncrypt when given the same key and iv. Bad base64 and a failed decryption both
// give nullopt, so the caller cannot tell them apart.
std::optional<std::string> EncryptUtil::AESCBCDecrypt(std::string_view base64, std::string_view key, std::string_view iv) {
    auto cipher = crypto::base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = crypto::aes256CbcDecrypt(*cipher, key, iv);
    if (!plain) return std::nullopt;
    return crypto::toString(*plain);
}

std::optional<std::string> EncryptUtil::RSAEncrypt(std::string_view text, std::string_view xmlPublicKey) {
    auto key = crypto::rsaKeyFromXml(xmlPublicKey);
    if (!key) return std::nullopt;
    // PKCS #1 padding takes at least 11 bytes of the block, so a 2048-bit key leaves room for 245
    // bytes of text.
    auto c = crypto::rsaEncryptPkcs1(crypto::toBytes(text), *key);
    if (!c) return std::nullopt;
    return crypto::base64Encode(std::span<const std::byte>(*c));
}

std::string MD5Util::GetMd5Hash(std::string_view text) { return crypto::md5Hex(text); }

} // namespace TaviGameSDK_Core
