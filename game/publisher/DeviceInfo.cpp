/*
 * Answers device questions through a platform wrapper when init has made one, and through local
 * fallbacks otherwise. setWrapperMakers has to run before init, because init calls the maker for
 * the current platform and keeps the result in the shared DeviceState. Until then the getters give
 * their fallbacks.
 */
#include "game/publisher/DeviceInfo.h"

#include "game/publisher/TaviEnvironment.h"

#include "engine/core/Engine.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/Prefs.h"

namespace TaviGameSDK_Core {

namespace {
struct DeviceState {
    std::unique_ptr<IDeviceWrapper> androidWrapper, iosWrapper;
    DeviceInfo::WrapperMaker makeAndroid = nullptr, makeIos = nullptr;
};
DeviceState& state() { return engine::service<DeviceState>(); }

// Null tells the getters to use their fallback; init fills only the slot of the running platform.
IDeviceWrapper* wrapper() {
    auto& s = state();
    if (s.androidWrapper) return s.androidWrapper.get();
    return s.iosWrapper.get();
}

// Creates the id on first use and returns the stored one afterwards. Each of the 16 random bytes
// becomes two hex digits, high half first, so 0xAF adds "af" and the id has 32 characters.
std::string installId() {
    auto id = engine::prefs::getString(DeviceInfo::kInstallIdKey);
    if (id.empty()) {
        auto bytes = engine::crypto::randomBytes(16);
        static const char* d = "0123456789abcdef";
        for (auto b : bytes) {
            auto v = std::to_integer<unsigned>(b);
            id += d[v >> 4];
            id += d[v & 15];
        }
        engine::prefs::setString(DeviceInfo::kInstallIdKey, id);
        // Saved at once, so that the next start finds the same id.
        engine::prefs::save();
    }
    return id;
}
} // namespace

void DeviceInfo::setWrapperMakers(WrapperMaker android, WrapperMaker ios) {
    state().makeAndroid = android;
    state().makeIos = ios;
}

void DeviceInfo::init() {
    auto& s = state();
    if (Platforms::isAndroid()) {
        s.androidWrapper = s.makeAndroid ? s.makeAndroid() : nullptr;
        if (s.androidWrapper) s.androidWrapper->init();
    } else if (Platforms::isIos()) {
        s.iosWrapper = s.makeIos ? s.makeIos() : nullptr;
        if (s.iosWrapper) s.iosWrapper->init();
    }
}

std::string DeviceInfo::getUid() {
    if (auto* w = wrapper()) return w->getUid();
    return installId();
}

std::string DeviceInfo::getCountryCode() {
    if (auto* w = wrapper()) return w->getCountryCode();
    auto& c = TaviAppInfo::current().countryCode;
    return c.empty() ? "US" : c;
}

std::string DeviceInfo::getOSVerison() {
    if (auto* w = wrapper()) return w->getOSVerison();
    auto& v = TaviAppInfo::current().osVersion;
    return v.empty() ? "10" : v;
}

std::string DeviceInfo::getUserAgent() {
    if (auto* w = wrapper()) return w->getUserAgent();
    return "null";
}

} // namespace TaviGameSDK_Core
