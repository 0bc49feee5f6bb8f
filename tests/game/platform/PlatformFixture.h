#pragma once
// The publisher fixture with the platform's settings pointed at the loopback service, recording ports in
// place of the goods and messages services, and helpers that drive the consent step.
#include "tests/game/publisher/PublisherFixture.h"

#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkConfig.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/sdk/StandIns.h"

#include <string>
#include <vector>

namespace hh::testsupport {

struct RecordingPorts final : AppLogic::IPlatformPorts {
    std::vector<int> granted;
    std::vector<AppLogic::MessageDialogInfo> dialogs;
    std::vector<AppLogic::SDKOperationPopInfo> pops;
    int level = 12, levelId = 3;
    bool ready = true; // the game has started and can grant
    void ApplyGoodsItem(int goodsId, bool) override { granted.push_back(goodsId); }
    bool IsReadyToGrant() override { return ready; }
    void OpenMessageDialogPage(const AppLogic::MessageDialogInfo& info) override { dialogs.push_back(info); }
    bool OpenSDKOperationPopPage(const AppLogic::SDKOperationPopInfo& info) override {
        pops.push_back(info);
        return true;
    }
    int GlobalPlayerLevel() override { return level; }
    int TargetLevelId() override { return levelId; }
};

class PlatformFixture : public PublisherFixture {
protected:
    RecordingPorts ports;
    engine::sdk::StandIns& sdk = engine::sdk::standins();

    void SetUp() override {
        PublisherFixture::SetUp();
        auto* c = AppLogic::SdkConfig_Tavi::Instance();
        c->TaviAppId = LoopbackService::kAppId;
        c->TaviAppKey = LoopbackService::kSecret;
        c->TaviServiceHost = service.url();
        c->TaviServiceCaFile = service.caFile();
        AppLogic::SetPlatformPorts(&ports);
    }
    void TearDown() override { AppLogic::SetPlatformPorts(nullptr); }

    static void setDebugOption(bool on) { Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = on; }

    // Runs a consent step to its end with the player's answer in the form.
    void consent(bool grant) {
        sdk.consent.formGrants = grant;
        TaviGameSDK_CMP::TaviConsentParam p;
        TaviGameSDK_CMP::TaviGoogleCMP::instance().gatherConsent(p);
        h.step(5, 0.0);
        ASSERT_TRUE(TaviGameSDK_CMP::TaviGoogleCMP::consentStepEnded());
    }
};

} // namespace hh::testsupport
