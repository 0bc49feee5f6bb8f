/*
 * Wraps OpenSSL's EVP calls for digests, AES and RSA, and does Base64 and random text by hand. An
 * XML key passes through element() and base64Decode() to rsaKeyFromComponents(), which builds the
 * OpenSSL key that rsaEncryptPkcs1() later uses. Both AES directions share aes(), with their own
 * checks around it. Failures come back as empty values, except that randomBytes() throws, and so
 * does randomAlnum() through it.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace engine::crypto {

// Owns the OpenSSL key. Copies of RsaPublicKey share one Impl, and the last to go frees the key;
// copying an Impl itself would free it twice.
struct RsaPublicKey::Impl {
    EVP_PKEY* key = nullptr;
    ~Impl() { EVP_PKEY_free(key); }
};

namespace {

const unsigned char* u8(std::span<const std::byte> s) { return reinterpret_cast<const unsigned char*>(s.data()); }
const unsigned char* u8(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Two digits per byte, high half first: 0x3F gives "3f".
std::string hex(const unsigned char* p, unsigned n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string digestHex(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    // A failed digest gives an empty string, which no successful one does.
    if (EVP_Digest(data.data(), data.size(), out, &n, md, nullptr) != 1) return {};
    return hex(out, n);
}

// Frees the context on every return path of aes().
struct CipherCtx {
    EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(p); }
};

std::optional<Bytes> aes(bool encrypt, std::span<const std::byte> in, std::string_view key, std::string_view iv) {
    // Must come before the init call: OpenSSL takes key and IV as bare pointers and reads 32 and
    // 16 bytes from them whatever their real length.
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    CipherCtx ctx;
    if (!ctx.p || EVP_CipherInit_ex(ctx.p, EVP_aes_256_cbc(), nullptr, u8(key), u8(iv), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Leaves room for one block of padding: 5 bytes encrypt to 16, and 16 bytes encrypt to 32. The
    // resize below cuts the rest.
    Bytes out(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.p, reinterpret_cast<unsigned char*>(out.data()), &n1, u8(in), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // Writes the last block after the n1 bytes already produced. When decrypting, this is the step
    // that checks and strips the padding, so bad padding fails here.
    if (EVP_CipherFinal_ex(ctx.p, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

// Text between <tag> and </tag>, trimmed of white space.
std::optional<std::string_view> element(std::string_view xml, std::string_view tag) {
    // Tags are matched literally, so a tag with attributes is not found. The result is a view into
    // xml and lives only as long as that text.
    std::string open = "<", close = "</";
    open.append(tag).append(">");
    close.append(tag).append(">");
    auto a = xml.find(open);
    if (a == std::string_view::npos) return std::nullopt;
    a += open.size();
    auto b = xml.find(close, a);
    if (b == std::string_view::npos) return std::nullopt;
    auto v = xml.substr(a, b - a);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return v;
}

// The 6-bit value of a Base64 character, or -1 for any other. "=" also gives -1; base64Decode()
// handles valid padding before calling this.
int b64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

Bytes toBytes(std::string_view text) {
    Bytes b(text.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(b.data(), text.data(), text.size());
    return b;
}

std::string toString(std::span<const std::byte> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string md5Hex(std::string_view data) { return digestHex(EVP_md5(), data); }
std::string sha256Hex(std::string_view data) { return digestHex(EVP_sha256(), data); }

Bytes aes256CbcEncrypt(std::span<const std::byte> plain, std::string_view key32, std::string_view iv16) {
    auto r = aes(true, plain, key32, iv16);
    // Padding turns even an empty plaintext into one 16-byte block, so an empty result means
    // failure.
    return r ? std::move(*r) : Bytes{};
}

std::optional<Bytes> aes256CbcDecrypt(std::span<const std::byte> cipher, std::string_view key32, std::string_view iv16) {
    // Padding adds at least one byte, so a real ciphertext is never empty and is always whole
    // blocks.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return aes(false, cipher, key32, iv16);
}

// The modulus length in bytes, which is also the length of each ciphertext: 256 for a 2048-bit
// key.
int RsaPublicKey::sizeBytes() const { return EVP_PKEY_get_size(impl_->key); }

std::optional<RsaPublicKey> rsaKeyFromComponents(std::span<const std::byte> modulus, std::span<const std::byte> exponent) {
    if (modulus.empty() || exponent.empty()) return std::nullopt;
    BIGNUM* n = BN_bin2bn(u8(modulus), static_cast<int>(modulus.size()), nullptr);
    BIGNUM* e = BN_bin2bn(u8(exponent), static_cast<int>(exponent.size()), nullptr);
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    EVP_PKEY* key = nullptr;
    // Each step runs only if those before it succeeded, so pointers not reached stay null and the
    // frees below accept them. The size is counted from the highest set bit: a 64-byte modulus
    // beginning with 0x7F has 511 bits and is refused.
    bool ok = n && e && bld && BN_num_bits(n) >= 512 && !BN_is_zero(e) &&
              OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
              OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e) == 1 &&
              (params = OSSL_PARAM_BLD_to_param(bld)) != nullptr &&
              (ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) != nullptr &&
              EVP_PKEY_fromdata_init(ctx) == 1 && EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) == 1;
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    // The builder holds only pointers to n and e until it makes the parameters, so the numbers
    // must not be freed before that.
    BN_free(n);
    BN_free(e);
    if (!ok) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    auto impl = std::make_shared<RsaPublicKey::Impl>();
    // From here the Impl owns the key, so it must not be freed by hand.
    impl->key = key;
    return RsaPublicKey(std::move(impl));
}

std::optional<RsaPublicKey> rsaKeyFromXml(std::string_view xml) {
    // Only tests that the outer element is there; the two parts are then looked up in the whole
    // text, in either order.
    if (!element(xml, "RSAKeyValue")) return std::nullopt;
    auto m = element(xml, "Modulus");
    auto e = element(xml, "Exponent");
    if (!m || !e) return std::nullopt;
    // element() has trimmed the ends, but a line break inside the value still makes the decoding
    // fail.
    auto mb = base64Decode(*m);
    auto eb = base64Decode(*e);
    if (!mb || !eb) return std::nullopt;
    return rsaKeyFromComponents(*mb, *eb);
}

std::optional<Bytes> rsaEncryptPkcs1(std::span<const std::byte> plain, const RsaPublicKey& key) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key.impl().key, nullptr);
    if (!ctx) return std::nullopt;
    std::size_t outLen = 0;
    std::optional<Bytes> result;
    // The call with a null output only asks for the buffer size; the second one encrypts and sets
    // the real length. The padding takes at least 11 bytes, so a 2048-bit key accepts up to 245
    // bytes of input.
    if (EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_encrypt(ctx, nullptr, &outLen, u8(plain), plain.size()) == 1) {
        Bytes out(outLen);
        if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen, u8(plain), plain.size()) == 1) {
            out.resize(outLen);
            result = std::move(out);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return result;
}

std::string base64Encode(std::span<const std::byte> data) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    const unsigned char* p = u8(data);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Packs three bytes into 24 bits and cuts them into four 6-bit indices: "Man" gives
        // "TWFu".
        unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += a[v >> 18];
        out += a[(v >> 12) & 63];
        out += a[(v >> 6) & 63];
        out += a[v & 63];
    }
    // One or two bytes are left over, with the missing ones taken as zero: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (std::size_t rest = data.size() - i) {
        unsigned v = p[i] << 16;
        if (rest == 2) v |= p[i + 1] << 8;
        out += a[v >> 18];
        out += a[(v >> 12) & 63];
        out += rest == 2 ? a[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    // Also keeps text[i + k] below in range. Empty text passes and decodes to empty bytes, not to
    // nothing.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only in the last two places of the last group; elsewhere "="
            // falls through and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;   // data after padding
            v[k] = b64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        // "TQ==" gives 0x4D0000, whose low 16 bits are zero, so it decodes to "M". "TR==" gives
        // 0x4D1000 and is refused.
        unsigned w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        // Bits that padding leaves over must be zero, so every text has one decoding.
        if ((pad == 1 && (w & 0xFF)) || (pad == 2 && (w & 0xFFFF))) return std::nullopt;
        out.push_back(std::byte(w >> 16));
        if (pad < 2) out.push_back(std::byte((w >> 8) & 0xFF));
        if (pad < 1) out.push_back(std::byte(w & 0xFF));
    }
    return out;
}

Bytes randomBytes(std::size_t count) {
    Bytes out(count);
    // Throws on failure, since the buffer would otherwise go back as if it were random. A count of
    // zero skips the call.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("crypto: the secure random source failed");
    return out;
}

std::string randomAlnum(int length) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    while (static_cast<int>(out.size()) < length) {
        // Draws two bytes per character because 8 of the 256 values are dropped below. If a batch
        // still falls short, the outer loop draws another.
        for (std::byte b : randomBytes(static_cast<std::size_t>(length) * 2)) {
            auto v = std::to_integer<unsigned>(b);
            if (v >= 248) continue;   // 248 = 4 * 62: keeps every character equally likely
            out += chars[v % 62];
            if (static_cast<int>(out.size()) == length) break;
        }
    }
    return out;
}

} // namespace engine::crypto
