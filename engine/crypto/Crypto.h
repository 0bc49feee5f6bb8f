#pragma once
// OpenSSL wrappers with fixed encodings. Nothing here logs keys or plaintexts; failures return empty values.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::byte>;

Bytes toBytes(std::string_view text);
std::string toString(std::span<const std::byte> bytes);

// Lower-case hex digests.
std::string md5Hex(std::string_view data);
std::string sha256Hex(std::string_view data);

// AES-256-CBC with PKCS#7 padding. The key must be 32 bytes and the IV 16; otherwise the result is empty
// (encrypt) or nothing (decrypt). Decrypt also gives nothing for bad padding or a length that is not whole blocks.
Bytes aes256CbcEncrypt(std::span<const std::byte> plain, std::string_view key32, std::string_view iv16);
std::optional<Bytes> aes256CbcDecrypt(std::span<const std::byte> cipher, std::string_view key32, std::string_view iv16);

// An RSA public key made from its modulus and exponent.
class RsaPublicKey {
public:
    struct Impl;
    explicit RsaPublicKey(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    const Impl& impl() const { return *impl_; }
    int sizeBytes() const;

private:
    std::shared_ptr<Impl> impl_;
};

// Big-endian modulus and exponent bytes.
std::optional<RsaPublicKey> rsaKeyFromComponents(std::span<const std::byte> modulus, std::span<const std::byte> exponent);
// <RSAKeyValue><Modulus>…</Modulus><Exponent>…</Exponent></RSAKeyValue>, both in Base64.
std::optional<RsaPublicKey> rsaKeyFromXml(std::string_view xml);
// PKCS#1 v1.5 padding; nothing when the input is too long for the key.
std::optional<Bytes> rsaEncryptPkcs1(std::span<const std::byte> plain, const RsaPublicKey& key);

// Standard alphabet, with padding, no line breaks. Decoding is strict: white space, a wrong alphabet or wrong
// padding gives nothing.
std::string base64Encode(std::span<const std::byte> data);
inline std::string base64Encode(std::string_view text) {
    const Bytes b = toBytes(text);
    return base64Encode(std::span<const std::byte>(b));
}
std::optional<Bytes> base64Decode(std::string_view text);

// From the OS's secure random source.
Bytes randomBytes(std::size_t count);
// Letters A-Z, a-z and digits, each equally likely.
std::string randomAlnum(int length);

} // namespace engine::crypto
