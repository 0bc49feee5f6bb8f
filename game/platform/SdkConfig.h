#pragma once
// The settings assets of the application's identity and of the outside services' keys and ids. The keys are
// settings: nothing writes any of them to a log.
#include "game/framework/settings/ConfigBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace AppLogic {

class AppConfig : public Nerith::Framework::GameConfig<AppConfig> {
public:
    static constexpr std::string_view kName = "AppConfig";
    std::string packageName{"com.tavi.brickhaven"};
    std::string version{"1.0.0"};
    std::int32_t bundleVersionCode{100};
    std::string appName{"Brickhaven"};
    std::string appleDeveloperTeamID{};
    std::string iOSManualProvisioningProfileID{};
    std::string protocolURL{};
    std::string privacyURL{};
    std::string GDPRMail{};
    // Where the player's support mail goes.
    std::string SupportMail{};
    static void describe(engine::data::Describe<AppConfig>& d);
};

class SdkConfig_Tavi : public Nerith::Framework::GameConfig<SdkConfig_Tavi> {
public:
    static constexpr std::string_view kName = "SdkConfig_Tavi";
    std::string maxSDKKey{};
    std::string maxRewardId{};
    std::string TaviAppId{};
    std::string TaviAppKey{};
    std::string GooglePlayWebClientId{};
    std::string dev_key{};
    std::string appid{};
    std::string Shushu_APP_ID{};
    std::string Shushu_Server_Address{};
    std::string faceBookAppID{};
    std::string facebookClientToken{};
    // "https://host[:port]" of the publisher's service; empty: no service, the app facade answers locally.
    std::string TaviServiceHost{};
    // CA bundle for the service's certificate; empty: the system's.
    std::string TaviServiceCaFile{};
    static void describe(engine::data::Describe<SdkConfig_Tavi>& d);
};


} // namespace AppLogic
