#pragma once
// What the game's adapters need of the outside SDKs: rewarded ads, consent, the store, Google, social-network
// and Apple sign-in, attribution and app analytics. No real SDK exists in this build; StandIns.h has local
// stand-ins that behave like them and that tests script.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

using TextParams = std::vector<std::pair<std::string, std::string>>;

// ---- Rewarded ads. Every callback comes on the main thread except onRevenuePaid (a worker thread).
struct AdInfo {
    std::string adUnitId, adFormat, networkName, networkPlacement, placement;
    double revenue = 0;
};

struct AdsConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

class RewardedAdsListener {
public:
    virtual ~RewardedAdsListener() = default;
    virtual void onLoaded(const std::string& unit, const AdInfo& info) = 0;
    virtual void onLoadFailed(const std::string& unit, const std::string& error) = 0;
    virtual void onDisplayed(const std::string& unit, const AdInfo& info) = 0;
    virtual void onDisplayFailed(const std::string& unit, const std::string& error, const AdInfo& info) = 0;
    virtual void onClicked(const std::string& unit, const AdInfo& info) = 0;
    virtual void onRevenuePaid(const std::string& unit, const AdInfo& info) = 0;
    virtual void onRewarded(const std::string& unit, const std::string& label, int amount, const AdInfo& info) = 0;
    virtual void onHidden(const std::string& unit, const AdInfo& info) = 0;
};

class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    virtual void setUserConsent(bool granted) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    virtual void setSdkKey(std::string key) = 0;
    virtual void initialize(std::function<void(const AdsConfiguration&)> onStarted) = 0;
    virtual void showMediationDebugger() = 0;
    virtual void setListener(RewardedAdsListener* listener) = 0;
    virtual void load(const std::string& unit) = 0;
    virtual bool isReady(const std::string& unit) = 0;
    virtual void show(const std::string& unit, const std::string& placement) = 0;
    virtual AdsConfiguration configuration() const = 0;
};

// ---- Consent. Answers on the main thread; an error is its text, none is success.
struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    bool debug = false;
    std::string debugGeography;   // "EEA" while debugging
    std::vector<std::string> testDeviceHashedIds;
};

class Consent {
public:
    using Done = std::function<void(const std::optional<std::string>& error)>;
    virtual ~Consent() = default;
    virtual void requestInfoUpdate(const ConsentRequest& request, Done done) = 0;
    virtual bool canRequestAds() = 0;
    virtual void loadAndShowFormIfRequired(Done done) = 0;
    virtual bool privacyOptionsRequired() = 0;
    virtual void reset() = 0;
};

// ---- Store. The store calls its listener on the main thread.
enum class PurchaseFailureReason {
    PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
    UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown,
};
const char* reasonName(PurchaseFailureReason r);

enum class InitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Other };

enum class ProcessingResult { Complete, Pending };

struct StoreProduct {
    std::string id;
    std::string localizedPrice;
    bool availableToPurchase = true;
    std::string transactionId;
    std::string receipt;   // {"Store":…,"TransactionID":…,"Payload":…}
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(InitFailureReason reason, const std::string& message) = 0;
    virtual ProcessingResult processPurchase(const StoreProduct& purchase) = 0;
    virtual void onPurchaseFailed(const std::string& productId, PurchaseFailureReason reason,
                                  const std::optional<std::string>& message) = 0;
    // The purchase waits for someone else's approval (ask to buy, a slow payment method); the store hands it
    // over through processPurchase, possibly in a later run, or fails it.
    virtual void onPurchaseDeferred(const std::string& /*productId*/) {}
};

class Store {
public:
    virtual ~Store() = default;
    // The online services; may throw.
    virtual void initServices(const std::string& environment) = 0;
    virtual void start(const std::vector<std::string>& consumableIds, StoreListener* listener) = 0;
    virtual std::vector<StoreProduct> products() = 0;
    virtual std::optional<StoreProduct> product(const std::string& id) = 0;
    virtual void initiatePurchase(const std::string& productId) = 0;
    virtual void confirmPendingPurchase(const std::string& productId) = 0;
};

