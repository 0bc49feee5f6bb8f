#pragma once
// What the account's progression asks of the features around it: the sim's and the tenants' share of the
// global player level, their events, the daily resets of every feature, analytics and the pop-ups. The game
// answers in the composition root; the defaults answer "nothing counted, nothing to reset" and queue the
// rating prompt and the manager toast on the message service.
#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic {

// The daily resets, in the order the refresh runs them.
enum class DailyReset {
    GoodsItem,
    GameAdditionalFeature,
    Tenant,
    NoviceThreeDaySignIn,
    NovicePetThreeDaySignIn,
    CardCollection,
    MonthSignIn,
    OnlineTimeReward,
    Pet,
    ApartmentStarLevel,
    Turntable,
};
const char *DailyResetName(DailyReset reset);

class AccountProgressNeighbours {
public:
    virtual ~AccountProgressNeighbours() = default;
    // The sim's share: its level tables and the sim player level of one level.
    virtual void RebuildSimContrastTable() {}
    virtual void InitSimPlayerLevelPart() {}
    virtual int GetTargetSimPlayerLevel(int /*levelId*/) const { return 0; }
    // The tenants' total level.
    virtual int GetTotalTenantLevel() const { return 0; }
    // Unlock conditions of the sim, the home and the tenants read the new global player level.
    virtual void UpdateAllSimObjectUnlockCondition() {}
    // Calls back for the rest of the run on each change of the sim player level (score delta) and of the
    // tenants' total level (level delta).
    virtual void SubscribeLevelSources(std::function<void(int)> /*onSimScore*/,
                                       std::function<void(int)> /*onTenantLevel*/) {}
    // Calls back for the rest of the run when a zone reaches a new level.
    virtual void SubscribeDevZoneUpgrade(std::function<void(int devZoneId, int level)> /*onUpgrade*/) {}
    virtual void ResetOnDayPass(DailyReset /*reset*/) {}
    virtual void OnScoreValueUp(int /*delta*/, const std::string & /*source*/) {}
    virtual void OnNoAdChanged(bool /*noAds*/) {}
    // Queues the rating prompt on the pop-up queue.
    virtual void QueueRatingPage();
    // A hint toast with the text of `textKey`, "{0}" replaced by `argument`; an empty key shows no text.
    virtual void ShowHintToast(int messageId, const std::string &textKey, const std::string &argument);
};

} // namespace AppLogic
