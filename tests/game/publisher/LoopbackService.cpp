/*
 * Plays the service side of the protocol over a local HTTPS server, so that a test can drive the
 * real client against it. Each POST under /api/ enters handle(), which checks the headers,
 * recovers the request key, decrypts the parameters, passes them to dispatch() and wraps the
 * result in an encrypted, signed reply. dispatch() holds the rules of the single paths and works
 * on in-memory maps. One queued fault can be taken per request and is applied at the stage its
 * kind belongs to: before dispatch, before signing, after signing or on the raw bytes. Server
 * threads and test accessors share the state under one mutex.
 */
#include "tests/game/publisher/LoopbackService.h"

#include "engine/crypto/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace hh::testsupport {

namespace crypto = engine::crypto;
using OJson = nlohmann::ordered_json;

namespace {

// One CA and one RSA key for the whole test run: making them is the slow part.
struct Keys {
    TestTls tls;
    // Initialised before the constructor body runs, which reads the public numbers from it. With
    // 2048 bits a ciphertext is 256 bytes and the plaintext is shorter still, so the 512-byte
    // buffer in rsaDecrypt() holds it.
    EVP_PKEY* rsa = EVP_RSA_gen(2048);
    std::string xml;
    Keys() {
        // Both must start as null: OpenSSL then allocates the numbers itself, and they are freed
        // at the end of this constructor.
        BIGNUM *n = nullptr, *e = nullptr;
        EVP_PKEY_get_bn_param(rsa, OSSL_PKEY_PARAM_RSA_N, &n);
        EVP_PKEY_get_bn_param(rsa, OSSL_PKEY_PARAM_RSA_E, &e);
        // Gives the big-endian bytes without leading zeros, the form the XML key uses. The usual
        // exponent 65537 becomes the bytes 01 00 01, which is AQAB in Base64.
        auto bytes = [](BIGNUM* b) {
            crypto::Bytes out(BN_num_bytes(b));
            BN_bn2bin(b, reinterpret_cast<unsigned char*>(out.data()));
            return out;
        };
        xml = "<RSAKeyValue><Modulus>" + crypto::base64Encode(std::span<const std::byte>(bytes(n))) + "</Modulus><Exponent>" +
              crypto::base64Encode(std::span<const std::byte>(bytes(e))) + "</Exponent></RSAKeyValue>";
        BN_free(n);
        BN_free(e);
    }
};

// Built on the first call and shared from then on. The service constructor calls it before the
// server starts, so no request has to wait for key generation.
Keys& keys() {
    static Keys k;
    return k;
}

// Empty when the text is no Base64 or OpenSSL refuses the decryption. A result is not yet proof of
// a good key; handle() still compares it with the key it derives itself.
std::optional<std::string> rsaDecrypt(const std::string& b64) {
    auto c = crypto::base64Decode(b64);
    if (!c) return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(keys().rsa, nullptr);
    std::optional<std::string> out;
    unsigned char buf[512];
    // Goes in as the capacity of buf and comes back as the length of the plaintext, which may hold
    // any bytes and is not null-terminated.
    size_t n = sizeof buf;
    if (EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_decrypt(ctx, buf, &n, reinterpret_cast<const unsigned char*>(c->data()), c->size()) == 1)
        out = std::string(reinterpret_cast<char*>(buf), n);
    EVP_PKEY_CTX_free(ctx);
    return out;
}

// Keeps empty pieces and returns at least one: "a____b" split at "__" gives "a", "" and "b", and
// an empty string gives one empty piece. The separator must not be empty, or the loop would not
// advance.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (;;) {
        auto b = s.find(sep, a);
        out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) return out;
        a = b + sep.size();
    }
}

// Reads a parameter as text whatever its JSON type: a string comes without quotes, the number 3 as
// "3", and a missing member as "", which the callers treat as not given.
std::string text(const OJson& p, const char* k) {
    if (!p.contains(k)) return "";
    return p[k].is_string() ? p[k].get<std::string>() : p[k].dump();
}

// Writes a/b as a\/b. The reply signature is taken over this form of the data, while the JSON dump
// sends the slash as it is.
std::string escapedSlashes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '/') out += "\\/";
        else out += c;
    }
    return out;
}

} // namespace

