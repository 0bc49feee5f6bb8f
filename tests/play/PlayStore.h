#pragma once
// A test store put in place of the platform's store for a play scenario: every purchase succeeds with the
// next order id, unless the scenario asks the store to answer a purchase with an order it delivered before
// (a store that hands the same order over twice). Everything else goes to the platform handler it replaced.
#include "game/platform/SdkAppManager.h"

#include <string>
#include <vector>

namespace play {

class PlayStore final : public AppLogic::ISdkAppHandler {
public:
    // Installs itself in place of the running handler, and puts that one back when it goes.
    PlayStore() : inner_(AppLogic::SdkAppManager::Handler()) { AppLogic::SdkAppManager::Init(this); }
    ~PlayStore() override { AppLogic::SdkAppManager::Init(inner_); }
    PlayStore(const PlayStore &) = delete;
    PlayStore &operator=(const PlayStore &) = delete;

    // The next purchase is answered with the order delivered last.
    bool repeatLastOrder = false;
    // Until the store has answered its products, every price reads "loading", as the platform's store does.
    bool pricesAnswered = true;
    std::vector<std::string> bought; // the products asked for, in order

    void PurchaseInApp(const std::string &skuId, AppLogic::PurchaseSuccess succ,
                       std::function<void(const std::string &)>, const std::string &) override {
        bought.push_back(skuId);
        if (!repeatLastOrder || lastOrder_.empty())
            lastOrder_ = "play-order-" + std::to_string(bought.size());
        repeatLastOrder = false;
        if (succ)
            succ(skuId, lastOrder_);
    }
    std::string GetPriceById(const std::string &skuId) override {
        return pricesAnswered ? inner_->GetPriceById(skuId) : std::string("loading");
    }
    const char *HandlerName() const override { return "PlayStore"; }

    void InitSdk() override {}
    bool IsSdkInit() const override { return inner_->IsSdkInit(); }
    void LoginGuest(AppLogic::LoginSuccess s, AppLogic::ErrorCallback f) override { inner_->LoginGuest(s, f); }
    void LoginGoogle(AppLogic::LoginSuccess s, AppLogic::ErrorCallback f) override { inner_->LoginGoogle(s, f); }
    void LoginFacebook(AppLogic::LoginSuccess s, AppLogic::ErrorCallback f) override { inner_->LoginFacebook(s, f); }
    void LoginApple(AppLogic::LoginSuccess s, AppLogic::ErrorCallback f) override { inner_->LoginApple(s, f); }
    void ExitGame() override { inner_->ExitGame(); }
    void RequestStoreReview() override { inner_->RequestStoreReview(); }
    void FeedBack() override { inner_->FeedBack(); }
    void ShowUserProtocol() override { inner_->ShowUserProtocol(); }
    void ShowPrivacyPolicy() override { inner_->ShowPrivacyPolicy(); }
    void InitIAP(std::function<void()> done) override { inner_->InitIAP(done); }
    std::string GetDeviceId() override { return inner_->GetDeviceId(); }
    void QueryBinding(const std::string &type, const std::string &id,
                      std::function<void(const AppLogic::LoginBindQueryResp &)> s, AppLogic::ErrorCallback f) override {
        inner_->QueryBinding(type, id, s, f);
    }
    void BindOn(const std::string &uid, const std::string &id, int type, std::function<void()> s,
                AppLogic::ErrorCallback f) override {
        inner_->BindOn(uid, id, type, s, f);
    }
    void BindChange(const std::string &uid, const std::string &id, int type, std::function<void()> s,
                    AppLogic::ErrorCallback f) override {
        inner_->BindChange(uid, id, type, s, f);
    }
    void UploadCloudSaveThird(const std::string &v, const std::string &uid, const std::string &user,
                              const std::string &data, AppLogic::CloudSaveCallback s, AppLogic::ErrorCallback f) override {
        inner_->UploadCloudSaveThird(v, uid, user, data, s, f);
    }
    void DownloadCloudSaveThird(const std::string &uid, const std::string &user, const std::string &id, int type,
                                AppLogic::CloudSaveCallback s, AppLogic::ErrorCallback f) override {
        inner_->DownloadCloudSaveThird(uid, user, id, type, s, f);
    }
    void DeleteCloudSaveThird(const std::string &uid, const std::string &user, AppLogic::CloudSaveCallback s,
                              AppLogic::ErrorCallback f) override {
        inner_->DeleteCloudSaveThird(uid, user, s, f);
    }
    void CheckLoginInOtherDevice() override { inner_->CheckLoginInOtherDevice(); }
    void UploadLoginState() override { inner_->UploadLoginState(); }

private:
    AppLogic::ISdkAppHandler *inner_;
    std::string lastOrder_;
};

} // namespace play
