/*
 * Checks the app:: functions, which act on the engine of the live Harness. Settings, quit requests
 * and opened URLs are read back through app:: or the engine itself, and a new Harness starts again
 * from the defaults. The device id is the exception: it lives in the persistent folder and
 * outlasts the engine.
 */
#include "engine/core/App.h"
#include "engine/core/Guid.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(App, SettingsReadAndWriteLikeVariablesPerEngine) {
    {
        Harness h;
        app::targetFrameRate = 30;
        app::runInBackground = true;
        EXPECT_EQ(static_cast<int>(app::targetFrameRate), 30);
        EXPECT_EQ(h.engine().targetFrameRate, 30);
        EXPECT_TRUE(app::runInBackground);
        EXPECT_EQ(app::persistentDataPath(), h.persistentDataPath());
    }
    // The first harness is gone by now, so its 30 and true must not carry over.
    Harness fresh;
    EXPECT_EQ(static_cast<int>(app::targetFrameRate), 60);
    EXPECT_FALSE(app::runInBackground);
    EXPECT_FALSE(app::isMobilePlatform());
    app::setPlatform(Platform::Android);
    EXPECT_TRUE(app::isMobilePlatform());
}

TEST(App, QuitWaitsForTheEndOfTheFrameAndCanBeRefused) {
    Harness h;
    bool refuse = true;
    int asked = 0;
    // The key gives the lambda an identity that can be compared, which removing it later relies
    // on.
    auto listener = Delegate<bool()>(DelegateKey{&refuse, "refuse"}, [&] {
        ++asked;
        return !refuse;
    });
    app::wantsToQuit() += listener;
    int quitCalls = 0;
    auto onQuit = h.engine().addQuitListener([&] { ++quitCalls; });

    app::quit();
    EXPECT_FALSE(app::isQuitting());
    // quit() only files a request; the listener is asked during the step and its false keeps the
    // app running.
    h.step();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(app::isQuitting());

    refuse = false;
    app::quit();
    h.step();
    EXPECT_TRUE(app::isQuitting());
    EXPECT_EQ(quitCalls, 1);

    app::wantsToQuit() -= listener;
    EXPECT_EQ(app::wantsToQuit().size(), 0u);
}

TEST(App, DeviceIdIsKeptInThePersistentFolder) {
    auto folder = std::filesystem::temp_directory_path() / ("hh-device-id-" + newGuid().toString());
    // The harness dies at the end of each call, so two calls act as two runs of the app.
    auto run = [&] {
        Harness h({.persistentDataPath = folder});
        auto id = app::deviceUniqueIdentifier();
        EXPECT_EQ(app::deviceUniqueIdentifier(), id);
        return id;
    };
    std::string first = run();
    EXPECT_TRUE(Guid::parse(first));
    EXPECT_EQ(run(), first);   // a later run on the same folder reads it back
    std::filesystem::remove_all(folder);
    // With the folder removed there is nothing to read back, so a new id is made.
    EXPECT_NE(run(), first);
    std::filesystem::remove_all(folder);
}

TEST(App, OpenUrlIsRecorded) {
    Harness h;
    app::openUrl("https://example.invalid/privacy");
    EXPECT_EQ(app::openedUrls(), (std::vector<std::string>{"https://example.invalid/privacy"}));
}
