/*
 * Makes a throwaway CA and a server certificate with OpenSSL and writes them as PEM files for the
 * server and the client to load. The CA has to come first, because its name, key and key
 * identifier go into the server certificate. Failed steps that pass through check() throw.
 */
#include "tests/engine/net/support/TestTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace hh::testsupport {
namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test tls: ") + what);
}

void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context carries both certificates because values such as "hash" and "keyid" are computed
    // from them.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// With a null issuer the certificate names itself as issuer and is signed with its own key. The
// caller owns the result.
X509* makeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one hour ago until one day ahead, in seconds.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    // Must precede the extensions, as the subject key identifier is a hash of this key.
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* iss = issuer ? issuer : cert;
    if (ca) {
        addExt(cert, iss, NID_basic_constraints, "critical,CA:TRUE");
        addExt(cert, iss, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExt(cert, iss, NID_subject_key_identifier, "hash");
    } else {
        addExt(cert, iss, NID_basic_constraints, "critical,CA:FALSE");
        addExt(cert, iss, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExt(cert, iss, NID_ext_key_usage, "serverAuth");
        // Clients connect by address, so the address must be listed as an IP entry; a DNS entry
        // would not match it.
        addExt(cert, iss, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // Copied from the issuer's subject key identifier, which is why the CA branch adds one.
        addExt(cert, iss, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers all the fields set above.
    check(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

// Writes whichever of the two is not null; the key goes out unencrypted.
void writePem(const std::filesystem::path& p, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(p.c_str(), "w");
    check(f != nullptr, "open");
    if (cert) PEM_write_X509(f, cert);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

} // namespace

TestTls::TestTls() {
    auto pattern = (std::filesystem::temp_directory_path() / "hh-tls-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    check(mkdtemp(pattern.data()) != nullptr, "temp folder");
    dir_ = pattern;
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(caKey && key, "keys");
    X509* ca = makeCert(caKey, "Hearthold Test CA", nullptr, nullptr, 1, true);
    X509* leaf = makeCert(key, "127.0.0.1", ca, caKey, 2, false);
    writePem(dir_ / "ca.pem", ca, nullptr);
    writePem(dir_ / "server.pem", leaf, nullptr);
    writePem(dir_ / "server.key", nullptr, key);
    X509_free(leaf);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
}

TestTls::~TestTls() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

} // namespace hh::testsupport
