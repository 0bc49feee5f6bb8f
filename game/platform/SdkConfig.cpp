/*
 * Describes the fields of the two settings types to the engine's data layer, pairing each name
 * with a pointer to the member it stands for. Both functions first describe the GameConfig base
 * and then chain their own fields onto it. They hold no values: the defaults are the initializers
 * in the class definitions.
 */
#include "game/platform/SdkConfig.h"

#include "game/framework/settings/configs/FeatureConfigs.h"

namespace AppLogic {

using engine::data::Describe;

// The strings are names of their own: renaming a C++ member leaves its described name as it was
// until the string is changed too.
void AppConfig::describe(Describe<AppConfig>& d) {
    d.base<Nerith::Framework::GameConfig<AppConfig>>()
        .field("packageName", &AppConfig::packageName)
        .field("version", &AppConfig::version)
        .field("bundleVersionCode", &AppConfig::bundleVersionCode)
        .field("appName", &AppConfig::appName)
        .field("appleDeveloperTeamID", &AppConfig::appleDeveloperTeamID)
        .field("iOSManualProvisioningProfileID", &AppConfig::iOSManualProvisioningProfileID)
        .field("protocolURL", &AppConfig::protocolURL)
        .field("privacyURL", &AppConfig::privacyURL)
        .field("GDPRMail", &AppConfig::GDPRMail)
        .field("SupportMail", &AppConfig::SupportMail);
}

// A new member needs a line in this chain as well, since one that is only declared in the class is
// not described.
void SdkConfig_Tavi::describe(Describe<SdkConfig_Tavi>& d) {
    d.base<Nerith::Framework::GameConfig<SdkConfig_Tavi>>()
        .field("maxSDKKey", &SdkConfig_Tavi::maxSDKKey)
        .field("maxRewardId", &SdkConfig_Tavi::maxRewardId)
        .field("TaviAppId", &SdkConfig_Tavi::TaviAppId)
        .field("TaviAppKey", &SdkConfig_Tavi::TaviAppKey)
        .field("GooglePlayWebClientId", &SdkConfig_Tavi::GooglePlayWebClientId)
        .field("dev_key", &SdkConfig_Tavi::dev_key)
        .field("appid", &SdkConfig_Tavi::appid)
        .field("Shushu_APP_ID", &SdkConfig_Tavi::Shushu_APP_ID)
        .field("Shushu_Server_Address", &SdkConfig_Tavi::Shushu_Server_Address)
        .field("faceBookAppID", &SdkConfig_Tavi::faceBookAppID)
        .field("facebookClientToken", &SdkConfig_Tavi::facebookClientToken)
        .field("TaviServiceHost", &SdkConfig_Tavi::TaviServiceHost)
        .field("TaviServiceCaFile", &SdkConfig_Tavi::TaviServiceCaFile);
}

} // namespace AppLogic