// The route is registered before start(), so the first request already finds its handler. The
// handler keeps this pointer, so the object must stay where it is while the server runs.
LoopbackService::LoopbackService() : https_(std::make_unique<LoopbackHttps>(keys().tls, 400)) {
    https_->server().Post(R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    https_->start();
}

LoopbackService::~LoopbackService() = default;

std::string LoopbackService::caFile() const { return keys().tls.caFile(); }

void LoopbackService::expectVersion(std::string version) {
    std::lock_guard lock(mutex_);
    version_ = std::move(version);
}

void LoopbackService::seedNewUsersWithFile(std::string data) {
    std::lock_guard lock(mutex_);
    seedFile_ = std::move(data);
}

void LoopbackService::pushFault(ServiceFault f) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(f));
}

// The caller must hold mutex_. The oldest matching fault is removed, so one push spoils one
// answer. With a fault for /b queued ahead of one with an empty path, a request for /a takes the
// second and leaves the first waiting.
std::optional<ServiceFault> LoopbackService::takeFault(const std::string& path) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it)
        if (it->path.empty() || it->path == path) {
            auto f = *it;
            faults_.erase(it);
            return f;
        }
    return std::nullopt;
}

std::vector<SeenRequest> LoopbackService::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::optional<SeenRequest> LoopbackService::last(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->path == path) return *it;
    return std::nullopt;
}

// Counts refused requests too, because handle() records them as well.
int LoopbackService::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& s : seen_) n += s.path == path;
    return n;
}

std::map<std::string, ServiceOrder> LoopbackService::orders() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

std::optional<std::string> LoopbackService::file(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(userId);
    if (it == files_.end()) return std::nullopt;
    // Both places that fill files_ store "data" as a string, which this get() relies on.
    return it->second["data"].get<std::string>();
}

void LoopbackService::rejectVerifications(bool reject) {
    std::lock_guard lock(mutex_);
    rejectVerify_ = reject;
}

