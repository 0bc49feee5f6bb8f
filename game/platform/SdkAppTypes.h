#pragma once
// The results that the app facade hands to game code, so that game code never sees the publisher client's own
// records.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

// The login provider, passed as an int to the bind calls.
enum class LoginThirdType : int { None = 0, Google = 1, Facebook = 2, Apple = 3 };

struct ErrorResp {
    ErrorResp() = default;
    ErrorResp(std::string code, std::string msg) : errCode(std::move(code)), errMsg(std::move(msg)) {}
    std::string errCode;
    std::string errMsg;
};

struct LoginResp {
    std::string Uid, UserId, ThirdId, Token;
    std::int64_t LoginTime = 0;
};

// One entry of the service's binding list; the fields are named after the JSON keys they are read from.
struct LoginBindJsonInfo {
    LoginBindJsonInfo() = default;
    LoginBindJsonInfo(std::string u, std::string t, std::string user, int type)
        : uid(std::move(u)), third_id(std::move(t)), userid(std::move(user)), third_type(type) {}
    std::string uid, third_id, userid;
    int third_type = 0;
};

struct LoginBindQueryResp {
    std::vector<LoginBindJsonInfo> BindList;   // empty when the service's list cannot be read
    bool IsBind = false;
    std::string Uid, ThirdId;
    std::string ThirdType;   // as the service reports it, as text
};

struct CloudSaveDataResp {
    CloudSaveDataResp();   // Version starts as the application's version text
    std::string GameData;  // Base64; empty when there is none
    std::string Version;
    std::int64_t LastTime = 0;
};

} // namespace AppLogic
