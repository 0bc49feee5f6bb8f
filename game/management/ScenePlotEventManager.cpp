/*
 * Runs a one-time story event from unlock to reward. Init either unlocks at once or waits for a
 * player level event; both ways end in UnlockRankSystem. The red dot and the reward are then
 * decided from two flags and the list of entered levels, read afresh through the neighbours
 * object. Because Init already asks that object for the level and the settings, SetNeighbours has
 * to come first: the defaults give level 0 and open level 0, and 0 >= 0 would unlock straight
 * away.
 */
#include "game/management/ScenePlotEventManager.h"

#include "cfg/Tables.h"
#include "cfg/TbZevedizAdozRewardConfig.h"
#include "cfg/TbZevedizAdozSystemConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/ZevedizAdozRewardConfig.h"
#include "cfg/rows/ZevedizAdozSystemConfig.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/management/ManagementEvents.h"
#include "game/record/GameRecord.h"
#include "game/ui/framework/RedDotSystem.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::RecordTransaction;
using Nerith::Framework::RecordHelper::ScenePlotRecordVersion;

ScenePlotSettings ScenePlotSettings::FromConfig(const cfg::Tables &tables) {
    ScenePlotSettings s;
    const auto &row = tables.TbZevedizAdozSystemConfig().Data();
    s.RewardTenantId = row.RewardTenantId;
    s.TaskLevelId = row.TaskLevelId;
    s.ZevedizAdozOpenLevel = row.ZevedizAdozOpenLevel;
    // Rows with no reward are left out, so a position in Rewards can differ from the row's
    // position in the table.
    for (const auto &reward : tables.TbZevedizAdozRewardConfig().DataList())
        if (reward && reward->Reward)
            s.Rewards.push_back(reward->Reward);
    return s;
}

const ScenePlotSettings &ScenePlotNeighbours::Settings() const {
    static const ScenePlotSettings none;
    return none;
}

ScenePlotEventManager::ScenePlotEventManager() = default;
// The handler captures this, so the subscription is dropped before the object goes.
ScenePlotEventManager::~ScenePlotEventManager() {
    _globalPlayerFameChangeEventToken.Dispose();
}

void ScenePlotEventManager::SetNeighbours(ScenePlotNeighbours *neighbours) {
    _neighbours = neighbours ? neighbours : &_defaultNeighbours;
}

bool ScenePlotEventManager::MeetsUnlockLevel() const {
    return N().GlobalPlayerLevel() >= N().Settings().ZevedizAdozOpenLevel;
}

void ScenePlotEventManager::Init() {
    DrawDebugPage();
    IsZevedizAdozUnlock = MeetsUnlockLevel();
    if (IsZevedizAdozUnlock) {
        UnlockRankSystem();
        return;
    }
    _globalPlayerFameChangeEventToken = EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { OnGlobalPlayerFameChangeEvent(); });
}

// The flag goes first: the red dot is worked out from it, and listeners to the event may read it.
void ScenePlotEventManager::UnlockRankSystem() {
    IsZevedizAdozUnlock = true;
    UpDateRedPoint();
    EventBus::Global().Publish(ZevedizAdozUnlockEventData{});
}

// Runs on each level event until the open level is reached. With open level 5, level 4 returns
// early; level 6 unlocks and drops the subscription, so later level events no longer come here.
void ScenePlotEventManager::OnGlobalPlayerFameChangeEvent() {
    if (!MeetsUnlockLevel())
        return;
    UnlockRankSystem();
    UpDateRedPoint();
    _globalPlayerFameChangeEventToken.Dispose();
}

bool ScenePlotEventManager::CheckIsZevedizAdozFinished() const {
    // Kept in a local because the call returns a new vector each time; begin and end must come
    // from the same one.
    const auto entered = N().EnteredLevels();
    return std::find(entered.begin(), entered.end(), N().Settings().TaskLevelId) != entered.end();
}

void ScenePlotEventManager::UpDateRedPoint() {
    auto *dots = Hearthold::RedDotSystem::Instance();
    if (!dots)
        return;
    // The dot calls the player to the level, so it drops to 0 once the level is entered, while the
    // entry itself stays until the reward is taken.
    const bool calls = IsZevedizAdozUnlock && !IsZevedizAdozTakeReward && !CheckIsZevedizAdozFinished();
    dots->Set(kRedDotPath, calls ? 1 : 0);
}

// The list of entered levels is read again here, so the new level must be in it before this call.
void ScenePlotEventManager::OnEnterLevel() {
    UpDateRedPoint();
}

void ScenePlotEventManager::TaskZevedizAdozReward() {
    if (!CheckIsZevedizAdozFinished() || IsZevedizAdozTakeReward)
        return;
    RecordTransaction transaction(ETransactionName::TaskZevedizAdozReward);
    // Set before the grant, so a second call while the pages show grants nothing.
    IsZevedizAdozTakeReward = true;
    // A copy, so adding the tenant below leaves the configured list as it is.
    ScenePlotNeighbours::Rewards rewards = N().Settings().Rewards;
    auto tenant = std::make_shared<cfg::Hearthold::GameItemTenant>();
    tenant->TenantId = N().Settings().RewardTenantId;
    auto tenantReward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    tenantReward->GameItemReward = tenant;
    rewards.push_back(tenantReward);
    N().ApplyReward(
        rewards,
        [this](const cfg::Hearthold::GameCurrencyNum &currency) {
            switch (currency.Type) {
            case GameCurrencyType::Cash:
                N().Report("OnCashGet", kAnalyticsSource, currency.Num);
                break;
            case GameCurrencyType::Diamond:
                N().Report("OnGemGet", kAnalyticsSource, currency.Num);
                break;
            case GameCurrencyType::TenantExpCard:
                N().Report("OnExpCardGet", kAnalyticsSource, currency.Num);
                break;
            default:
                break;
            }
        },
        [this](const cfg::Hearthold::GameItem &item) {
            // Dynamic cash is configured in minutes, so it is turned into an amount before it is
            // reported as cash.
            if (const auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(&item))
                N().Report("OnCashGet", kAnalyticsSource, N().EvaluateDynamicCashByRealTime(cash->RewardMinutes));
        });
    transaction.Dispose();
    UpDateRedPoint();
    EventBus::Global().Publish(ZevedizAdozUnlockEventData{});
}

std::string ScenePlotEventManager::StatusLine() const {
    auto *dots = Hearthold::RedDotSystem::Instance();
    return std::string("story event: ") + (IsZevedizAdozUnlock ? "unlocked" : "locked") + ", task level " +
           std::to_string(N().Settings().TaskLevelId) + (CheckIsZevedizAdozFinished() ? " entered" : " not entered") +
           ", reward " + (IsZevedizAdozTakeReward ? "taken" : "not taken") + ", dot " +
           std::to_string(dots ? dots->GetRedDotCount(kRedDotPath) : 0);
}

// A record with NoVersion counts as not taken, whatever its flag says. Unlock isn't restored here;
// Init works it out from the level.
void ScenePlotEventManager::Load(const GameRecord &record) {
    const auto &saved = record.ScenePlotSystemRecord;
    IsZevedizAdozTakeReward =
        saved.ScenePlotRecordVersion != ScenePlotRecordVersion::NoVersion && saved.IsZevedizAdozTakeReward;
}

void ScenePlotEventManager::Save(GameRecord &record) {
    auto &out = record.ScenePlotSystemRecord;
    out.ScenePlotRecordVersion = ScenePlotRecordVersion::Init;
    out.IsZevedizAdozTakeReward = IsZevedizAdozTakeReward;
}

} // namespace AppLogic
