#pragma once
// The app and ad SDK facades the launch reaches the outside services through. Until the platform services
// are built they answer at once: the app SDK is ready after Init, consent and tracking permission are over
// as soon as they are asked for, and exiting quits the app.
#include "engine/async/Routine.h"

namespace AppLogic {

class SdkAppManager {
public:
    static void Init();
    static bool IsSdkInit();
    // Ends once the app SDK reports its start-up done.
    static engine::Routine InitSuccess();
    static void Update() {}
    static void ExitGame();
};

class SdkAdManager {
public:
    static void Init();
    static void RequestGoogleCMP();
    static bool IsUMPAndATTOver();
    static void InitSdk();
    static bool IsSdkStarted();
};

} // namespace AppLogic
