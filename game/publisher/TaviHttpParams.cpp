#include "game/publisher/TaviHttpParams.h"

#include "game/publisher/EncryptUtil.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"

#include <array>

namespace TaviGameSDK_Core {

namespace {

// Members whose values are receipts, save payloads or fingerprints: never written to a log.
bool secretMember(std::string_view k) {
    static constexpr std::array<std::string_view, 6> names = {"data", "data_json", "sign", "payload", "transaction_id", "login_md5"};
    for (auto n : names)
        if (n == k) return true;
    return false;
}

std::string withoutSecrets(const Json& table) {
    Json copy = table;
    if (copy.is_object())
        for (auto it = copy.begin(); it != copy.end(); ++it)
            if (secretMember(it.key())) it.value() = "***";
    return engine::net::writeCompact(copy);
}

// Reply bytes as UTF-8: a byte-order mark selects its encoding and is dropped.
std::string fromBomText(std::string s) {
    auto u = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) return s.substr(3);
    if (s.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        bool le = u(0) == 0xFF;
        std::string out;
        auto unit = [&](std::size_t i) -> unsigned { return le ? u(i) | (u(i + 1) << 8) : (u(i) << 8) | u(i + 1); };
        for (std::size_t i = 2; i + 1 < s.size(); i += 2) {
            unsigned cp = unit(i);
            if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < s.size()) {
                unsigned lo = unit(i + 2);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
            if (cp < 0x80) out += static_cast<char>(cp);
            else if (cp < 0x800) out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 0x3F));
            else if (cp < 0x10000)
                out += static_cast<char>(0xE0 | (cp >> 12)), out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    out += static_cast<char>(0x80 | (cp & 0x3F));
            else
                out += static_cast<char>(0xF0 | (cp >> 18)), out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }
    return s;
}

} // namespace

std::int64_t nowUnixSeconds() {
    auto ns = engine::Engine::current().clock().utcNs();
    return ns >= 0 ? ns / 1'000'000'000 : -((-ns + 999'999'999) / 1'000'000'000);
}

std::string TaviHttpParams::CreatRandomString(int length) { return engine::crypto::randomAlnum(length); }

std::string TaviHttpParams::GetAesKey(std::string_view iv, std::string_view noncestr, std::int64_t timestamp) {
    std::string s = TaviCore::getAppid();
    s += iv;
    s += noncestr;
    s += std::to_string(timestamp);
    s += TaviAppInfo::current().version;
    s += taviLogState().secretKey;
    return MD5Util::GetMd5Hash(s);
}

std::optional<std::string> TaviHttpParams::GetAuthParam(std::string_view aesKey, std::string_view iv, std::string_view noncestr,
                                                        std::int64_t timestamp) {
    auto rsa = EncryptUtil::RSAEncrypt(aesKey, TaviCore::getConfigXmlKey());
    if (!rsa) return std::nullopt;
    return *rsa + "__" + engine::crypto::base64Encode(iv) + "__" + std::string(noncestr) + "__" + std::to_string(timestamp);
}

std::optional<engine::net::HttpHeaders> TaviHttpParams::getHeaders(std::string_view method, std::string_view aesKey, std::string_view iv,
                                                                   std::string_view noncestr, std::int64_t timestamp) {
    taviLogState().method = std::string(method);
    auto auth = GetAuthParam(aesKey, iv, noncestr, timestamp);
    if (!auth) return std::nullopt;
    engine::net::HttpHeaders h;
    h.emplace_back("X-TAVI-APP-ID", TaviCore::getAppid());
    h.emplace_back("X-TAVI-VERSION", TaviAppInfo::current().version);
    h.emplace_back("Content-Type", "application/json");
    h.emplace_back("X-TAVI-AUTH", std::move(*auth));
    if (taviLogState().logger) {
        Json shown = Json::object();
        for (auto& [k, v] : h) shown[k] = k == "X-TAVI-AUTH" ? "***" : v;
        log("header", engine::net::writeCompact(shown));
    }
    return h;
}

Json TaviHttpParams::getBody(const Json& param, std::string_view aesKey, std::string_view iv) {
    if (taviLogState().logger) log("body", withoutSecrets(param));
    Json body = Json::object();
    body["encrypted_data"] = EncryptUtil::AESCBCEncrypt(engine::net::writeCompact(param), aesKey, iv);
    return body;
}

std::string TaviHttpParams::signedDataText(const Json& data) {
    std::string text = engine::net::writeCompact(data);
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '/') out += "\\/";
        else out += c;
    }
    return out;
}

std::string TaviHttpParams::sign(std::string_view iv, std::string_view dataText, std::int64_t timestamp) {
    std::string s = TaviCore::getAppid();
    s += iv;
    s += dataText;
    s += std::to_string(timestamp);
    s += TaviAppInfo::current().version;
    s += taviLogState().secretKey;
    return MD5Util::GetMd5Hash(s);
}

bool TaviHttpParams::checkSign(const Json& reply, std::string_view iv) {
    if (!reply.is_object() || !reply.contains("data")) return false;
    auto ts = engine::net::memberInt64(reply, "timestamp");
    auto given = engine::net::memberText(reply, "sign");
    if (!ts || !given) return false;
    if (!timestampFresh(nowUnixSeconds(), *ts)) return false;
    return *given == sign(iv, signedDataText(reply["data"]), *ts);
}

std::optional<std::string> TaviHttpParams::decryptData(const Json& reply, std::string_view aesKey, std::string_view iv) {
    if (!reply.is_object() || !reply.contains("data")) return std::nullopt;
    auto enc = engine::net::memberText(reply["data"], "encrypted_data");
    if (!enc) return std::nullopt;
    auto plain = EncryptUtil::AESCBCDecrypt(*enc, aesKey, iv);
    if (!plain) return std::nullopt;
    std::string text = fromBomText(std::move(*plain));
    if (taviLogState().logger) {
        std::string size = std::to_string(text.size());
        log("decryptData", size.append(" bytes"));
    }
    return text;
}

void TaviHttpParams::log([[maybe_unused]] std::string_view tag, [[maybe_unused]] std::string_view content) {
#ifdef HH_DEBUG_BUILD
    if (!taviLogState().logger) return;
    std::string s = "Begin TaviGameSDK------------>>>>>>>>>>";
    s += taviLogState().method;
    s += ' ';
    s += tag;
    s += '\n';
    s += clipForLog(content);
    s += "\n<<<<<<<<<<--------------------End";
    engine::logInfo(s);
#endif
}

void TaviHttpParams::setLogger(bool on) { taviLogState().logger = on && kTaviDebugBuild; }
void TaviHttpParams::setSecretKey(std::string key) { taviLogState().secretKey = std::move(key); }

} // namespace TaviGameSDK_Core
