/*
 * Signs the player in with Google, Facebook or Apple and then with the publisher's service. Each
 * adapter keeps the request in mQVLoginParam while the outside SDK works, since the answer comes
 * in a later callback. A session that already exists skips the interactive step; either way the
 * path ends in taviLogin, which hands over to serviceLogin. Google and Apple also keep the account
 * id in preferences, where Apple's start looks for it; Facebook asks its SDK each time.
 */
#include "game/publisher/adapters/TaviSignIn.h"

#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using TaviGameSDK_Core::QVErrorResp;
using TaviGameSDK_Core::QVLoginParam;
using TaviGameSDK_Core::QVLoginResp;
using TaviGameSDK_Core::TaviLogUtil;

namespace {

// Google and Apple share one preference, named after the app's bundle identifier.
std::string storedIdKey() { return TaviGameSDK_Core::TaviAppInfo::current().identifier; }

void storeId(const std::string& id) {
    engine::prefs::setString(storedIdKey(), id);
    engine::prefs::save();
}

void forgetId() {
    engine::prefs::deleteKey(storedIdKey());
    engine::prefs::save();
}

// Failures that arise before the service login all carry the code "-1" and differ in their
// message; the service's own errors pass through serviceLogin with their own code.
void failWith(const QVLoginParam& p, const std::string& msg) {
    if (p.fail) p.fail(QVErrorResp("-1", msg));
}

// The service login with the provider's id as third id; its answer goes to the caller as it came.
void serviceLogin(const QVLoginParam& caller, const std::string& uid, const std::string& thirdId,
                  std::function<void(const QVLoginResp&)> onSuccess = {}) {
    // The third id is not part of the login parameter, so it has to be set before login is called.
    TaviGameSDK_Core::TaviGameServerLogin::setThirdId(thirdId);
    QVLoginParam p;
    p.uid = uid;
    // The caller's parameter is captured by value: it comes from an adapter's member, which a
    // later login may overwrite before this answer arrives.
    p.success = [caller, onSuccess](const QVLoginResp& r) {
        if (onSuccess) onSuccess(r);
        if (caller.success) caller.success(r);
    };
    p.fail = [caller](const QVErrorResp& e) {
        if (caller.fail) caller.fail(e);
    };
    TaviGameSDK_Core::TaviGame::login(p);
}

} // namespace

namespace TaviGameSDK_Google {

constexpr const char* kTag = "TaviGoogleLogin";

TaviGoogleLogin& TaviGoogleLogin::instance() { return engine::service<TaviGoogleLogin>(); }

void TaviGoogleLogin::Login(const QVGoogleLoginParam& param) {
    mQVLoginParam = param;
    TaviLogUtil::logI(kTag, "webClientId: " + param.webClientId);
    // The client is configured once; later calls keep the first webClientId.
    if (!configuration) {
        engine::sdk::googleSignIn().configure(param.webClientId, true);
        configuration = true;
    }
    // When this answers true, IsLogin has already set and stored mGoogleUid, which taviLogin
    // needs.
    IsLogin([this](bool signedIn) {
        if (signedIn) {
            taviLogin();
            return;
        }
        // The interactive sign-in completes on a worker thread.
        engine::sdk::googleSignIn().signIn([this](const engine::sdk::GoogleSignInResult& r) {
            // The result is copied into the posted task, as that task runs after the callback's
            // reference may be gone.
            engine::mainthread::post([this, r] { OnAuthenticationFinished(r); });
        });
    });
}

void TaviGoogleLogin::IsLogin(std::function<void(bool)> action) {
    engine::sdk::googleSignIn().signInSilently([this, action](const engine::sdk::GoogleSignInResult& r) {
        engine::mainthread::post([this, action, r] {
            // Every status but Success counts as signed out and drops the stored id, so Login goes
            // on to the interactive sign-in with nothing stored.
            if (r.status != engine::sdk::GoogleSignInResult::Success) {
                TaviLogUtil::logE(kTag, "User not logged in or session expired.");
                forgetId();
                if (action) action(false);
                return;
            }
            mGoogleUid = r.userId;
            TaviLogUtil::logI(kTag, "User is logged in and google uid: " + mGoogleUid);
            storeId(mGoogleUid);
            if (action) action(true);
        });
    });
}

void TaviGoogleLogin::OnAuthenticationFinished(const engine::sdk::GoogleSignInResult& r) {
    // Both early returns leave mGoogleUid and the preference untouched and end the login with the
    // caller's fail.
    if (r.status == engine::sdk::GoogleSignInResult::Cancelled) return failWith(mQVLoginParam, "Sign-in canceled");
    if (r.status == engine::sdk::GoogleSignInResult::Failed) return failWith(mQVLoginParam, "Sign-in failed: " + r.error);
    mGoogleUid = r.userId;
    TaviLogUtil::logI(kTag, "google uid: " + mGoogleUid);
    storeId(mGoogleUid);
    taviLogin();
}

void TaviGoogleLogin::taviLogin() {
    // The caller's uid wins, and the Google id fills in when it is empty. With uid "u7" and Google
    // id "g42" the service gets uid "u7" and third id "g42"; with no uid it gets "g42" for both.
    std::string uid = mQVLoginParam.uid.empty() ? mGoogleUid : mQVLoginParam.uid;
    TaviLogUtil::logI(kTag, "taviLogin uid: " + uid + " , thirdid: " + mGoogleUid);
    serviceLogin(mQVLoginParam, uid, mGoogleUid, [](const QVLoginResp& r) { TaviLogUtil::logI(kTag, "taviLogin userId: " + r.userId); });
}

} // namespace TaviGameSDK_Google

