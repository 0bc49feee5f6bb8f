#include "engine/sdk/StandIns.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

namespace engine::sdk {

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added later without a name. The return after it covers a value that matches no enumerator.
const char* reasonName(PurchaseFailureReason r) {
    switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

const char* appleErrorName(AppleAuthError e) {
    switch (e) {
    case AppleAuthError::Unknown: return "Unknown";
    case AppleAuthError::Canceled: return "Canceled";
    case AppleAuthError::InvalidResponse: return "InvalidResponse";
    case AppleAuthError::NotHandled: return "NotHandled";
    case AppleAuthError::Failed: return "Failed";
    }
    return "Unknown";
}

// ---- Scheduler
struct StandInScheduler::Impl {
    struct Item {
        int due;
        std::uint64_t seq;
        std::function<void()> fn;
        bool worker;
    };
    std::vector<Item> items;
    std::uint64_t seq = 0;
    bool listed = false;   // items has one: the hook sleeps while it has none
    // Declared last and so destroyed first, while items and listed, which its system uses, still
    // exist.
    StepHandle hook;

    void tick() {
        int frame = Engine::current().time().frameCount;
        // Due items are moved out before any callback runs, because a callback may call after()
        // and grow items, which would invalidate the iterator. Anything added that way is due a
        // frame later at the earliest. Erasing in place keeps the order of insertion, so callbacks
        // due on the same frame run in the order they were asked for.
        std::vector<Item> due;
        for (auto it = items.begin(); it != items.end();) {
            if (it->due <= frame) {
                due.push_back(std::move(*it));
                it = items.erase(it);
            } else {
                ++it;
            }
        }
        listed = !items.empty();
        for (auto& i : due) {
            // Joining at once keeps the frame waiting, so the callback sees another thread id but
            // never overlaps the main thread's work or the next callback. It must not throw there:
            // an exception that leaves a thread's function ends the process.
            if (i.worker) std::thread(i.fn).join();
            else i.fn();
        }
    }
};

StandInScheduler::StandInScheduler() : impl_(std::make_unique<Impl>()) {
    impl_->hook = Engine::current().addSystem(FramePoint::AsyncOps, "sdk.standins", [this] { impl_->tick(); }, &impl_->listed);
}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
StandInScheduler::~StandInScheduler() = default;

void StandInScheduler::after(int frames, std::function<void()> fn) {
    // At least one frame is added, so nothing is delivered on the frame that asked: on frame 10,
    // both 0 and 1 give frame 11, and 3 gives frame 13.
    impl_->items.push_back({Engine::current().time().frameCount + std::max(1, frames), impl_->seq++, std::move(fn), false});
    impl_->listed = true;
}

void StandInScheduler::afterOnWorker(int frames, std::function<void()> fn) {
    impl_->items.push_back({Engine::current().time().frameCount + std::max(1, frames), impl_->seq++, std::move(fn), true});
    impl_->listed = true;
}

// ---- Rewarded ads
AdInfo FakeRewardedAds::info(const std::string& unit) const {
    AdInfo i;
    i.adUnitId = unit;
    i.adFormat = "REWARDED";
    i.networkName = "StandInNetwork";
    i.networkPlacement = "standin-placement";
    i.placement = "";
    return i;
}

void FakeRewardedAds::initialize(std::function<void(const AdsConfiguration&)> onStarted) {
    ++initializeCalls;
    sched_.after(1, [this, onStarted = std::move(onStarted)] {
        // Until this runs, configuration() returns a default AdsConfiguration.
        config_ = {startOk, countryCode};
        if (onStarted) onStarted(config_);
    });
}

void FakeRewardedAds::load(const std::string& unit) {
    loadCalls.push_back(unit);
    LoadScript s;
    if (!loads.empty()) s = loads.front(), loads.pop_front();
    // The script is already used up, so the next load takes the one after it; this load gets no
    // callback and leaves readiness as it was.
    if (s.never) return;
    sched_.after(s.frames, [this, unit, s] {
        if (!listener_) return;
        if (s.ok) {
            // Set before the callback, so a listener that calls show() from onLoaded finds the ad
            // ready. With no listener at delivery, the unit is not marked ready either.
            ready_[unit] = true;
            listener_->onLoaded(unit, info(unit));
        } else {
            listener_->onLoadFailed(unit, s.error);
        }
    });
}

void FakeRewardedAds::show(const std::string& unit, const std::string& placement) {
    showCalls.push_back(unit);
    ShowScript s;
    if (!shows.empty()) s = shows.front(), shows.pop_front();
    AdInfo i = info(unit);
    i.placement = placement;
    // A show takes its script even when no ad is ready. A scripted DisplayFailed leaves a ready ad
    // ready, so the same ad can be shown again without another load.
    if (!ready_[unit] || s.kind == ShowScript::DisplayFailed) {
        sched_.after(1, [this, unit, i, s] {
            if (listener_) listener_->onDisplayFailed(unit, ready_[unit] ? s.error : "ad not ready", i);
        });
        return;
    }
    // Cleared at once rather than when the video closes: one load serves one show, and a second
    // show() before the next load fails as not ready.
    ready_[unit] = false;
    sched_.after(1, [this, unit, i] {
        if (listener_) listener_->onDisplayed(unit, i);
    });
    if (s.revenue) {
        // The amount goes on a copy, so the AdInfo given to the other callbacks carries no
        // scripted revenue.
        AdInfo paid = i;
        paid.revenue = *s.revenue;
        sched_.afterOnWorker(1, [this, unit, paid] {
            if (listener_) listener_->onRevenuePaid(unit, paid);
        });
    }
    // With the default framesToClose of 2, a show on frame 10 is displayed and paid on frame 11,
    // rewarded on 12 and hidden on 13. With 0, the reward and the hiding both fall on frame 11,
    // and the reward still comes first because it is queued first.
    if (s.kind == ShowScript::Completed)
        sched_.after(s.framesToClose, [this, unit, i, times = s.rewards] {
            // The listener is tested before each reward, since the callback itself may clear it
            // through setListener.
            for (int n = 0; n < times && listener_; ++n) listener_->onRewarded(unit, "coins", 1, i);
        });
    sched_.after(s.framesToClose + 1, [this, unit, i] {
        if (listener_) listener_->onHidden(unit, i);
    });
}

// ---- Consent
void FakeConsent::requestInfoUpdate(const ConsentRequest& request, Done done) {
    lastRequest = request;
    Step s;
    if (!updates.empty()) s = updates.front(), updates.pop_front();
    if (s.kind == Step::Never) return;
    sched_.after(1, [s, done = std::move(done)] {
        // An empty optional means success. The update leaves canRequest alone; only the form or
        // reset() changes it within this class.
        if (done) done(s.kind == Step::Error ? std::optional<std::string>(s.error) : std::nullopt);
    });
}

void FakeConsent::loadAndShowFormIfRequired(Done done) {
    Step s;
    if (!forms.empty()) s = forms.front(), forms.pop_front();
    if (s.kind == Step::Never) return;
    sched_.after(1, [this, s, done = std::move(done)] {
        if (s.kind == Step::Error) {
            if (done) done(s.error);
            return;
        }
        // Consent already held means no form, and formsShown stays as it is. A refusal (formGrants
        // false) is not an error: done still gets an empty optional, canRequest stays false, and
        // the next call shows the form again.
        if (!canRequest) {
            ++formsShown;
            canRequest = formGrants;
        }
        if (done) done(std::nullopt);
    });
}

// ---- Store
void FakeStore::initServices(const std::string& env) {
    environment = env;
    // The environment is recorded before the throw, so it can be checked after a failed start of
    // the services too.
    if (servicesThrow) throw std::runtime_error("online services unavailable");
}

void FakeStore::addProduct(std::string id, std::string price, bool available) {
    catalogue_.push_back({std::move(id), std::move(price), available, "", ""});
}

void FakeStore::start(const std::vector<std::string>& ids, StoreListener* listener) {
    ++startCalls;
    started = ids;
    listener_ = listener;
    sched_.after(1, [this] {
        if (!listener_) return;
        if (startFails) {
            listener_->onInitializeFailed(*startFails, "store start failed");
            return;
        }
        // Set before onInitialized, so the listener can already read products() inside that
        // callback. Purchases left from before follow it, so the listener hears of the start
        // first.
        up_ = true;
        listener_->onInitialized();
        // Moved out because deliver() calls the listener, which could add to pendingAtStart during
        // the loop. The clear() makes the moved-from vector surely empty.
        auto handed = std::move(pendingAtStart);
        pendingAtStart.clear();
        for (auto& id : handed) deliver(id);
    });
}

// Gives copies of the catalogue entries whose ids were passed to start(), in catalogue order, and
// nothing until the start has succeeded. The availability flag is passed on, not filtered by.
std::vector<StoreProduct> FakeStore::products() {
    std::vector<StoreProduct> out;
    if (!up_) return out;
    for (auto& p : catalogue_)
        if (std::find(started.begin(), started.end(), p.id) != started.end()) out.push_back(p);
    return out;
}

std::optional<StoreProduct> FakeStore::product(const std::string& id) {
    for (auto& p : products())
        if (p.id == id) return p;
    return std::nullopt;
}

// Builds JSON text whose Payload is itself a string. For GooglePlay that string holds JSON whose
// "json" field is once more JSON text, so a reader parses three times to reach the order.
// Transaction T1 gives orderId "GPA.T1", purchaseToken "token-T1" and signature "sig-T1".
std::string FakeStore::receiptFor(const std::string& productId, const std::string& tx) const {
    nlohmann::ordered_json r;
    r["Store"] = receiptStore;
    r["TransactionID"] = tx;
    if (receiptStore == "GooglePlay") {
        nlohmann::ordered_json data{{"orderId", "GPA." + tx}, {"productId", productId}, {"purchaseToken", "token-" + tx}};
        r["Payload"] = nlohmann::ordered_json{{"json", data.dump()}, {"signature", "sig-" + tx}}.dump();
    } else if (receiptStore == "AppleAppStore") {
        r["Payload"] = "apple-receipt-" + tx;
    } else {
        r["Payload"] = "ThisIsFakeReceiptData";
    }
    return r.dump();
}

void FakeStore::deliver(const std::string& productId) {
    if (!listener_) return;
    StoreProduct p;
    // An id that product() does not find is still delivered, with only its id, transaction and
    // receipt filled in.
    if (auto found = product(productId)) p = *found;
    p.id = productId;
    // Each delivery gets a new number, even for the same product: T1, then T2.
    p.transactionId = "T" + std::to_string(nextTransaction_++);
    p.receipt = receiptFor(productId, p.transactionId);
    // The listener runs before the entry is added, so a purchase handed over from inside
    // processPurchase is recorded ahead of the outer one. The result is only recorded; it triggers
    // no second delivery.
    processed.emplace_back(productId, listener_->processPurchase(p));
}

void FakeStore::initiatePurchase(const std::string& productId) {
    purchaseCalls.push_back(productId);
    PurchaseScript s;
    if (!purchases.empty()) s = purchases.front(), purchases.pop_front();
    if (s.kind == PurchaseScript::Hold) {
        deferred_.push_back(productId);
        return;
    }
    if (s.kind == PurchaseScript::Defer) {
        // Queued now, while the listener is told on the next frame; releaseDeferred() can
        // therefore deliver the purchase from this moment on.
        deferred_.push_back(productId);
        sched_.after(1, [this, productId] {
            if (listener_) listener_->onPurchaseDeferred(productId);
        });
        return;
    }
    sched_.after(1, [this, productId, s] {
        if (s.kind == PurchaseScript::Fail) {
            if (listener_) listener_->onPurchaseFailed(productId, s.reason, s.message);
            return;
        }
        deliver(productId);
    });
}

// Delivers within the call, without waiting for a frame. The list is emptied first, so purchases
// deferred by the listener meanwhile wait for the next release.
void FakeStore::releaseDeferred() {
    auto ids = std::move(deferred_);
    deferred_.clear();
    for (auto& id : ids) deliver(id);
}

// ---- Google sign-in
void FakeGoogleSignIn::answer(std::deque<Script>& q, GoogleSignInResult def, Done done) {
    Script s{def, false};
    if (!q.empty()) s = q.front(), q.pop_front();
    if (s.never) return;
    sched_.afterOnWorker(1, [s, done = std::move(done)] {
        if (done) done(s.result);
    });
}

void FakeGoogleSignIn::signInSilently(Done done) {
    ++silentCalls;
    answer(silent, {GoogleSignInResult::Failed, "", "sign-in required"}, std::move(done));
}

void FakeGoogleSignIn::signIn(Done done) {
    ++interactiveCalls;
    answer(interactive, {GoogleSignInResult::Success, "google-user", ""}, std::move(done));
}

// ---- Social login
void FakeSocialLogin::init(std::function<void()> onInit, std::function<void(bool)> hide) {
    // Kept for a test to call; nothing in this class calls it.
    onHide = std::move(hide);
    sched_.after(1, [this, onInit = std::move(onInit)] {
        initialized_ = initOk;
        // Runs even when initOk is false, so the caller has to ask isInitialized() for the
        // outcome. logIn works the same way with isLoggedIn(), and a refused login also ends an
        // earlier one.
        if (onInit) onInit();
    });
}

void FakeSocialLogin::logIn(const std::vector<std::string>& perms, std::function<void()> done) {
    permissions = perms;
    sched_.after(1, [this, done = std::move(done)] {
        loggedIn_ = loginGranted;
        if (done) done();
    });
}

// ---- Apple
void FakeAppleSignIn::credentialState(const std::string&,
                                      std::function<void(std::optional<AppleCredentialState>, AppleAuthError, std::string)> done) {
    sched_.after(1, [this, done = std::move(done)] {
        // The error argument is only a filler here, since a state is always given; the user id
        // asked about plays no part.
        if (done) done(state, AppleAuthError::Unknown, "");
    });
}

void FakeAppleSignIn::signIn(bool, bool, std::function<void(const AppleSignInResult&)> done) {
    sched_.after(1, [this, done = std::move(done)] {
        if (done) done(result);
    });
}

// ---- Analytics
void appendAnalyticsLine(const std::string& service, const nlohmann::ordered_json& line) {
    if (!Engine::exists()) return;
    auto dir = Engine::current().config().persistentDataPath;
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir / "analytics", ec);
    // Readable by the player only, like the save: the lines carry the player's ids.
    const auto file = dir / "analytics" / (service + ".jsonl");
    // Bounded: a full file becomes the one older file (replacing the one before), and a new file starts.
    if (auto size = std::filesystem::file_size(file, ec); !ec && size >= kAnalyticsFileCap) {
        auto older = file;
        older += ".1";
        std::filesystem::rename(file, older, ec);
        // If the move fails, the full file is deleted instead, so that it cannot keep growing.
        if (ec) std::filesystem::remove(file, ec);
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = line.dump() + '\n';
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write may be interrupted or take only part of the text, so the loop resumes at done.
        // Any other error gives up on the rest of the line without telling the caller.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void appendAnalyticsLine(const std::string& service, const std::string& name, const TextParams& params) {
    nlohmann::ordered_json line{{"event", name}};
    // The event name comes first in the line. A parameter with the key "event" would replace it.
    for (auto& [k, v] : params) line[k] = v;
    appendAnalyticsLine(service, line);
}

void FakeProductAnalytics::start(const std::string& app, const std::string& url) {
    appId = app;
    serverUrl = url;
    started = true;
    calls.push_back("start");
}

void FakeProductAnalytics::userSetOnce(const std::string& key, const nlohmann::ordered_json& value) {
    // Any stored value counts as set, even null; a repeated call changes nothing and writes no
    // line.
    if (!user.contains(key)) userSet(key, value);
}

void FakeProductAnalytics::userSet(const std::string& key, const nlohmann::ordered_json& value) {
    user[key] = value;
    appendAnalyticsLine("product_analytics", nlohmann::ordered_json{{"user_set", key}, {"value", value}});
}

void FakeProductAnalytics::userAdd(const std::string& key, double amount) {
    // A missing or non-numeric property counts as 0: adding 2 and then 1.5 to a new key stores 2
    // and then 3.5. The line written holds the new total, not the amount added.
    double now = user.contains(key) && user[key].is_number() ? user[key].get<double>() : 0;
    userSet(key, now + amount);
}

void FakeProductAnalytics::track(const std::string& event, const nlohmann::ordered_json& properties) {
    tracked.emplace_back(event, properties);
    appendAnalyticsLine("product_analytics", nlohmann::ordered_json{{"event", event}, {"properties", properties}});
}

void FakeAttribution::start(const std::string& key, const std::string& app) {
    devKey = key;
    appId = app;
    started = true;
    calls.push_back("start");
}

void FakeAttribution::sendEvent(const std::string& name, const TextParams& values) {
    events.emplace_back(name, values);
    appendAnalyticsLine("attribution", name, values);
}

void FakeAppAnalytics::checkDependencies(std::function<void(const std::string&)> done) {
    sched_.afterOnWorker(1, [this, done = std::move(done)] {
        if (done) done(status);
    });
}

void FakeAppAnalytics::logEvent(const std::string& name, const TextParams& params) {
    events.emplace_back(name, params);
    appendAnalyticsLine("app_analytics", name, params);
}

// ---- The set
StandIns::StandIns() = default;

StandIns& standins() { return Engine::current().service<StandIns>(); }

// These accessors return the SDK interfaces, but the calls land in the same objects that a test
// scripts and inspects through standins().
RewardedAds& ads() { return standins().ads; }
Consent& consent() { return standins().consent; }
Store& store() { return standins().store; }
GoogleSignIn& googleSignIn() { return standins().google; }
SocialLogin& socialLogin() { return standins().social; }
AppleSignIn& appleSignIn() { return standins().apple; }
Attribution& attribution() { return standins().attribution; }
AppAnalytics& appAnalytics() { return standins().analytics; }
ProductAnalytics& productAnalytics() { return standins().product; }

} // namespace engine::sdk
