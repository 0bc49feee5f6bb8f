/*
 * Joins the page fixture with a CloudSaveManager that talks to fakes through two global hooks. The
 * hooks are set before the manager is built, and launchLogin then plays a login whose answer the
 * test supplies.
 */
#pragma once
// The account pages on their real templates, over a scripted app handler and recording platform ports.
#include "PageFixture.h"
#include "tests/game/platform/CloudFakes.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/CloudSaveManager.h"
#include "game/record/RecordManager.h"

#include <gtest/gtest.h>

namespace settingstest {

using namespace AppLogic;
using hh::testsupport::Ports;
using hh::testsupport::ScriptedApp;
using Nerith::Framework::RecordHelper::RecordManager;

inline std::string text(const std::string &key) { return Nerith::Framework::UiUtility::GetText(key); }

inline LoginResp loginResp(std::string uid, std::string userId) {
    LoginResp r;
    r.Uid = std::move(uid);
    r.UserId = std::move(userId);
    return r;
}

struct AccountPages : PageFixture, ::testing::Test {
    ScriptedApp app;
    Ports ports;
    std::unique_ptr<CloudSaveManager> cs;

    AccountPages() {
        SdkAppManager::Init(&app);
        SetPlatformPorts(&ports);
        RecordManager::Load();
        cs = std::make_unique<CloudSaveManager>();
    }
    ~AccountPages() override {
        // The manager goes while its hooks still stand. They are cleared next, since app and ports
        // die with this fixture.
        cs.reset();
        SetPlatformPorts(nullptr);
        SdkAppManager::Init(nullptr);
    }
    void launchLogin(const std::string &userId) {
        cs->Login([this] { cs->IsGameBoostLoginSuccess = true; }, [](const ErrorResp &) {});
        // Login only leaves its callback in loginOk; answering it completes the login.
        ScriptedApp::answer(app.loginOk, loginResp("uid-1", userId));
    }
    AccountPage *account() { return open<AccountPage>(UIPageId::AccountPage); }
};

} // namespace settingstest