void LoopbackService::handle(const httplib::Request& req, httplib::Response& res) {
    // A unique_lock because the Delay fault has to release it early. Otherwise it is held to the
    // end, so a test that sees a request in seen_ also sees what dispatch() did with it.
    std::unique_lock lock(mutex_);
    SeenRequest s;
    s.path = req.path;
    s.body = req.body;
    for (auto& [k, v] : req.headers) s.headers[k] = v;
    // Taken before the checks, so a request refused for its headers or its key uses up its fault
    // as well.
    auto fault = takeFault(req.path);
    auto plainJson = [&](const OJson& j) { res.set_content(j.dump(), "application/json"); };
    // Refusals travel as HTTP 200 with "status" 401 in plain, unsigned JSON. The request is
    // recorded with whatever fields have been filled so far.
    auto reject = [&](const char* why) {
        seen_.push_back(s);
        plainJson(OJson{{"status", 401}, {"message", why}});
    };
    if (req.get_header_value("X-TAVI-APP-ID") != kAppId) return reject("bad app id");
    if (req.get_header_value("X-TAVI-VERSION") != version_) return reject("bad version");

    // Handled ahead of the signature checks, since this is the call that hands out the RSA key. It
    // must carry no auth header and exactly "{}" as its body. Fault kinds not tested in this block
    // are used up without effect here.
    if (req.path == "/api/v2.index/config") {
        seen_.push_back(s);
        if (req.has_header("X-TAVI-AUTH") || req.body != "{}") return plainJson(OJson{{"status", 400}, {"message", "config takes no auth"}});
        OJson data{{"key", crypto::base64Encode(std::string_view(serverKey_))}, {"xml_key", crypto::base64Encode(std::string_view(keys().xml))}};
        if (fault && fault->kind == ServiceFault::BadBase64) data["xml_key"] = "%%not-base64%%";
        // For this call the text takes the place of the key XML, still in valid Base64, so a
        // client gets as far as reading the XML.
        if (fault && fault->kind == ServiceFault::PlainText) data["xml_key"] = crypto::base64Encode(std::string_view(fault->text));
        if (fault && fault->kind == ServiceFault::AppStatus)
            return plainJson(OJson{{"status", fault->value}, {"message", fault->text}});
        if (fault && fault->kind == ServiceFault::HttpStatus) {
            res.status = static_cast<int>(fault->value);
            return;
        }
        if (fault && fault->kind == ServiceFault::NotJson) return res.set_content(fault->text, "application/json");
        return plainJson(OJson{{"status", 200}, {"message", "ok"}, {"data", data}});
    }

    // Signed requests: the key travels RSA-encrypted, and must be the one both sides derive.
    auto auth = split(req.get_header_value("X-TAVI-AUTH"), "__");
    if (auth.size() != 4) return reject("bad auth");
    auto key = rsaDecrypt(auth[0]);
    auto iv = crypto::base64Decode(auth[1]);
    if (!key || !iv) return reject("bad auth");
    s.key = *key;
    s.iv = crypto::toString(*iv);
    s.nonce = auth[2];
    s.timestamp = std::stoll(auth[3]);
    // The key is the MD5 over these parts in this order, as 32 hex characters, which is just the
    // key length of AES-256. The timestamp goes in as the text received, not as the parsed number,
    // so its spelling counts.
    std::string expected = crypto::md5Hex(std::string(kAppId) + s.iv + s.nonce + auth[3] + version_ + kSecret);
    if (expected != s.key || s.iv.size() != 16 || s.nonce.size() != 16) return reject("bad key");
    // Parsing without exceptions turns bad JSON into a discarded value, which is_object() then
    // rejects. The params further down rely on the same.
    auto body = OJson::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("encrypted_data") || body.size() != 1) return reject("bad body");
    auto cipher = crypto::base64Decode(body["encrypted_data"].get<std::string>());
    auto plain = cipher ? crypto::aes256CbcDecrypt(*cipher, s.key, s.iv) : std::nullopt;
    if (!plain) return reject("bad cipher");
    s.plainParams = crypto::toString(*plain);
    s.params = OJson::parse(s.plainParams, nullptr, false);
    if (!s.params.is_object()) return reject("bad params");
    seen_.push_back(s);

    std::int64_t ts = s.timestamp;
    // Refuse skips dispatch(), so no user, file or order changes.
    Reply r = fault && fault->kind == ServiceFault::Refuse ? Reply{static_cast<int>(fault->value), fault->text, std::nullopt}
                                                           : dispatch(req.path, s.params, ts);
    // Unlike Refuse, this replaces the answer after dispatch() has run: a createOrder spoiled this
    // way still leaves an order behind.
    if (fault && fault->kind == ServiceFault::AppStatus) r = Reply{static_cast<int>(fault->value), fault->text, std::nullopt};
    // Moved only after dispatch(), so stored times and cur_time keep the request's timestamp. The
    // signature below covers the moved value and stays valid.
    if (fault && fault->kind == ServiceFault::Skew) ts += fault->value;
    if (fault && fault->kind == ServiceFault::Timestamp) ts = fault->value;
    if (fault && fault->kind == ServiceFault::BadPlainJson) r.plain = "this is not json";
    if (fault && fault->kind == ServiceFault::PlainText) r.plain = fault->text;
    if (fault && fault->kind == ServiceFault::Reply) r = Reply{200, "ok", fault->text};   // a whole answer, also where the path would refuse

    OJson reply = OJson::object();
    reply["status"] = r.status;
    reply["message"] = r.message;
    std::string signedText;
    // A reply without plain text, or with a status other than 200, goes out with just "status" and
    // "message", neither encrypted nor signed.
    if (r.plain && r.status == 200) {
        std::string enc = crypto::base64Encode(std::span<const std::byte>(crypto::aes256CbcEncrypt(crypto::toBytes(*r.plain), s.key, s.iv)));
        // Both faults replace enc before signing, so the signature check passes and the client
        // fails at the later step. Fifteen bytes cannot be decrypted, because CBC data comes in
        // whole blocks of 16.
        if (fault && fault->kind == ServiceFault::BadBase64) enc = "@@not*base64@@";
        if (fault && fault->kind == ServiceFault::BadCipher) enc = crypto::base64Encode(std::string_view("fifteen bytes!!"));
        reply["data"] = OJson{{"encrypted_data", enc}};
        // Must match character for character what the client rebuilds for its check: no blanks,
        // and slashes escaped, so Base64 text ab/c is signed as ab\/c.
        signedText = "{\"encrypted_data\":\"" + escapedSlashes(enc) + "\"}";
        reply["sign"] = crypto::md5Hex(std::string(kAppId) + s.iv + signedText + std::to_string(ts) + version_ + kSecret);
        reply["timestamp"] = ts;
    }
    // These changes come after signing, so they touch the envelope alone. With LeadingZeroTs a ts
    // of 1700 is sent as "001700" while the signature still covers "1700".
    if (fault) switch (fault->kind) {
        case ServiceFault::StatusAsText: reply["status"] = std::to_string(r.status); break;
        case ServiceFault::BadSign: reply["sign"] = crypto::md5Hex("not the signature"); break;
        case ServiceFault::LeadingZeroTs: reply["timestamp"] = "00" + std::to_string(ts); break;
        case ServiceFault::NoStatus: reply.erase("status"); break;
        default: break;
        }
    std::string out = reply.dump();
    // The last stage works on the finished text and the transport. dispatch() has already run, so
    // the service's state has changed even when the client gets no usable answer.
    if (fault) switch (fault->kind) {
        case ServiceFault::HttpStatus:
            res.status = static_cast<int>(fault->value);
            if (res.status >= 400) res.set_content("error page", "text/html");
            return;
        case ServiceFault::NotJson: out = fault->text.empty() ? "<html><body>Bad gateway</body></html>" : fault->text; break;
        case ServiceFault::EmptyBody: out.clear(); break;
        case ServiceFault::LeadingBlanks: out = " \n\t " + out; break;
        case ServiceFault::Delay: {
            // Releases the mutex before sleeping, or every accessor and other request would block
            // for the whole delay. Nothing after this point touches shared state.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::seconds(fault->value));
            break;
        }
        case ServiceFault::Drop: {
            auto size = out.size();
            // Announces twice the bytes it has: a reply of 120 bytes is declared as 240, sent
            // once, and the next call returns false, which ends the connection. The text is
            // captured by value because the provider runs after handle() has returned.
            res.set_content_provider(size * 2, "application/json", [out](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;   // half an answer, then the connection goes
                sink.write(out.data(), out.size());
                return true;
            });
            return;
        }
        default: break;
        }
    res.set_content(out, "application/json");
}

