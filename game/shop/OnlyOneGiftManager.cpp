/*
 * Decides whether the gift is on offer with a state machine that moves when it is queried, not on
 * a timer. IsUnlock opens the window and, once countdown and pause have both run out, reopens it
 * or ends it for good; IsAvailablePushPack calls it first and then ends the countdown. Both
 * measure from UnlockTimeStamp, and Load and Save carry that stamp, the state, the repeats left
 * and the purchased flag between sessions.
 */
#include "game/shop/OnlyOneGiftManager.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/Tables.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::OnlyOneGiftRecordVersion;

OnlyOneGiftManager::Facts OnlyOneGiftManager::facts() const {
    // A function given to SetFacts replaces the account and the clock together. Without an account
    // the level and login days stay 0, while the clock is still read.
    if (facts_) return facts_();
    Facts f;
    if (const auto *account = AccountManager::Instance()) {
        f.globalPlayerLevel = account->GlobalPlayerLevel;
        f.loginDays = account->PlayerLoginDay;
        f.boughtAnything = !account->PurchaseIAPSet.empty();
    }
    f.now = static_cast<double>(Nerith::Framework::AppTimeUtil::GetNowSecond());
    return f;
}

const OnlyOneGiftManager::Settings &OnlyOneGiftManager::settings() {
    if (!settingsSet_) {
        const auto &c = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
        // The values follow the member order of Settings; all four are ints, so a swapped pair
        // would still compile.
        settings_ = {c.OnlyOneGiftLoginDay, c.OnlyOneGiftUnlockGlobalPlayerLevel, c.OnlyOneGiftGiftCountDown,
                     c.OnlyOneGiftGiftTriggerAgainTime};
        settingsSet_ = true;
    }
    return settings_;
}

bool OnlyOneGiftManager::IsUnlock() {
    const Settings &s = settings();
    const Facts f = facts();
    const bool offerable = onlyOneGiftState == OnlyOneGiftState::Unlock || onlyOneGiftState == OnlyOneGiftState::Available;
    // With a countdown of 60 minutes and a pause of 120, this holds from 10800 seconds after
    // UnlockTimeStamp. The default pushCount of 3 allows three repeats, and the expiry after those
    // ends in CloseForever.
    if ((onlyOneGiftState == OnlyOneGiftState::Available || onlyOneGiftState == OnlyOneGiftState::Cooling) &&
        f.now - UnlockTimeStamp > (s.countDownMinutes + s.triggerAgainMinutes) * 60.0) {
        if (pushCount < 1) {
            onlyOneGiftState = OnlyOneGiftState::CloseForever;
        } else {
            --pushCount;
            UnlockTimeStamp = f.now;
            onlyOneGiftState = OnlyOneGiftState::Unlock;
        }
    }
    const bool conditions = f.globalPlayerLevel >= s.unlockGlobalPlayerLevel && f.loginDays >= s.loginDay &&
                            !f.boughtAnything && offerable;
    if (conditions && onlyOneGiftState == OnlyOneGiftState::Unlock) {
        onlyOneGiftState = OnlyOneGiftState::Available;
        UnlockTimeStamp = f.now;
    }
    if (_isPurchased) return false;
    // An opened offer stays up while Available even when the conditions lapse, for instance after
    // the player buys another pack.
    if (UnlockTimeStamp > 0) return conditions || onlyOneGiftState == OnlyOneGiftState::Available;
    return conditions;
}

double OnlyOneGiftManager::GetTimeLeft() {
    // Goes negative once the countdown is over; reading it moves no state.
    TimeLeft = UnlockTimeStamp + settings().countDownMinutes * 60.0 - facts().now;
    return TimeLeft;
}

bool OnlyOneGiftManager::IsAvailablePushPack() {
    if (!IsUnlock()) return false;
    // IsUnlock has to run before this, since it may restart the window and its stamp.
    if (facts().now - UnlockTimeStamp > settings().countDownMinutes * 60.0)
        onlyOneGiftState = OnlyOneGiftState::Cooling;
    return onlyOneGiftState == OnlyOneGiftState::Available;
}

void OnlyOneGiftManager::SetDefault() {
    onlyOneGiftState = OnlyOneGiftState::Unlock;
    UnlockTimeStamp = 0;
    pushCount = kDefaultPushCount;
    _isPurchased = false;
}

void OnlyOneGiftManager::Load(const GameRecord &record) {
    const auto &r = record.OnlyOneGiftRecord;
    if (r.Version == OnlyOneGiftRecordVersion::NoVersion) {
        SetDefault();
        return;
    }
    UnlockTimeStamp = r.UnlockTimeStamp;
    const int state = r.onlyOneGiftState;
    // A state this build does not know is read as the start, so the offer is never lost.
    onlyOneGiftState = state >= 0 && state <= 4 ? static_cast<OnlyOneGiftState>(state) : OnlyOneGiftState::Unlock;
    pushCount = r.pushCount;
    _isPurchased = r.isPurchased;
}

void OnlyOneGiftManager::Save(GameRecord &record) {
    auto &r = record.OnlyOneGiftRecord;
    // Any version but NoVersion makes the next Load read these fields instead of calling
    // SetDefault.
    r.Version = OnlyOneGiftRecordVersion::Init;
    r.onlyOneGiftState = static_cast<int>(onlyOneGiftState);
    r.pushCount = pushCount;
    r.isPurchased = _isPurchased;
    r.UnlockTimeStamp = UnlockTimeStamp;
}

} // namespace AppLogic