// ---- Google sign-in. Completions come on a worker thread.
struct GoogleSignInResult {
    enum Status { Success, Cancelled, Failed } status = Failed;
    std::string userId;
    std::string error;
};

class GoogleSignIn {
public:
    using Done = std::function<void(const GoogleSignInResult&)>;
    virtual ~GoogleSignIn() = default;
    virtual void configure(const std::string& webClientId, bool requestIdToken) = 0;
    virtual void signInSilently(Done done) = 0;
    virtual void signIn(Done done) = 0;
};

// ---- Social-network login. Main thread.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual bool isInitialized() = 0;
    virtual void init(std::function<void()> onInit, std::function<void(bool gameShown)> onHide) = 0;
    virtual void activateApp() = 0;
    virtual void setAdvertiserTracking(bool on) = 0;
    virtual void setAutoLogAppEvents(bool on) = 0;
    virtual void setAdvertiserIdCollection(bool on) = 0;
    virtual void logIn(const std::vector<std::string>& readPermissions, std::function<void()> done) = 0;
    virtual bool isLoggedIn() = 0;
    virtual std::string userId() = 0;
};

// ---- Sign in with Apple. Main thread.
enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };
enum class AppleAuthError { Unknown, Canceled, InvalidResponse, NotHandled, Failed };
const char* appleErrorName(AppleAuthError e);

struct AppleSignInResult {
    bool ok = false;
    bool appleIdCredential = false;
    std::string userId;
    AppleAuthError error = AppleAuthError::Unknown;
    std::string errorText;
};

class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    virtual bool supported() = 0;
    virtual void credentialState(const std::string& userId,
                                 std::function<void(std::optional<AppleCredentialState>, AppleAuthError, std::string)> done) = 0;
    virtual void signIn(bool fullName, bool email, std::function<void(const AppleSignInResult&)> done) = 0;
};

// ---- Attribution and app analytics.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void setDebug(bool on) = 0;
    virtual void start(const std::string& devKey, const std::string& appId) = 0;
    virtual void sendEvent(const std::string& name, const TextParams& values) = 0;
    virtual std::string installId() = 0;
    // Ties the attribution records to the game's own id for the player.
    virtual void setCustomerUserId(const std::string& id) = 0;
};

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    // The status text ("Available" when usable) comes on a worker thread.
    virtual void checkDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void logEvent(const std::string& name, const TextParams& params) = 0;
    virtual void setCrashReporting(bool on) = 0;
};

// Product analytics: user properties and tracked events with JSON values.
class ProductAnalytics {
public:
    // Events the SDK may send on its own.
    enum AutoTrack : unsigned { AppStart = 1, AppEnd = 2, AppInstall = 4 };
    virtual ~ProductAnalytics() = default;
    virtual void start(const std::string& appId, const std::string& serverUrl) = 0;
    // The id the SDK knows this player by, and the device's id.
    virtual std::string distinctId() = 0;
    virtual std::string deviceId() = 0;
    // Shares the distinct id with the attribution SDK.
    virtual void enableAttributionSharing() = 0;
    // Only the events named in the mask are sent automatically.
    virtual void enableAutoTrack(unsigned mask) = 0;
    virtual void enableLog(bool on) = 0;
    virtual void userSetOnce(const std::string& key, const nlohmann::ordered_json& value) = 0;
    virtual void userSet(const std::string& key, const nlohmann::ordered_json& value) = 0;
    virtual void userAdd(const std::string& key, double amount) = 0;
    virtual void track(const std::string& event, const nlohmann::ordered_json& properties) = 0;
};

// The services of the current engine (the stand-ins unless a real binding replaced them).
RewardedAds& ads();
Consent& consent();
Store& store();
GoogleSignIn& googleSignIn();
SocialLogin& socialLogin();
AppleSignIn& appleSignIn();
Attribution& attribution();
AppAnalytics& appAnalytics();
ProductAnalytics& productAnalytics();

} // namespace engine::sdk