// Runs with mutex_ held by handle(). The lambdas fill the one r and return a copy; an r returned
// untouched means status 200 without data.
LoopbackService::Reply LoopbackService::dispatch(const std::string& path, const OJson& p, std::int64_t ts) {
    Reply r;
    auto userId = text(p, "user_id");
    // users_ is keyed by uid, so finding a user id means looking through the values.
    auto known = [&] {
        for (auto& [uid, id] : users_)
            if (id == userId) return true;
        return false;
    };
    auto ok = [&](const OJson& data) {
        r.plain = data.dump();
        return r;
    };
    auto status = [&](int st, std::string msg) {
        r.status = st;
        r.message = std::move(msg);
        return r;
    };
    if (path == "/api/v2.index/token") {
        auto uid = text(p, "uid");
        // Checked before users_[uid] below, which would otherwise add an entry for an empty uid.
        if (uid.empty()) return status(4000, "uid missing");
        // Inserts an empty id for a new uid, which marks it as new. The first uid becomes user-1,
        // and a later login with the same uid gets the same id and no fresh seed file.
        auto& id = users_[uid];
        if (id.empty()) {
            id = "user-" + std::to_string(nextUser_++);
            if (seedFile_) files_[id] = OJson{{"data", *seedFile_}, {"ver", "1767225000"}, {"last_time", ts}};
        }
        return ok(OJson{{"userid", id}, {"token", "tok-" + id}, {"cur_time", std::to_string(ts)}});
    }
    // rfind with position 0 is a starts-with test. The index paths and those starting with
    // Third/bind work without a known user; the remaining paths need one.
    if (path.rfind("/api/v2.index/", 0) != 0 && path.rfind("/api/v2.Third/bind", 0) != 0 && !known())
        return status(4010, "unknown user");
    if (path == "/api/v2.Game/updateRecord") {
        records_[userId] = OJson{{"login_md5", text(p, "login_md5")}, {"is_pay", p["is_pay"]}};
        return ok(OJson::object());
    }
    if (path == "/api/v2.Game/getRecord") {
        auto it = records_.find(userId);
        // No record is still a signed success whose plaintext is the JSON word null, not an error
        // status.
        r.plain = it == records_.end() ? "null" : it->second.dump();
        return r;
    }
    // An unbound id is also a success, with is_bind 0 and an empty list. The type is read from
    // "type" here, but from "third_type" when binding.
    if (path == "/api/v2.Third/bind_query") {
        auto it = bindings_.find(text(p, "third_id"));
        if (it == bindings_.end())
            return ok(OJson{{"is_bind", 0}, {"uid", text(p, "uid")}, {"user_id", ""}, {"third_id", text(p, "third_id")},
                            {"third_type", text(p, "type")}, {"bind_list", OJson::array()}});
        auto b = it->second;
        return ok(OJson{{"is_bind", 1}, {"uid", b["uid"]}, {"user_id", b["user_id"]}, {"third_id", it->first},
                        {"third_type", b["third_type"]}, {"bind_list", OJson::array({OJson{{"third_id", it->first}, {"third_type", b["third_type"]}}})}});
    }
    if (path == "/api/v2.Third/bind_on" || path == "/api/v2.Third/bind_change") {
        auto third = text(p, "third_id");
        if (third.empty()) return status(4000, "third_id missing");
        bool change = path == "/api/v2.Third/bind_change";
        if (!change && bindings_.count(third)) return status(4090, "already bound");
        if (change && !bindings_.count(third)) return status(4040, "not bound");
        auto uid = text(p, "uid");
        // Looks before indexing: a bare users_[uid] would add a user with an empty id, and known()
        // would then accept requests without a user_id.
        bindings_[third] = OJson{{"uid", uid}, {"user_id", users_.count(uid) ? users_[uid] : ""}, {"third_type", text(p, "third_type")}};
        return r;
    }
    if (path == "/api/v2.Third/saveFile") {
        files_[userId] = OJson{{"data", text(p, "data")}, {"ver", text(p, "ver")}, {"last_time", ts}};
        return ok(OJson{{"last_time", ts}});
    }
    if (path == "/api/v2.Third/getFile") {
        auto it = files_.find(userId);
        if (it == files_.end()) return status(4041, "no file");
        return ok(it->second);
    }
    // Drops the cloud file alone; the user, bindings, record and orders remain, and a later
    // getFile answers 4041.
    if (path == "/api/v2.Third/logout") {
        files_.erase(userId);
        return r;
    }
    if (path == "/api/v2.payment/createOrder") {
        ServiceOrder o;
        o.orderId = "order-" + std::to_string(nextOrder_++);
        o.productId = text(p, "product_id");
        o.amount = text(p, "amount");
        o.userId = userId;
        o.state = "created";
        o.create = p;
        orders_[o.orderId] = o;
        return ok(OJson{{"order_id", o.orderId}});
    }
    if (path == "/api/v2.payment/verifyOrder" || path == "/api/v2.payment/verifyOrderIOS") {
        auto it = orders_.find(text(p, "order_id"));
        bool android = path == "/api/v2.payment/verifyOrder";
        // Each platform has its own pair of receipt fields. They only have to be non-empty; their
        // content is not examined.
        bool receipt = android ? !text(p, "data_json").empty() && !text(p, "sign").empty()
                               : !text(p, "payload").empty() && !text(p, "transaction_id").empty();
        if (rejectVerify_ || it == orders_.end() || it->second.userId != userId || !receipt) return status(4030, "receipt rejected");
        // Moves forward from created only. Verifying again succeeds, but a consumed order does not
        // become paid a second time.
        if (it->second.state == "created") it->second.state = "paid";
        return ok(OJson{{"order_id", it->first}, {"product_id", it->second.productId}, {"pay_amount", it->second.amount}, {"is_test", 1}});
    }
    if (path == "/api/v2.payment/cost") {
        auto it = orders_.find(text(p, "order_id"));
        // An order can be consumed only from paid, so an unverified order and a second consume
        // both get 4031.
        if (it == orders_.end() || it->second.state != "paid") return status(4031, "order not payable");
        it->second.state = "consumed";
        return r;
    }
    if (path == "/api/v2.payment/queryOrder") {
        OJson list = OJson::array();
        // Lists what is paid but not yet consumed, in the text order of the ids, so order-10 comes
        // before order-2.
        for (auto& [id, o] : orders_)
            if (o.userId == userId && o.state == "paid") list.push_back(OJson{{"order_id", id}, {"product_id", o.productId}});
        return ok(list);
    }
    if (path == "/api/v2.payment/failOrder" || path == "/api/v2.user/ads" || path == "/api/v2.user/purchase") return r;
    return status(4040, "no such path");
}

} // namespace hh::testsupport