namespace TaviGameSDK_Facebook {

TaviFacebookLogin& TaviFacebookLogin::instance() { return engine::service<TaviFacebookLogin>(); }

void TaviFacebookLogin::initSDK(std::function<void(bool)> action) {
    // Stored first, because InitCallback reads it once the SDK has finished starting.
    mInitAction = std::move(action);
    auto& sdk = engine::sdk::socialLogin();
    if (!sdk.isInitialized()) {
        sdk.init([this] { InitCallback(); }, [this](bool shown) { OnHideGame(shown); });
        return;
    }
    sdk.activateApp();
    if (mInitAction) mInitAction(true);
}

void TaviFacebookLogin::InitCallback() {
    auto& sdk = engine::sdk::socialLogin();
    // The callback carries no result, so the SDK's own state tells whether the start worked.
    if (!sdk.isInitialized()) {
        engine::logError("TaviFacebookLogin: the SDK did not start");
        if (mInitAction) mInitAction(false);
        return;
    }
    engine::logInfo("TaviFacebookLogin: SDK started");
    // Advertiser tracking follows the player's consent; it is never switched on without it.
    bool consent = TaviGameSDK_CMP::TaviGoogleCMP::consentGranted();
    // All three switches are set before activateApp, so the activation already runs under the
    // player's choice.
    sdk.setAdvertiserTracking(consent);
    sdk.setAutoLogAppEvents(consent);
    sdk.setAdvertiserIdCollection(consent);
    sdk.activateApp();
    if (mInitAction) mInitAction(true);
}

// Time stands still (scale 0) while the SDK covers the game and runs again (scale 1) when the game
// is shown.
void TaviFacebookLogin::OnHideGame(bool isGameShown) { engine::time().timeScale = isGameShown ? 1.f : 0.f; }

void TaviFacebookLogin::login(const QVLoginParam& param) {
    mQVLoginParam = param;
    // An open session goes straight to the service, without a dialog.
    if (isLoggedIn()) return taviLogin();
    engine::sdk::socialLogin().logIn({"public_profile", "email"}, [this] { AuthCallback(); });
}

void TaviFacebookLogin::AuthCallback() {
    // AuthCallback gets no result either: any dialog that ends without a session is reported as a
    // cancelled login.
    if (isLoggedIn()) return taviLogin();
    engine::logError("TaviFacebookLogin: login cancelled");
    failWith(mQVLoginParam, "User cancelled login");
}

bool TaviFacebookLogin::isLoggedIn() { return engine::sdk::socialLogin().isLoggedIn(); }
std::string TaviFacebookLogin::getUserId() { return isLoggedIn() ? engine::sdk::socialLogin().userId() : ""; }

void TaviFacebookLogin::taviLogin() {
    // Same choice of uid as for Google; the third id is the Facebook user id in both cases.
    std::string uid = mQVLoginParam.uid.empty() ? getUserId() : mQVLoginParam.uid;
    serviceLogin(mQVLoginParam, uid, getUserId());
}

} // namespace TaviGameSDK_Facebook

