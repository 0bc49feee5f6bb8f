/*
 * Keeps one process-wide record of launch steps and reports each new one. A run opens with Start,
 * passes through SetCurrentStep for each phase and closes with End, after which further steps are
 * ignored until Start or Reset. SetCurrentStep does the work: it stamps the step, updates the
 * progress shown on the loading bar, derives the durations from the stored stamps, calls the
 * listeners and writes the log line. Nothing here takes a lock, so calls must not overlap between
 * threads.
 */
#include "game/framework/boot/AppLaunchStepStatistic.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace NxGame::GameApp {
namespace {

struct StatisticState {
    std::vector<std::pair<AppLaunchStepType, double>> steps;
    bool isEnd = false;
    AppLaunchStepProgressInfo current;
    std::vector<std::pair<int, AppLaunchStepStatistic::StepListener>> listeners;
    int nextId = 1;
    std::function<double()> realtime;
};

// Built on the first call, so a caller that runs during static initialisation still finds it
// ready.
StatisticState &state() {
    static StatisticState s;
    return s;
}

// Progress rises with the step order. Steps left out, such as InitAppLaunchUi and End, have no
// value of their own.
const std::map<AppLaunchStepType, AppLaunchStepProgressInfo> &progressMap() {
    static const std::map<AppLaunchStepType, AppLaunchStepProgressInfo> map = {
        {AppLaunchStepType::Start, {0.0f, ""}},
        {AppLaunchStepType::LoadGameCoreAssetPackage, {0.2f, ""}},
        {AppLaunchStepType::SDKInit, {0.3f, "Loading_Tips_SDK"}},
        {AppLaunchStepType::GuestLogin, {0.6f, "Loading_Tips_Tourist"}},
        {AppLaunchStepType::InitApp, {0.7f, ""}},
        {AppLaunchStepType::OpenSimLevel, {0.8f, ""}},
        {AppLaunchStepType::InitSimLevel_EntryLevelPost, {0.9f, ""}},
        {AppLaunchStepType::StartCloseAppLaunchUi, {1.0f, ""}},
    };
    return map;
}

// An installed source wins; with neither a source nor an engine the stamp is 0, so steps can be
// recorded before the engine exists.
double now() {
    auto &s = state();
    if (s.realtime)
        return s.realtime();
    return engine::Engine::exists() ? engine::Engine::current().time().realtimeSinceStartup() : 0.0;
}

} // namespace

std::string_view AppLaunchStepTypeName(AppLaunchStepType step) {
    switch (step) {
    case AppLaunchStepType::Start:
        return "Start";
    case AppLaunchStepType::StartLoadGameMainScene:
        return "StartLoadGameMainScene";
    case AppLaunchStepType::StartLoadAppLaunchAsset:
        return "StartLoadAppLaunchAsset";
    case AppLaunchStepType::InitAppLaunchUi:
        return "InitAppLaunchUi";
    case AppLaunchStepType::LoadGameCoreAssetPackage:
        return "LoadGameCoreAssetPackage";
    case AppLaunchStepType::SDKInit:
        return "SDKInit";
    case AppLaunchStepType::GuestLogin:
        return "GuestLogin";
    case AppLaunchStepType::InitApp:
        return "InitApp";
    case AppLaunchStepType::OpenSimLevel:
        return "OpenSimLevel";
    case AppLaunchStepType::InitSimLevel_EntryLevelPost:
        return "InitSimLevel_EntryLevelPost";
    case AppLaunchStepType::StartCloseAppLaunchUi:
        return "StartCloseAppLaunchUi";
    case AppLaunchStepType::CloseAppLaunchUi:
        return "CloseAppLaunchUi";
    case AppLaunchStepType::End:
        return "End";
    }
    return "?";
}

void AppLaunchStepStatistic::Start() {
    auto &s = state();
    // The end flag must fall before SetCurrentStep, which would otherwise return at once.
    // Listeners and the time source survive a restart.
    s.isEnd = false;
    s.steps.clear();
    SetCurrentStep(AppLaunchStepType::Start);
}

void AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType newStep) {
    auto &s = state();
    if (s.isEnd)
        return;
    // A step reported twice is stored twice; nothing merges duplicates.
    s.steps.emplace_back(newStep, now());
    if (auto *info = ProgressInfoOf(newStep))
        s.current = *info;
    AppLoadingAnalysisEvent e;
    e.Step = newStep;
    // The first step has no predecessor, so LastDuration stays unset and the total is 0. With
    // stamps 1.0, 1.5 and 3.0 the third step reports 1.5 as the last duration and 2.0 as the
    // total.
    if (s.steps.size() >= 2) {
        e.LastDuration = s.steps.back().second - s.steps[s.steps.size() - 2].second;
        e.TotalDuration = s.steps.back().second - s.steps.front().second;
    }
    // A copy: a listener may unsubscribe while being called.
    auto listeners = s.listeners;
    for (auto &[id, fn] : listeners)
        if (fn)
            fn(e);
    // The last duration starts as empty text, which is what the log shows for the first step.
    char total[32], last[32] = "";
    std::snprintf(total, sizeof total, "%.3f", e.TotalDuration);
    if (e.LastDuration)
        std::snprintf(last, sizeof last, "%.3f", *e.LastDuration);
    engine::logInfo(std::string("当前游戏启动总耗时[ ") + total + " ]秒---上一阶段耗时[ " + last + " ]秒---当前阶段[ " +
                    std::string(AppLaunchStepTypeName(newStep)) + " ]");
}

void AppLaunchStepStatistic::End() {
    // Recorded before the flag is set, because SetCurrentStep drops everything once the run has
    // ended.
    SetCurrentStep(AppLaunchStepType::End);
    state().isEnd = true;
}

const AppLaunchStepProgressInfo &AppLaunchStepStatistic::CurrentProgressInfo() {
    return state().current;
}

int AppLaunchStepStatistic::AddOnStepChanged(StepListener listener) {
    auto &s = state();
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
    // listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppLaunchStepStatistic::RemoveOnStepChanged(int id) {
    auto &l = state().listeners;
    std::erase_if(l, [id](const auto &p) { return p.first == id; });
}

const std::vector<std::pair<AppLaunchStepType, double>> &AppLaunchStepStatistic::Steps() {
    return state().steps;
}
bool AppLaunchStepStatistic::IsEnd() {
    return state().isEnd;
}

const AppLaunchStepProgressInfo *AppLaunchStepStatistic::ProgressInfoOf(AppLaunchStepType step) {
    auto &m = progressMap();
    auto it = m.find(step);
    return it == m.end() ? nullptr : &it->second;
}

void AppLaunchStepStatistic::SetRealtimeSource(std::function<double()> source) {
    state().realtime = std::move(source);
}

void AppLaunchStepStatistic::Reset() {
    // Also drops the listeners and the time source, and ids start at 1 again.
    state() = StatisticState{};
}

} // namespace NxGame::GameApp
