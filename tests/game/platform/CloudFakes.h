/*
 * Lets a test play the service by hand. A request adds a line to the call log and parks its
 * success and failure actions in a slot for its kind; nothing happens until the test passes one of
 * those slots to answer. There is one pair of slots per kind, so a newer request of the same kind
 * replaces the parked actions of the older one. The ports record pop-ups and dialogs in the same
 * spirit, and a test presses a button by calling the stored action.
 */
#pragma once
// An app handler whose every request waits until the test hands an answer back, and platform ports that
// keep the pop-ups, dialogs and waiting pages they were asked for.
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh::testsupport {

using namespace AppLogic;

// Keeps each request's answers until the test hands one back.
struct ScriptedApp final : ISdkAppHandler {
    // One line per request, starting with its kind and followed by the ids that matter, such as
    // "bindOn dev apple-id 3". Tests compare whole lines or count them by their beginning.
    std::vector<std::string> calls;
    LoginSuccess loginOk;
    ErrorCallback loginFail, queryFail, bindFail, uploadFail, downloadFail, deleteFail;
    std::function<void(const LoginBindQueryResp &)> queryOk;
    // Shared by BindOn and BindChange, as is bindFail. The call log tells which of the two is
    // waiting.
    std::function<void()> bindOk;
    CloudSaveCallback uploadOk, downloadOk, deleteOk;
    // What the latest upload or download was given. The upload's version and data are kept here
    // because the call log leaves them out.
    std::string uploadedData, uploadedVersion, downloadUserId;
    int downloadType = 0;

    void InitSdk() override {}
    // Ready from the start, so code that checks the SDK first can go straight to its request.
    bool IsSdkInit() const override { return true; }
    void LoginGuest(LoginSuccess s, ErrorCallback f) override { login("guest", s, f); }
    void LoginGoogle(LoginSuccess s, ErrorCallback f) override { login("google", s, f); }
    void LoginFacebook(LoginSuccess s, ErrorCallback f) override { login("facebook", s, f); }
    void LoginApple(LoginSuccess s, ErrorCallback f) override { login("apple", s, f); }
    // The four providers park their actions in the same slots, so a retry can be answered without
    // knowing which provider it used. The kind in the log is the only difference.
    void login(const std::string &kind, LoginSuccess s, ErrorCallback f) {
        calls.push_back(kind);
        loginOk = std::move(s);
        loginFail = std::move(f);
    }
    void ExitGame() override { calls.push_back("exit"); }
    void RequestStoreReview() override {}
    void FeedBack() override {}
    void ShowUserProtocol() override {}
    void ShowPrivacyPolicy() override {}
    void InitIAP(std::function<void()>) override {}
    void PurchaseInApp(const std::string &, PurchaseSuccess, std::function<void(const std::string &)>,
                       const std::string &) override {}
    std::string GetPriceById(const std::string &) override { return {}; }
    std::string GetDeviceId() override { return "device"; }
    void QueryBinding(const std::string &type, const std::string &thirdId,
                      std::function<void(const LoginBindQueryResp &)> s, ErrorCallback f) override {
        calls.push_back("query " + type + " " + thirdId);
        queryOk = std::move(s);
        queryFail = std::move(f);
    }
    void BindOn(const std::string &uid, const std::string &thirdId, int type, std::function<void()> s,
                ErrorCallback f) override {
        calls.push_back("bindOn " + uid + " " + thirdId + " " + std::to_string(type));
        bindOk = std::move(s);
        bindFail = std::move(f);
    }
    void BindChange(const std::string &uid, const std::string &thirdId, int type, std::function<void()> s,
                    ErrorCallback f) override {
        calls.push_back("bindChange " + uid + " " + thirdId + " " + std::to_string(type));
        bindOk = std::move(s);
        bindFail = std::move(f);
    }
    void UploadCloudSaveThird(const std::string &version, const std::string &uid, const std::string &userId,
                              const std::string &data, CloudSaveCallback s, ErrorCallback f) override {
        calls.push_back("upload " + uid + " " + userId);
        uploadedVersion = version;
        uploadedData = data;
        uploadOk = std::move(s);
        uploadFail = std::move(f);
    }
    // The unnamed text argument is not recorded, so a test cannot check it through this class.
    void DownloadCloudSaveThird(const std::string &uid, const std::string &userId, const std::string &, int type,
                                CloudSaveCallback s, ErrorCallback f) override {
        calls.push_back("download " + uid + " " + userId);
        downloadUserId = userId;
        downloadType = type;
        downloadOk = std::move(s);
        downloadFail = std::move(f);
    }
    void DeleteCloudSaveThird(const std::string &uid, const std::string &userId, CloudSaveCallback s,
                              ErrorCallback f) override {
        calls.push_back("delete " + uid + " " + userId);
        deleteOk = std::move(s);
        deleteFail = std::move(f);
    }
    void CheckLoginInOtherDevice() override {}
    void UploadLoginState() override {}
    const char *HandlerName() const override { return "ScriptedApp"; }

    // Takes the action out and empties the slot before running it. The action may send a new
    // request at once, as a retry does, and that request fills the same slot; emptying it
    // afterwards would erase the new action. An empty slot means that no request is waiting, and
    // the check then fails and nothing is called. It also catches a second answer to one request.
    template <class F, class... A> static void answer(F &fn, A &&...a) {
        auto f = std::move(fn);
        fn = nullptr;
        ASSERT_TRUE(f) << "no request outstanding";
        f(std::forward<A>(a)...);
    }
    // Compares the beginning of each line only, so "upload" does not count a "download" line and
    // "bindOn" leaves out "bindChange".
    int count(const std::string &prefix) const {
        int n = 0;
        for (const auto &c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

struct Ports final : IPlatformPorts {
    std::vector<SDKOperationPopInfo> pops;
    std::vector<MessageDialogInfo> dialogs;
    // Opening and closing are counted separately, so a test can see a page that was opened and not
    // yet closed.
    int waitingOpen = 0, waitingClose = 0;
    void ApplyGoodsItem(int, bool) override {}
    void OpenMessageDialogPage(const MessageDialogInfo &info) override { dialogs.push_back(info); }
    // Reports that the page was opened, although nothing is shown. The copy in pops keeps the
    // actions alive, so a test can confirm or cancel later.
    bool OpenSDKOperationPopPage(const SDKOperationPopInfo &info) override {
        pops.push_back(info);
        return true;
    }
    int GlobalPlayerLevel() override { return 0; }
    int TargetLevelId() override { return 0; }
    void OpenNetWorkWaitingPage(float) override { ++waitingOpen; }
    void CloseNetWorkWaitingPage() override { ++waitingClose; }
};

} // namespace hh::testsupport
