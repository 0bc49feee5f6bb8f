#pragma once
// Sign-in adapters: each signs the player in with an outside account, sets that account's id as the service
// login's third id and logs in to the publisher's service, relaying its answer unchanged.
#include "game/publisher/TaviTypes.h"

#include "engine/sdk/Sdk.h"

#include <functional>
#include <string>

namespace TaviGameSDK_Google {

struct QVGoogleLoginParam : TaviGameSDK_Core::QVLoginParam {
    std::string webClientId;
};

class TaviGoogleLogin {
public:
    static TaviGoogleLogin& instance();
    void Login(const QVGoogleLoginParam& param);
    // A silent sign-in; action(true) once the Google user id is known.
    void IsLogin(std::function<void(bool)> action);

    std::string mGoogleUid;
    bool configuration = false;
    QVGoogleLoginParam mQVLoginParam;

private:
    void OnAuthenticationFinished(const engine::sdk::GoogleSignInResult& r);
    void taviLogin();
};

} // namespace TaviGameSDK_Google

namespace TaviGameSDK_Facebook {

class TaviFacebookLogin {
public:
    static TaviFacebookLogin& instance();
    void initSDK(std::function<void(bool)> action);
    void login(const TaviGameSDK_Core::QVLoginParam& param);
    bool isLoggedIn();
    std::string getUserId();

    std::function<void(bool)> mInitAction;
    TaviGameSDK_Core::QVLoginParam mQVLoginParam;

private:
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void AuthCallback();
    void taviLogin();
};

} // namespace TaviGameSDK_Facebook

namespace TaviGameSDK_Apple {

class TaviApple {
public:
    static TaviApple& instance();
    void initSDK(std::function<void(bool)> action);
    std::string getUserId();
    void checkCredentialStatusForUserId(const std::string& appleUserId);
    void login(const TaviGameSDK_Core::QVLoginParam& param);
    bool isLoggedIn() const { return isLogin; }

    bool appleAuthManager = false;
    bool isLogin = false;
    std::string mAppleUserId;
    std::function<void(bool)> mInitAction;
    TaviGameSDK_Core::QVLoginParam mQVLoginParam;

private:
    void AppleLogin();
    void taviLogin();
};

} // namespace TaviGameSDK_Apple
