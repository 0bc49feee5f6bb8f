#pragma once
// The consent step over the consent-management SDK. It reports its end exactly once per request; a refusal,
// a form that closes without consent, every error and an SDK that does not answer in time end it too, so the
// launch never waits for ever. Until a step has ended with consent nothing tracks the player.
#include "engine/sdk/Sdk.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TaviGameSDK_CMP {

struct TaviConsentParam {
    bool IsTestDevice = false;
    std::vector<std::string> TestDeviceHashedIds;
    std::function<void()> completeHandle;
};

class TaviGoogleCMP {
public:
    // An SDK that has not answered the information update after this long (unscaled seconds) ends the step as
    // "not given" for this run. Once the form step has begun a form may be on screen, and a player reading it
    // is never timed out.
    static constexpr double kConsentWaitSeconds = 10;

    static TaviGoogleCMP& instance();

    void gatherConsent(const TaviConsentParam& consentParam);
    engine::sdk::ConsentRequest GetRequestParam() const;
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void handleCallback();
    bool isPrivacySettingButtonEnabled();
    void resetConsent();

    // The outcome of the last ended step: whether ads may be requested with the player's consent.
    static bool consentGranted() { return instance().ended_ && instance().granted_; }
    static bool consentStepEnded() { return instance().ended_; }
    // Runs fn(granted) when a step ends (at once when one already has).
    static void whenConsentEnds(std::function<void(bool granted)> fn);

    bool isHandleCallback = false;
    TaviConsentParam mTaviConsentParam;

private:
    void waitOver(std::uint64_t request);
    void endStep(bool granted);

    std::uint64_t request_ = 0;
    bool formStep_ = false;
    bool ended_ = false, granted_ = false;
    std::vector<std::function<void(bool)>> waiters_;
};

} // namespace TaviGameSDK_CMP
