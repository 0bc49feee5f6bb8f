#pragma once
// The launch steps: each recorded step carries a fixed progress and tip for the loading bar, and is timed
// against the real time since start-up with one log line per step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NxGame::GameApp {

enum class AppLaunchStepType : int {
    Start = 0,
    StartLoadGameMainScene = 1,
    StartLoadAppLaunchAsset = 2,
    InitAppLaunchUi = 3,
    LoadGameCoreAssetPackage = 4,
    SDKInit = 5,
    GuestLogin = 6,
    InitApp = 7,
    OpenSimLevel = 8,
    InitSimLevel_EntryLevelPost = 9,
    StartCloseAppLaunchUi = 10,
    CloseAppLaunchUi = 11,
    End = 12,
};
std::string_view AppLaunchStepTypeName(AppLaunchStepType step);

struct AppLaunchStepProgressInfo {
    float Progress = 0;
    std::string Idt;
};

struct AppLoadingAnalysisEvent {
    AppLaunchStepType Step{};
    std::optional<double> LastDuration;
    double TotalDuration = 0;
};

class AppLaunchStepStatistic {
public:
    using StepListener = std::function<void(const AppLoadingAnalysisEvent &)>;

    static void Start();
    static void SetCurrentStep(AppLaunchStepType newStep);
    static void End();

    static const AppLaunchStepProgressInfo &CurrentProgressInfo();
    // Subscribers of every recorded step; the id removes one again.
    static int AddOnStepChanged(StepListener listener);
    static void RemoveOnStepChanged(int id);

    // Recorded steps with their real time in seconds, in order.
    static const std::vector<std::pair<AppLaunchStepType, double>> &Steps();
    static bool IsEnd();
    // The step table; steps without an entry keep the progress and tip before them.
    static const AppLaunchStepProgressInfo *ProgressInfoOf(AppLaunchStepType step);
    // Where the step times come from (tests); the engine's real time since start-up by default.
    static void SetRealtimeSource(std::function<double()> source);
    // Back to a fresh run (tests).
    static void Reset();
};

} // namespace NxGame::GameApp
