#pragma once
// Points the game's publisher client at a loopback service, as a build configured for that service is: call
// before the game's first frame.
#include "game/platform/SdkConfig.h"
#include "game/publisher/TaviEnvironment.h"
#include "tests/game/publisher/support/LoopbackService.h"

namespace hh::testsupport {

inline void PointGameAt(const LoopbackService &service) {
    auto &info = TaviGameSDK_Core::TaviAppInfo::current();
    info.platform = TaviGameSDK_Core::TaviPlatform::Android;
    info.version = LoopbackService::kVersion;
    info.identifier = "com.hearthold.test";
    auto *c = AppLogic::SdkConfig_Tavi::Instance();
    c->TaviAppId = LoopbackService::kAppId;
    c->TaviAppKey = LoopbackService::kSecret;
    c->TaviServiceHost = service.url();
    c->TaviServiceCaFile = service.caFile();
}

} // namespace hh::testsupport
