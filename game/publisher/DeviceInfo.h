#pragma once
// Device facts the login sends. Android and iOS ask the platform's helper; elsewhere (and when no helper can
// be made) the uid is a per-install id kept in the preferences, the country code and OS version come from
// the app's settings (TaviAppInfo), else "US" and "10", and the user agent is "null".
#include <memory>
#include <string>

namespace TaviGameSDK_Core {

class IDeviceWrapper {
public:
    virtual ~IDeviceWrapper() = default;
    virtual void init() = 0;
    virtual std::string getUid() = 0;
    virtual std::string getCountryCode() = 0;
    virtual std::string getOSVerison() = 0;
    virtual std::string getUserAgent() = 0;
};
using IAndroidWrapper = IDeviceWrapper;
using IIOSWrapper = IDeviceWrapper;

class DeviceInfo {
public:
    static void init();
    static std::string getUid();
    static std::string getCountryCode();
    static std::string getOSVerison();
    static std::string getUserAgent();

    // The platform helpers register a maker here; none exists in a desktop build.
    using WrapperMaker = std::unique_ptr<IDeviceWrapper> (*)();
    static void setWrapperMakers(WrapperMaker android, WrapperMaker ios);

    static constexpr const char* kInstallIdKey = "tavi_device_uid";
};

} // namespace TaviGameSDK_Core