namespace TaviGameSDK_Apple {

TaviApple& TaviApple::instance() { return engine::service<TaviApple>(); }

void TaviApple::initSDK(std::function<void(bool)> action) {
    mInitAction = std::move(action);
    // On an unsupported device appleAuthManager stays false, so a later interactive login fails
    // with a message instead of reaching the SDK.
    if (!engine::sdk::appleSignIn().supported()) {
        if (mInitAction) mInitAction(false);
        return;
    }
    appleAuthManager = true;
    // With a stored id the answer to the caller is left to the credential check. Without one, true
    // means only that sign-in can be used, not that the player is signed in.
    if (engine::prefs::hasKey(storedIdKey())) {
        checkCredentialStatusForUserId(getUserId());
        return;
    }
    if (mInitAction) mInitAction(true);
}

// Reads the preference, not mAppleUserId, so the id is there after a restart, before any new
// sign-in.
std::string TaviApple::getUserId() { return engine::prefs::getString(storedIdKey()); }

void TaviApple::checkCredentialStatusForUserId(const std::string& appleUserId) {
    // This method is public and can be called before initSDK, when no manager is set.
    if (!appleAuthManager) {
        engine::logError("TaviApple: no sign-in manager");
        if (mInitAction) mInitAction(false);
        return;
    }
    engine::sdk::appleSignIn().credentialState(
        appleUserId, [this](std::optional<engine::sdk::AppleCredentialState> state, engine::sdk::AppleAuthError err, std::string text) {
            using S = engine::sdk::AppleCredentialState;
            // No state means the check itself failed, which says nothing about the account:
            // isLogin and the stored id stay as they are, and the start still counts as
            // successful.
            if (!state) {
                engine::logError(std::string("TaviApple: credential check failed: ") + engine::sdk::appleErrorName(err) + " | " + text);
                if (mInitAction) mInitAction(true);
                return;
            }
            switch (*state) {
            case S::Revoked:
            case S::NotFound:
                engine::logError("TaviApple: the credential is revoked or unknown");
                // The start succeeds, but the next login must go through AppleLogin.
                isLogin = false;
                if (mInitAction) mInitAction(true);
                forgetId();
                break;
            case S::Authorized:
                engine::logInfo("TaviApple: the credential is authorized");
                // From here login skips Apple's dialog and uses the stored id for the service.
                isLogin = true;
                if (mInitAction) mInitAction(true);
                break;
            case S::Transferred:
                // The account moved to another developer team: the stored id no longer signs in. A failure, so
                // the caller does not wait; the next login asks the player to sign in again.
                engine::logError("TaviApple: the credential was transferred to another team");
                isLogin = false;
                if (mInitAction) mInitAction(false);
                break;
            }
        });
}

void TaviApple::login(const QVLoginParam& param) {
    mQVLoginParam = param;
    if (isLogin) return taviLogin();
    AppleLogin();
}

void TaviApple::AppleLogin() {
    if (!appleAuthManager) return failWith(mQVLoginParam, "Sign in with Apple failed: appleAuthManager is null");
    engine::sdk::appleSignIn().signIn(true, true, [this](const engine::sdk::AppleSignInResult& r) {
        if (!r.ok) {
            isLogin = false;
            return failWith(mQVLoginParam, std::string("Sign in with Apple failed: ") + engine::sdk::appleErrorName(r.error) + " | " +
                                               r.errorText);
        }
        // A result can be ok and still lack an Apple ID credential; that counts as a failed
        // sign-in.
        if (!r.appleIdCredential) {
            isLogin = false;
            return failWith(mQVLoginParam, "Sign in with Apple failed: appleIdCredential is null");
        }
        isLogin = true;
        mAppleUserId = r.userId;
        // Must come before taviLogin, which takes the id from the preference through getUserId.
        storeId(mAppleUserId);
        engine::logInfo("TaviApple: signed in");
        taviLogin();
    });
}

void TaviApple::taviLogin() {
    std::string uid = mQVLoginParam.uid.empty() ? getUserId() : mQVLoginParam.uid;
    serviceLogin(mQVLoginParam, uid, getUserId());
}

} // namespace TaviGameSDK_Apple
