/*
 * Checks the crypto helpers from outside: digests and AES against fixed vectors, Base64 by round
 * trips and malformed input, and random strings by sampling. For RSA, a fresh key's public half
 * goes through the XML parser, and OpenSSL decrypts the result with the private half. The two hex
 * helpers turn vector text into raw bytes and results back into text. The tests share no state and
 * can run in any order.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <set>

using namespace engine::crypto;

namespace {
// Takes two digits per byte, so "603d" becomes 0x60 0x3d. An odd last digit is dropped, and a pair
// such as "zz" makes std::stoi throw.
std::string unhex(std::string_view h) {
    std::string out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) out += static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16));
    return out;
}
std::string hexOf(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto x : b) {
        auto v = std::to_integer<unsigned>(x);
        s += d[v >> 4];
        s += d[v & 15];
    }
    return s;
}
} // namespace

TEST(Crypto, DigestsMatchStandardVectors) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64RoundTripsWithEveryPadding) {
    struct Case { const char* plain; const char* b64; };
    // One to four bytes of text cover two, one and no padding signs. The last case has bytes above
    // 127 and needs '/' in its output.
    for (auto c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                   Case{"\xff\xfe\xfd", "//79"}}) {
        EXPECT_EQ(base64Encode(std::string_view(c.plain)), c.b64);
        auto d = base64Decode(c.b64);
        ASSERT_TRUE(d) << c.b64;
        EXPECT_EQ(toString(*d), c.plain);
    }
    // Among these, "Zh==" has the right shape but nonzero bits after its one byte: 'h' is 33,
    // binary 100001, and only its top two bits belong to the data.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm-v", "Zh==", "Zm9=Zm9v"})
        EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Crypto, AesCbcMatchesNistVectorAndPadsToWholeBlocks) {
    auto key = unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto iv = unhex("000102030405060708090a0b0c0d0e0f");
    auto plain = toBytes(unhex("6bc1bee22e409f96e93d7e117393172a"));
    auto c = aes256CbcEncrypt(plain, key, iv);
    ASSERT_EQ(c.size(), 32u);   // a whole block of padding follows a full block
    // 32 hex digits are the first 16 bytes, the block the vector gives. The padding block behind
    // it is left out.
    EXPECT_EQ(hexOf(c).substr(0, 32), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    auto back = aes256CbcDecrypt(c, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);

    EXPECT_EQ(aes256CbcEncrypt(toBytes("x"), key, iv).size(), 16u);
    EXPECT_TRUE(aes256CbcEncrypt(plain, "short", iv).empty());
    EXPECT_FALSE(aes256CbcDecrypt(std::span(c).first(31), key, iv));
    auto tampered = c;
    // The last block holds only padding, and changing one ciphertext byte scrambles that whole
    // block when it is decrypted.
    tampered.back() ^= std::byte{1};
    EXPECT_FALSE(aes256CbcDecrypt(tampered, key, iv));   // bad padding
    EXPECT_FALSE(aes256CbcDecrypt(c, key, unhex("00")));
}

TEST(Crypto, RsaEncryptionFromXmlKeyDecryptsWithPrivateKey) {
    EVP_PKEY* priv = EVP_RSA_gen(2048);
    ASSERT_TRUE(priv);
    BIGNUM *n = nullptr, *e = nullptr;
    ASSERT_EQ(EVP_PKEY_get_bn_param(priv, OSSL_PKEY_PARAM_RSA_N, &n), 1);
    ASSERT_EQ(EVP_PKEY_get_bn_param(priv, OSSL_PKEY_PARAM_RSA_E, &e), 1);
    auto bytesOf = [](BIGNUM* b) {
        // BN_num_bytes counts no leading zeros, so a 2048-bit modulus gives 256 bytes.
        Bytes out(BN_num_bytes(b));
        BN_bn2bin(b, reinterpret_cast<unsigned char*>(out.data()));
        return out;
    };
    std::string xml = "<RSAKeyValue><Modulus>" + base64Encode(bytesOf(n)) + "</Modulus><Exponent>" +
                      base64Encode(bytesOf(e)) + "</Exponent></RSAKeyValue>";
    // The getter allocated both numbers for the caller; their bytes are already copied into the
    // XML.
    BN_free(n);
    BN_free(e);
    auto key = rsaKeyFromXml(xml);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->sizeBytes(), 256);

    auto c1 = rsaEncryptPkcs1(toBytes("0123456789abcdef0123456789abcdef"), *key);
    auto c2 = rsaEncryptPkcs1(toBytes("0123456789abcdef0123456789abcdef"), *key);
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(*c1, *c2);   // PKCS#1 v1.5 padding is random

    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(priv, nullptr);
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx), 1);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    unsigned char out[256];
    // Goes in as the buffer's capacity and comes back as the length of the plaintext, here 32.
    size_t outLen = sizeof out;
    ASSERT_EQ(EVP_PKEY_decrypt(ctx, out, &outLen, reinterpret_cast<const unsigned char*>(c1->data()), c1->size()), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), outLen), "0123456789abcdef0123456789abcdef");
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(priv);

    // PKCS#1 v1.5 padding takes at least 11 bytes, so a 256-byte key has room for 245.
    EXPECT_FALSE(rsaEncryptPkcs1(Bytes(300), *key));   // too long for the key
    for (const char* bad : {"", "<RSAKeyValue></RSAKeyValue>", "<RSAKeyValue><Modulus>!!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
                            "<Modulus>AQAB</Modulus><Exponent>AQAB</Exponent>"})
        EXPECT_FALSE(rsaKeyFromXml(bad)) << bad;
}

TEST(Crypto, RandomAlnumUsesTheWholeAlphabetOnly) {
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        auto s = randomAlnum(16);
        ASSERT_EQ(s.size(), 16u);
        for (char c : s) {
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
            seen.insert(c);
        }
    }
    // 26 + 26 + 10 characters. With 3200 draws, the chance that one is missing is negligible.
    EXPECT_EQ(seen.size(), 62u);
    EXPECT_NE(randomAlnum(16), randomAlnum(16));
    EXPECT_EQ(randomAlnum(0), "");
}
