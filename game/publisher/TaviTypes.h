#pragma once
// The records that the publisher client's operations take and give. Every operation reports exactly one of
// its success or fail callbacks (when the caller set it), on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace TaviGameSDK_Core {

struct QVErrorResp {
    QVErrorResp() = default;
    QVErrorResp(std::string code, std::string msg) : errCode(std::move(code)), errMsg(std::move(msg)) {}
    std::string errCode;
    std::string errMsg;
};

struct QVNetData {
    std::string result;
};

using FailCallback = std::function<void(const QVErrorResp&)>;

struct QVNetReqCallback {
    std::function<void(const QVNetData&)> success;
    FailCallback fail;
};

// Codes of our own for replies that cannot be read; the others are the service's and the transport's.
namespace ErrorCodes {
inline constexpr const char* NotInitialized = "-1";
inline constexpr const char* NotLoggedIn = "-2";
inline constexpr const char* CheckSignFail = "-3";
inline constexpr const char* BadReply = "-4";      // not a JSON object, or no "status"
inline constexpr const char* BadReplyData = "-5";  // data that does not decode, decrypt or parse
inline constexpr const char* MissingMember = "-6"; // a member the operation needs is absent, or the data is no object
inline constexpr const char* NoServerKey = "-7";   // the server's RSA key is missing: nothing signed can be sent
inline constexpr const char* TooDeep = "-8";       // a reply nests deeper than any real one
inline constexpr const char* ReplyTooLarge = "-9"; // a reply larger than the transport accepts
inline constexpr const char* BadLoginId = "-20";   // a login reply whose user id is empty or blank
inline constexpr const char* RecordReply = "-400001";
inline constexpr const char* Transport = "1002";
} // namespace ErrorCodes

// Start-up.
struct QVInitParam {
    engine::Engine* mono = nullptr;   // the frame loop the requests run on
    std::string appid;
    std::string secretKey;            // the publisher app key: a setting, never logged
    std::string serviceHost;          // "https://host[:port]", every path is appended to it
    std::string caFile;               // CA bundle for the service's certificate; empty: the system's
    bool logDebug = false;
    bool isCanReq = true;
    std::function<void()> success;
    FailCallback fail;
};

struct QVConfigResp {
    std::string key;
    std::string xml_key;
};

struct QVConfigParam {
    std::function<void(const QVConfigResp&)> success;
    FailCallback fail;
};

// Service login and the per-user record.
struct QVLoginResp {
    std::string uid, userId, thirdId, token;
    std::int64_t curTime = 0;
};

struct QVLoginParam {
    std::string uid;
    std::function<void(const QVLoginResp&)> success;
    FailCallback fail;
};

struct QVRecordResp {
    std::string operation_behavior;
    std::string login_md5;
    bool is_pay = false;
};

struct QVRecordParam {
    std::string operation_behavior;   // "save_record" writes, anything else reads
    std::string login_md5;
    bool is_pay = false;
    std::function<void(const QVRecordResp&)> success;
    FailCallback fail;
};

// Binding and cloud files.
struct QVBindingQueryResp {
    bool isBind = false;
    std::string uid, userId, thirdId, thirdType, bind_list;
};

struct QVBindingQueryParam {
    std::string uid, third_id, query_type;
    std::function<void(const QVBindingQueryResp&)> success;
    FailCallback fail;
};

struct QVBindingAccountParam {
    std::string uid, thirdId, thirdType;
    std::function<void()> success;
    FailCallback fail;
};

struct QVBingdingDataResp {
    QVBingdingDataResp();   // ver defaults to the app version text
    std::string gameData;
    std::string ver;
    std::int64_t lastTime = 0;
};

struct QVBindingDataParam {
    std::string uid, userId;
};

struct QVBindingUploadDataParam : QVBindingDataParam {
    QVBindingUploadDataParam();   // ver defaults to the app version text
    std::string ver;
    std::string gameData;
    std::function<void(const QVBingdingDataResp&)> success;
    FailCallback fail;
};

struct QVBindingRequestDataParam : QVBindingDataParam {
    std::string thirdId, type;
    std::function<void(const QVBingdingDataResp&)> success;
    FailCallback fail;
};

struct QVBindingDeleteDataParam : QVBindingDataParam {
    std::function<void(const QVBingdingDataResp&)> success;
    FailCallback fail;
};

// Payment orders.
struct QVCreateOrderResp {
    std::string orderId;
};

struct QVCreateOrderParam {
    std::string productId;
    std::string price = "0";
    std::int32_t pay_type = 0;
    std::string package, extra_info, notify_url;
    std::function<void(const QVCreateOrderResp&)> success;
    FailCallback fail;
};

struct QVVerifyOrderResp {
    std::string productId, orderId;
    double payAmount = 0;
    bool isTest = false;
};

struct QVVerifyOrderParam {
    std::string platform, orderId, productId, dataJson, sign, payload, transactionId;
    std::function<void(const QVVerifyOrderResp&)> success;
    FailCallback fail;
};

struct QVConsumeOrderParam {
    std::string orderId;
    std::function<void()> success;
    FailCallback fail;
};

struct QVQueryOrderResp {
    std::string data;
};

struct QVQueryOrderParam {
    std::function<void(const QVQueryOrderResp&)> success;
    FailCallback fail;
};

struct QVFailOrderEventParam {
    std::int32_t status = 0;   // 4 store-side failure, 7 failed verification
    std::string orderId, failMsg;
};

// Revenue reports.
struct QVBIParam {
    std::string eventType;   // "ads" or "purchase"
    std::string adType = "1";
    std::string revenue = "0";
    std::string thirdUserId;
    std::string countryCode = "USD";
    std::string networkName, adUnitId, adFormat, placement, networkPlacement;
};

} // namespace TaviGameSDK_Core
