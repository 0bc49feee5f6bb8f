#pragma once
// What time away and offline earnings ask of the rest of the game. The defaults are the game's own answers
// where the sim can reach them (the tables, the account, the pop-up queue, the save); the composition root
// answers the rest (the double-income buff, the game state, the pages, the fly effect and analytics, the
// investment buildings, the tenants).
#include "record/RecordsFwd.h"

#include <cstdint>
#include <functional>

namespace engine {
class Transform;
}

namespace AppLogic {

// TbGlobalSystemConfig's offline fields.
struct SimOfflineConfig {
    int OfflineTriggertime = 0;          // s
    int OfflineEarningsBaseMaxTime = 0;  // s
    int OfflineEarningsMaxTime = 0;      // s
    float OfflineB1 = 0;
    float OfflineC1Min = 1, OfflineC1Max = 1;
    float OfflineC1NoAdMin = 1, OfflineC1NoAdMax = 1;
    float ClerkRoomContractOfflineGainFactor = 0;
    float TenantOfflineExpRate = 0;      // experience steps per second
};

class SimOfflineNeighbours {
public:
    using ETransactionName = Nerith::Framework::RecordHelper::ETransactionName;
    virtual ~SimOfflineNeighbours() = default;
    virtual SimOfflineConfig Config() const;
    // Config().TenantOfflineExpRate alone: asked every frame, where the rest of the row is not read.
    virtual float TenantOfflineExpRate() const;
    // The bought managers' extra offline time, seconds.
    virtual float EmployeeOfflineMaxTime() const;
    virtual bool IsNoAds() const;
    // Game-clock Unix seconds when the double-income buff ends; 0 when it never ran.
    virtual double DoubleIncomeEndTime() const { return 0; }
    // The game is in its activity state (the offline stamps stand still there).
    virtual bool IsInActivityState() const { return false; }
    // The offline-earnings pop-up on the pop-up queue, and its end.
    virtual void QueueOfflineEarningEvent();
    virtual void CompleteOfflineEarningEvent() {}
    virtual void OpenOfflineEarningsPage() {}
    virtual void CloseOfflineEarningsPage() {}
    // Cash to the account, without the currency message, through the cash limit.
    virtual void AddOfflineCash(std::int64_t amount);
    // After a payment: the cash fly from `start` to the cash counter and the cash analytics.
    virtual void OnOfflineCashPaid(std::int64_t /*amount*/, engine::Transform * /*start*/) {}
    // The investment buildings produce for the whole seconds away.
    virtual void OfflineProduction(std::int64_t /*seconds*/) {}
    // The tenant's offline mood experience, when it can still gain experience.
    virtual void ApplyTenantOfflineMoodExp(int /*tenantId*/, std::int64_t /*steps*/, double /*lastUpdateAppNow*/) {}
    // Runs body inside a record transaction; closing it asks for a save.
    virtual void Transaction(ETransactionName name, const std::function<void()> &body);
};

} // namespace AppLogic
