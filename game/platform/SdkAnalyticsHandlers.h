#pragma once
// The two analytics handlers. The store handler feeds the product-analytics SDK, the attribution adapter and
// the app-analytics adapter; nothing is tracked before the consent step has ended with consent: until then
// the product-analytics calls wait in order (a bounded number), and a refusal drops them and every later one.
// The dummy handler does nothing.
#include "game/framework/utility/Singleton.h"
#include "game/platform/SdkAnalyticsManager.h"

#include <atomic>
#include <deque>
#include <functional>

namespace AppLogic {

class SdkAnalyticsGooglePlayHandler final : public Nerith::Framework::Singleton<SdkAnalyticsGooglePlayHandler>,
                                            public ISdkAnalyticsHandler {
public:
    // Product-analytics calls held while consent is pending; later ones are dropped with one warning.
    static constexpr std::size_t kMaxHeldCalls = 256;

    void Init() override;
    void AFCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& data) override;
    void FirebaseAdEvent(double adRevenue) override;
    void FirebaseCustomEvent(const std::string& eventId, const AnalyticsParams& param) override;
    void ShuShuUserSetOnce(const AnalyticsParams& param) override;
    void ShuShuUserSet(const AnalyticsParams& param) override;
    void ShuShuUserAdd(const AnalyticsParams& param) override;
    void ShuShuEvent(const std::string& eventId, const AnalyticsParams& param) override;
    const char* HandlerName() const override { return "SdkAnalyticsGooglePlayHandler"; }

    // Set once, on a worker thread, when the app-analytics adapter reports its start.
    static std::atomic<bool>& _isFirebaseInitied();
    std::size_t HeldCalls() const { return held_.size(); }

private:
    enum class Consent { Pending, Granted, Refused };
    void startServices();
    void productCall(std::function<void()> call);

    Consent consent_ = Consent::Pending;
    std::deque<std::function<void()>> held_;
    bool droppedWarned_ = false;
};

class SdkAnalyticsDummyHandler final : public Nerith::Framework::Singleton<SdkAnalyticsDummyHandler>,
                                       public ISdkAnalyticsHandler {
public:
    void Init() override {}
    void AFCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void FirebaseAdEvent(double) override {}
    void FirebaseCustomEvent(const std::string&, const AnalyticsParams&) override {}
    void ShuShuUserSetOnce(const AnalyticsParams&) override {}
    void ShuShuUserSet(const AnalyticsParams&) override {}
    void ShuShuUserAdd(const AnalyticsParams&) override {}
    void ShuShuEvent(const std::string&, const AnalyticsParams&) override {}
    const char* HandlerName() const override { return "SdkAnalyticsDummyHandler"; }
};

} // namespace AppLogic
