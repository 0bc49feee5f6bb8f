/*
 * Runs the consent step: it asks the SDK for an information update, shows a form if one is
 * required, then records the outcome and tells those waiting for it. Every path ends in endStep,
 * which acts once per gatherConsent call. request_ numbers the attempts, so answers and timeouts
 * of an older one are ignored. Callers of whenConsentEnds are queued until the first step ends,
 * and later callers get the recorded outcome at once.
 */
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "game/publisher/adapters/TaviEvent.h"

#include "engine/core/Engine.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"

#include <charconv>

namespace TaviGameSDK_Core {
// Without a precision, to_chars writes the shortest form that reads back exactly, in scientific
// notation where that is shorter: 0.00001 becomes 1e-05. A double needs at most 24 characters this
// way, so the buffer cannot run out.
std::string decimalText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace TaviGameSDK_Core

namespace TaviGameSDK_CMP {

TaviGoogleCMP& TaviGoogleCMP::instance() { return engine::service<TaviGoogleCMP>(); }

namespace {
// The member pointer lets this free function call the private waitOver, whose address
// gatherConsent may take.
engine::Task<void> boundWait(TaviGoogleCMP* cmp, std::uint64_t request, void (TaviGoogleCMP::*over)(std::uint64_t)) {
    co_await engine::loop::delay(TaviGoogleCMP::kConsentWaitSeconds, engine::TimeKind::Unscaled);
    (cmp->*over)(request);
}
} // namespace

void TaviGoogleCMP::gatherConsent(const TaviConsentParam& consentParam) {
    mTaviConsentParam = consentParam;
    // Only the per-request flags restart here. ended_ and granted_ keep the previous outcome until
    // the new step ends.
    isHandleCallback = false;
    formStep_ = false;
    auto request = ++request_;
    engine::sdk::consent().requestInfoUpdate(GetRequestParam(), [this, request](const std::optional<std::string>& error) {
        if (request == request_) OnConsentInfoUpdated(error);   // an answer to an earlier request is stale
    });
    // If the SDK already allows ad requests, the step ends here without waiting. The update still
    // runs and may show a form, but its handleCallback then finds the step ended and does nothing.
    if (engine::sdk::consent().canRequestAds()) handleCallback();
    if (!isHandleCallback) boundWait(this, request, &TaviGoogleCMP::waitOver).forget();
}

void TaviGoogleCMP::waitOver(std::uint64_t request) {
    if (request != request_ || isHandleCallback || formStep_) return;
    engine::logError("TaviGoogleCMP: the consent SDK did not answer in time; going on without consent for this run");
    ++request_;   // a late answer is stale: the step has ended
    endStep(false);
}

engine::sdk::ConsentRequest TaviGoogleCMP::GetRequestParam() const {
    engine::sdk::ConsentRequest r;
    r.tagForUnderAgeOfConsent = false;
    if (mTaviConsentParam.IsTestDevice) {
        r.debug = true;
        r.debugGeography = "EEA";
        r.testDeviceHashedIds = mTaviConsentParam.TestDeviceHashedIds;
    }
    return r;
}

void TaviGoogleCMP::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        engine::logError("--------->>>>>>TaviGameSDK........TaviGoogleCMP OnConsentInfoUpdated Error: " + *error);
        handleCallback();
        return;
    }
    engine::logInfo("TaviGoogleCMP: consent information updated");
    auto request = request_;
    // Set before the form is requested, so a timeout that fires from now on leaves the step alone.
    formStep_ = true;
    engine::sdk::consent().loadAndShowFormIfRequired([this, request](const std::optional<std::string>& formError) {
        if (request != request_) return;
        if (formError) engine::logError("TaviGoogleCMP: consent form error: " + *formError);
        else engine::logInfo("TaviGoogleCMP: consent form done");
        // A form closed without consent ends the step as well: the game goes on without personalised ads.
        handleCallback();
    });
}

void TaviGoogleCMP::handleCallback() { endStep(engine::sdk::consent().canRequestAds()); }

void TaviGoogleCMP::endStep(bool granted) {
    // The flags below are set before any callback runs, so a callback that calls whenConsentEnds
    // is answered directly and does not grow the list being walked. Each waiter hears one outcome;
    // later steps do not call it again.
    if (isHandleCallback) return;
    isHandleCallback = true;
    ended_ = true;
    granted_ = granted;
    if (mTaviConsentParam.completeHandle) mTaviConsentParam.completeHandle();
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiters) w(granted_);
}

void TaviGoogleCMP::whenConsentEnds(std::function<void(bool granted)> fn) {
    auto& self = instance();
    if (self.ended_) fn(self.granted_);
    else self.waiters_.push_back(std::move(fn));
}

bool TaviGoogleCMP::isPrivacySettingButtonEnabled() { return engine::sdk::consent().privacyOptionsRequired(); }

void TaviGoogleCMP::resetConsent() {
    engine::logInfo("TaviGoogleCMP: resetConsent");
    engine::sdk::consent().reset();
    // ended_ is left as it is, so after an ended step whenConsentEnds answers false until a new
    // step ends with consent.
    granted_ = false;
}

} // namespace TaviGameSDK_CMP
