#pragma once
// Local stand-ins for the outside SDKs, one set per engine. They deliver on the threads the real services use
// (ads' revenue, Google sign-in and the analytics check on a worker thread, the rest on the main thread, at
// FramePoint::AsyncOps after a scripted number of frames) and record every call. Scripts are consumed in order;
// with none left each stand-in gives its default answer.
#include "engine/sdk/Sdk.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

// Runs deliveries a number of frames after they were asked for.
class StandInScheduler {
public:
    StandInScheduler();
    ~StandInScheduler();
    void after(int frames, std::function<void()> fn);
    // Runs fn on a fresh worker thread at that frame, and waits for it.
    void afterOnWorker(int frames, std::function<void()> fn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class FakeRewardedAds final : public RewardedAds {
public:
    struct LoadScript {
        bool ok = true;
        std::string error = "no fill";
        int frames = 1;
        bool never = false;
    };
    struct ShowScript {
        enum Kind { Completed, ClosedEarly, DisplayFailed } kind = Completed;
        std::optional<double> revenue = 0.004;   // none: no revenue event for this video
        int framesToClose = 2;
        std::string error = "display failed";
        int rewards = 1;   // times a completed video reports its reward (some networks report it twice)
    };
    explicit FakeRewardedAds(StandInScheduler& s) : sched_(s) {}

    void setUserConsent(bool granted) override { userConsent = granted; }
    void setDoNotSell(bool v) override { doNotSell = v; }
    void setSdkKey(std::string key) override { sdkKey = std::move(key); }
    void initialize(std::function<void(const AdsConfiguration&)> onStarted) override;
    void showMediationDebugger() override { debuggerShown = true; }
    void setListener(RewardedAdsListener* l) override { listener_ = l; }
    void load(const std::string& unit) override;
    bool isReady(const std::string& unit) override { return ready_[unit]; }
    void show(const std::string& unit, const std::string& placement) override;
    AdsConfiguration configuration() const override { return config_; }

    // Scripts and what was asked.
    bool startOk = true;
    std::string countryCode = "US";
    std::deque<LoadScript> loads;
    std::deque<ShowScript> shows;
    std::optional<bool> userConsent, doNotSell;
    std::string sdkKey;
    bool debuggerShown = false;
    int initializeCalls = 0;
    std::vector<std::string> loadCalls, showCalls;

private:
    AdInfo info(const std::string& unit) const;
    StandInScheduler& sched_;
    RewardedAdsListener* listener_ = nullptr;
    std::map<std::string, bool> ready_;
    AdsConfiguration config_;
};

class FakeConsent final : public Consent {
public:
    struct Step {
        enum Kind { Ok, Error, Never } kind = Ok;
        std::string error = "consent error";
    };
    explicit FakeConsent(StandInScheduler& s) : sched_(s) {}
    void requestInfoUpdate(const ConsentRequest& request, Done done) override;
    bool canRequestAds() override { return canRequest; }
    void loadAndShowFormIfRequired(Done done) override;
    bool privacyOptionsRequired() override { return privacyRequired; }
    void reset() override { canRequest = false, resets++; }

    bool canRequest = false;       // consent stored from an earlier run
    bool formGrants = true;        // the player's answer in the form
    bool privacyRequired = false;
    std::deque<Step> updates, forms;
    std::optional<ConsentRequest> lastRequest;
    int formsShown = 0, resets = 0;

private:
    StandInScheduler& sched_;
};

class FakeStore final : public Store {
public:
    struct PurchaseScript {
        // Defer: the store says the purchase is deferred; Hold: the store's sheet stays open, nothing is said.
        // Both wait for releaseDeferred.
        enum Kind { Sell, Fail, Defer, Hold } kind = Sell;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        std::optional<std::string> message;
    };
    explicit FakeStore(StandInScheduler& s) : sched_(s) {}

    void initServices(const std::string& environment) override;
    void start(const std::vector<std::string>& consumableIds, StoreListener* listener) override;
    std::vector<StoreProduct> products() override;
    std::optional<StoreProduct> product(const std::string& id) override;
    void initiatePurchase(const std::string& productId) override;
    void confirmPendingPurchase(const std::string& productId) override { confirmed.push_back(productId); }

    // The store's catalogue and behaviour.
    void addProduct(std::string id, std::string price, bool available = true);
    std::string receiptStore = "fake";   // "fake", "GooglePlay" or "AppleAppStore"
    std::optional<InitFailureReason> startFails;
    bool servicesThrow = false;
    std::deque<PurchaseScript> purchases;
    std::vector<std::string> pendingAtStart;   // purchases handed over right after the start
    // Hands over the deferred and held purchases.
    void releaseDeferred();
    // Hands over a purchase on the store's own account (one of an earlier session, or one approved elsewhere).
    void handOver(const std::string& productId) { deliver(productId); }

    std::vector<std::string> started, purchaseCalls, confirmed;
    std::vector<std::pair<std::string, ProcessingResult>> processed;
    std::string environment;
    int startCalls = 0;
    std::string receiptFor(const std::string& productId, const std::string& transactionId) const;

private:
    void deliver(const std::string& productId);
    StandInScheduler& sched_;
    StoreListener* listener_ = nullptr;
    std::vector<StoreProduct> catalogue_;
    std::vector<std::string> deferred_;
    int nextTransaction_ = 1;
    bool up_ = false;
};

class FakeGoogleSignIn final : public GoogleSignIn {
public:
    struct Script {
        GoogleSignInResult result;
        bool never = false;
    };
    explicit FakeGoogleSignIn(StandInScheduler& s) : sched_(s) {}
    void configure(const std::string& webClientId, bool requestIdToken) override {
        configured.emplace_back(webClientId, requestIdToken);
    }
    void signInSilently(Done done) override;
    void signIn(Done done) override;

    std::deque<Script> silent, interactive;   // defaults: silent fails, interactive gives "google-user"
    std::vector<std::pair<std::string, bool>> configured;
    int silentCalls = 0, interactiveCalls = 0;

private:
    void answer(std::deque<Script>& q, GoogleSignInResult def, Done done);
    StandInScheduler& sched_;
};

class FakeSocialLogin final : public SocialLogin {
public:
    explicit FakeSocialLogin(StandInScheduler& s) : sched_(s) {}
    bool isInitialized() override { return initialized_; }
    void init(std::function<void()> onInit, std::function<void(bool)> onHide) override;
    void activateApp() override { activations++; }
    void setAdvertiserTracking(bool on) override { advertiserTracking = on; }
    void setAutoLogAppEvents(bool on) override { autoLogAppEvents = on; }
    void setAdvertiserIdCollection(bool on) override { advertiserIdCollection = on; }
    void logIn(const std::vector<std::string>& perms, std::function<void()> done) override;
    bool isLoggedIn() override { return loggedIn_; }
    std::string userId() override { return loggedIn_ ? user : ""; }

    bool initOk = true;
    bool loginGranted = true;
    std::string user = "fb-user";
    std::function<void(bool)> onHide;
    int activations = 0;
    bool advertiserTracking = false, autoLogAppEvents = false, advertiserIdCollection = false;
    std::vector<std::string> permissions;

private:
    StandInScheduler& sched_;
    bool initialized_ = false, loggedIn_ = false;
};

class FakeAppleSignIn final : public AppleSignIn {
public:
    explicit FakeAppleSignIn(StandInScheduler& s) : sched_(s) {}
    bool supported() override { return isSupported; }
    void credentialState(const std::string& userId,
                         std::function<void(std::optional<AppleCredentialState>, AppleAuthError, std::string)> done) override;
    void signIn(bool fullName, bool email, std::function<void(const AppleSignInResult&)> done) override;

    bool isSupported = false;   // no Sign in with Apple on this platform
    AppleCredentialState state = AppleCredentialState::Authorized;
    AppleSignInResult result{true, true, "apple-user", AppleAuthError::Unknown, ""};

private:
    StandInScheduler& sched_;
};

// Analytics stand-ins append one JSON line per event to <persistent>/analytics/<service>.jsonl.
class FakeAttribution final : public Attribution {
public:
    void setDebug(bool on) override { debug = on; }
    void start(const std::string& devKey, const std::string& appId) override;
    void sendEvent(const std::string& name, const TextParams& values) override;
    std::string installId() override { return "install-0001"; }
    void setCustomerUserId(const std::string& id) override { customerUserId = id, calls.push_back("setCustomerUserId"); }

    bool debug = false;
    std::string customerUserId;
    std::vector<std::string> calls;   // start and setCustomerUserId, in order
    bool started = false;
    std::string devKey, appId;
    std::vector<std::pair<std::string, TextParams>> events;
};

class FakeAppAnalytics final : public AppAnalytics {
public:
    explicit FakeAppAnalytics(StandInScheduler& s) : sched_(s) {}
    void checkDependencies(std::function<void(const std::string&)> done) override;
    void logEvent(const std::string& name, const TextParams& params) override;
    void setCrashReporting(bool on) override { crashReporting = on; }

    std::string status = "Available";
    bool crashReporting = false;
    std::vector<std::pair<std::string, TextParams>> events;

private:
    StandInScheduler& sched_;
};

class FakeProductAnalytics final : public ProductAnalytics {
public:
    void start(const std::string& appId, const std::string& serverUrl) override;
    void userSetOnce(const std::string& key, const nlohmann::ordered_json& value) override;
    void userSet(const std::string& key, const nlohmann::ordered_json& value) override;
    void userAdd(const std::string& key, double amount) override;
    void track(const std::string& event, const nlohmann::ordered_json& properties) override;
    std::string distinctId() override { return distinct; }
    std::string deviceId() override { return device; }
    void enableAttributionSharing() override { sharing = true, calls.push_back("enableAttributionSharing"); }
    void enableAutoTrack(unsigned mask) override { autoTrack = mask, calls.push_back("enableAutoTrack"); }
    void enableLog(bool on) override { logging = on, calls.push_back("enableLog"); }

    std::string distinct = "distinct-0001", device = "device-0001";
    bool sharing = false, logging = true;
    unsigned autoTrack = 0;
    std::vector<std::string> calls;   // start and the switches, in order
    bool started = false;
    std::string appId, serverUrl;
    nlohmann::ordered_json user = nlohmann::ordered_json::object();   // the user's properties as they stand
    std::vector<std::pair<std::string, nlohmann::ordered_json>> tracked;
};

struct StandIns {
    StandIns();
    StandInScheduler scheduler;
    FakeRewardedAds ads{scheduler};
    FakeConsent consent{scheduler};
    FakeStore store{scheduler};
    FakeGoogleSignIn google{scheduler};
    FakeSocialLogin social{scheduler};
    FakeAppleSignIn apple{scheduler};
    FakeAttribution attribution;
    FakeAppAnalytics analytics{scheduler};
    FakeProductAnalytics product;
};

// The stand-ins of the current engine.
StandIns& standins();

// Appends {"event":name, params...} to <persistent>/analytics/<service>.jsonl (nothing without a folder).
// A file that has reached the cap is moved to <service>.jsonl.1 first, so each service keeps at most two.
inline constexpr std::uintmax_t kAnalyticsFileCap = 4u << 20;
void appendAnalyticsLine(const std::string& service, const std::string& name, const TextParams& params);
void appendAnalyticsLine(const std::string& service, const nlohmann::ordered_json& line);

} // namespace engine::sdk
