/*
 * Keeps a timed buff as one absolute end time, from which activity, time left, phase and factor
 * are worked out against the clock. OnGetActiveTime moves the end forward and announces it, while
 * RunCheck, driven by Tick, notices a switch that the clock alone brings. This class writes
 * _lastActiveState only in RunCheck, so an activation is judged against what the last check saw.
 */
#include "game/features/DoubleBuff.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/framework/clock/AppTimeUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace AppLogic {

namespace {
double now() { return Nerith::Framework::AppTimeUtil::GetNow(); }
} // namespace

bool DoubleBuff::IsUnlock() const {
    const auto *account = AccountManager::Instance();
    return (account ? account->GlobalPlayerLevel : 0) >= UnlockLevel();
}

bool DoubleBuff::IsActive() const { return now() < _buffEndTime; }
double DoubleBuff::BuffActiveTime() const { return _buffEndTime - now(); }
double DoubleBuff::NormalRewardTime() const {
    const auto &s = Settings();
    return s.SingleActiveAddTime + static_cast<double>(ActivationCount) * s.BuffActiveExtraAddTime;
}
double DoubleBuff::DiamondRewardTime() const { return Settings().SingleActiveDiamondAddTime; }

float DoubleBuff::GetTimeFactor(double buffTime) const {
    // Walks from the last phase back, so the list must ascend by ActiveTime. The comparison is
    // strict: with phases at 0 and 1800, exactly 1800 s still gives the first factor.
    const auto &list = Settings().TimeCostList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (static_cast<double>(it->ActiveTime) < buffTime) return it->BuffFactor;
    return 1;
}
double DoubleBuff::DiamondAddTime() const {
    const double left = IsActive() ? BuffActiveTime() : 0;
    const double room = static_cast<double>(Settings().BuffTimeMaxTime) - left;
    return std::max(0.0, std::min(DiamondRewardTime(), room));
}

int DoubleBuff::GetCurrentTimePhase() const {
    const auto &list = Settings().TimeCostList;
    const double left = BuffActiveTime();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (static_cast<double>(list[static_cast<std::size_t>(i)].ActiveTime) < left) return i;
    // Also the answer for an empty list, so a caller must check the size before indexing.
    return 0;
}

bool DoubleBuff::IsFreeGetAd() const {
    const int cd = Settings().FreeRewardCD;
    // With an interval below 1, a used free activation meets an unreachable threshold, while
    // GetFreeTime 0 still passes. Otherwise minutes become seconds: 1440 gives 86400.
    const double threshold = cd < 1 && GetFreeTime > 0 ? std::numeric_limits<double>::max() : cd * 60.0;
    return now() - GetFreeTime > threshold;
}

void DoubleBuff::OnGetActiveTime(bool isDiamondActive) {
    Nerith::Framework::RecordHelper::RecordTransaction transaction(AddTimeTransaction());
    const auto &s = Settings();
    double start = _buffEndTime;
    if (!IsActive()) {
        // Time never piles up on an ended buff.
        _buffEndTime = now();
        start = _buffEndTime;
    }
    double end;
    if (isDiamondActive) {
        end = start + DiamondRewardTime();
    } else {
        // ActivationCount rises only further down, so the second activation gets 600 + 1 * 30 =
        // 630 s with the default settings.
        end = start + (ActivationCount == 0 ? static_cast<double>(s.FirstTimeActiveAddTime) : NormalRewardTime());
        if (ActivationCount != 0) ++AdsActivationCount;
    }
    // With a most of 3600 s, 3300 s left plus 600 s is cut to 3600 s from now.
    const double most = now() + s.BuffTimeMaxTime;
    _buffEndTime = end > most ? most : end;
    ++ActivationCount;
    const bool active = IsActive();
    // While active, this passes true only if the last check saw the buff off; a renewal passes
    // false.
    PublishActiveState(_lastActiveState != active ? active : !active);
}

void DoubleBuff::RunCheck() {
    _checkTimer = 0;
    const bool active = IsActive();
    // An activation leaves _lastActiveState alone, so the check after a switch-on publishes once
    // more, with false.
    if (_lastActiveState != active) PublishActiveState(false);
    _lastActiveState = active;
}

std::string DoubleBuff::StatusLine() const {
    const std::string count = "activations " + std::to_string(ActivationCount);
    if (!IsActive()) return "inactive, " + count;
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", static_cast<double>(PhaseFactor()));
    return "active " + std::to_string(static_cast<long long>(std::ceil(BuffActiveTime()))) + " s x" + factor + ", " + count;
}

void DoubleBuff::LoadState(bool hasData, double buffEndTime, int activations, int adsActivations, double freeTime) {
    const double t = now();
    if (!hasData) {
        _buffEndTime = t;
        GetFreeTime = 0;
        ActivationCount = AdsActivationCount = 0;
        return;
    }
    // The save is outside input: no more time than the buff may ever hold, no negative counts.
    const double most = t + Settings().BuffTimeMaxTime;
    if (!std::isfinite(buffEndTime) || buffEndTime > most) {
        engine::logWarning("double buff: the saved end time lies beyond the most that may be stored; cut to it");
        buffEndTime = std::isfinite(buffEndTime) || buffEndTime > 0 ? most : t;
    }
    _buffEndTime = buffEndTime;
    ActivationCount = activations < 0 ? 0 : activations;
    AdsActivationCount = adsActivations < 0 ? 0 : adsActivations;
    // The largest double, which marks a used one-time free activation, is finite and so survives
    // loading.
    GetFreeTime = std::isfinite(freeTime) ? freeTime : 0;
}

void DoubleBuff::DebugSetEndIn(double seconds) { _buffEndTime = now() + seconds; }

void DoubleBuff::DebugReset() {
    _buffEndTime = now();
    ActivationCount = AdsActivationCount = 0;
    PublishActiveState(false);
}

} // namespace AppLogic
