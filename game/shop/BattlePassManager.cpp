/*
 * Runs the battle pass: builds one model per season from config and saved data, moves the current
 * season through its states, and handles experience, claims, premium and dropped stars. Load keeps
 * a copy of the saved sub-record, Init builds the models from it, and Save writes back the models,
 * or the kept copy while the pass is unbuilt or off. _currBattlePass points into BattlePassDict,
 * so a rebuild must be followed by setting it again. Tick drives timed state changes and automatic
 * pickup. The rest of the game is reached through n() and hears of changes on the global EventBus.
 */
#include "game/shop/BattlePassManager.h"

#include "cfg/Tables.h"
#include "cfg/TbBattlePass.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/BattlePassInfo.h"
#include "cfg/rows/BattlePassLevelData.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "engine/async/Routine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassStar.h"

#include <algorithm>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
namespace RH = Nerith::Framework::RecordHelper;
using RH::ETransactionName;
using RH::RecordTransaction;

namespace {
constexpr const char *kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";

// Casts by number, so the record's enum must keep the same values as the game's.
RH::BattlePassState toRecord(BattlePassState s) {
    return static_cast<RH::BattlePassState>(static_cast<int>(s));
}
// A saved number outside -1 to 5 is read as Uninitialized, so a 9 in a file makes the season start
// over from the unlock check instead of becoming a state no switch handles.
BattlePassState fromRecord(RH::BattlePassState s) {
    const int v = static_cast<int>(s);
    return v >= -1 && v <= 5 ? static_cast<BattlePassState>(v) : BattlePassState::Uninitialized;
}
// Gives null both for another kind of item and for a reward without an item, since dynamic_cast of
// a null pointer is null. Callers therefore need no check of reward.Reward first.
template <class T> const T *itemAs(const BattlePassRewardModel &reward) {
    return dynamic_cast<const T *>(reward.Reward.get());
}
} // namespace

const char *BattlePassStateName(BattlePassState state) {
    switch (state) {
    case BattlePassState::Uninitialized:
        return "Uninitialized";
    case BattlePassState::Locked:
        return "Locked";
    case BattlePassState::Preview:
        return "Preview";
    case BattlePassState::Activation:
        return "Activation";
    case BattlePassState::Settlement:
        return "Settlement";
    case BattlePassState::Cooling:
        return "Cooling";
    case BattlePassState::ClosedForever:
        return "ClosedForever";
    }
    // Reached only by a value outside the enum, so callers can always print the result.
    return "?";
}

// Copies the tables into plain settings, so the manager itself never reads cfg::Tables. Null rows
// are skipped; a level's number is later taken from its position in Season::Levels, not from a
// field of the row.
BattlePassSettings BattlePassSettings::FromConfig(const cfg::Tables &tables) {
    BattlePassSettings s;
    const auto &g = tables.TbGlobalSystemConfig().Data();
    s.Enable = g.BattlePassEnableBattlePassSystem;
    s.UnlockMap = g.BattlePassUnlockMap;
    s.StarDropPreviewLevel = g.BattlePassStarDropPreviewLevel;
    s.StarDropUnlockLevel = g.BattlePassStarDropUnlockLevel;
    s.OpenHours = g.BattlePassOpenDays;
    s.ClosingHours = g.BattlePassClosingDays;
    s.ReopenHours = g.BattlePassReopenCD;
    s.StarExp = g.BattlePassStarExp;
    s.StarDropLimitPerDevZone = g.BattlePassStarDropLimitPerDevZone;
    s.StarDropOffsetScale = g.BattlePassStarDropOffsetScale;
    s.AutoCollectInterval = g.BattlePassAutoCollectInterval;
    s.StarDropProbability = g.BattlePassStarDropProbability;
    for (const auto &row : tables.TbBattlePass().DataList()) {
        if (!row)
            continue;
        Season season{row->Id, row->PremiumGradeGoodsItemId, {}};
        for (const auto &level : row->LevelsData)
            if (level)
                season.Levels.push_back({level->ExpNeeded, level->DiamondNeeded, level->IsSuperReward,
                                         level->IsJumpPoster, level->FreeReward, level->PremiumReward});
        s.Seasons.push_back(std::move(season));
    }
    return s;
}

// Returns the first fault as text, or an empty string when the ids are in order. The ids matter
// because UpdateBattlePassStateByTime reaches the next season by adding 1 and knows the last one
// by comparing its id with the number of seasons. Ids 1, 3 fail at the second row, where 2 is
// expected.
std::string BattlePassSettings::Check() const {
    for (std::size_t i = 0; i < Seasons.size(); ++i)
        if (Seasons[i].Id != static_cast<int>(i) + 1)
            return "TbBattlePass: season " + std::to_string(i + 1) + " has the id " + std::to_string(Seasons[i].Id) +
                   "; seasons must run 1, 2, ... in order";
    return {};
}

void BattlePassNeighbours::StartRoutine(engine::Routine routine) {
    engine::routines::start(std::move(routine));
}

// --- Set-up and state.

BattlePassManager::BattlePassManager() {
    // One hook serves all stars, so the manager constructed last receives the taps. The lambda
    // holds this, which is why the destructor clears the hook.
    BattlePassStar::Tapped() = [this](BattlePassStar &star) { OnStarClicked(&star); };
}

BattlePassManager::~BattlePassManager() {
    BattlePassStar::Tapped() = nullptr;
}

namespace {
// At namespace scope: asked several times a frame, and a function's static costs a guard check each time.
BattlePassNeighbours s_noNeighbours;
} // namespace

// Always gives an object to call, so the rest of the class never tests neighbours_ for null.
BattlePassNeighbours &BattlePassManager::n() const {
    return neighbours_ ? *neighbours_ : s_noNeighbours;
}

// The pointer is stored, not owned: the object must outlive its use here, or be replaced with null
// first, which brings back the default neighbours.
void BattlePassManager::SetNeighbours(BattlePassNeighbours *neighbours) {
    neighbours_ = neighbours;
}

double BattlePassManager::now() const {
    return n().Now();
}

// All three conditions must hold. It gates the start of a season and, in Tick, the moves made by
// time. IsSystemPreview differs only in the level it asks for.
bool BattlePassManager::IsSystemUnlock() const {
    const BattlePassNeighbours &game = n();
    return game.GlobalPlayerLevel() >= settings_.StarDropUnlockLevel && game.IsSimLevelUnlocked(settings_.UnlockMap) &&
           game.IsPassGuideDoneOrRunning();
}

bool BattlePassManager::IsSystemPreview() const {
    return n().GlobalPlayerLevel() >= settings_.StarDropPreviewLevel && n().IsSimLevelUnlocked(settings_.UnlockMap) &&
           n().IsPassGuideDoneOrRunning();
}

// Reads the settings, then decides whether the pass runs at all. Load should already have filled
// _kept by now; otherwise the seasons start empty, although a later Load rebuilds them.
void BattlePassManager::Init() {
    settings_ = n().Settings();
    Init_Debug();
    _enabled = settings_.Enable;
    // A bad season table turns the pass off for the run. Save then writes the kept record back, so
    // the player's progress survives the bad table.
    if (const std::string fault = settings_.Check(); _enabled && !fault.empty()) {
        engine::logError(fault + "; the battle pass is off");
        _enabled = false;
    }
    if (!_enabled) {
        _currBattlePass = nullptr;
        return;
    }
    BuildModels();
    // Must be set before OnEnterSimLevel, which returns at once while _built is false.
    _built = true;
    _waitPopPurchasePage = true;
    OnEnterSimLevel(true);
    // Published even when the pass is not over, so listeners learn the starting value; SetOver
    // publishes only on a change.
    EventBus::Global().Publish(BattlePassOverEvent{{}, _isOver});
}

// Rebuilds the models from settings_ and _kept. Clearing the dictionary destroys the old models,
// so _currBattlePass and any reward pointer handed out earlier must not be used afterwards.
void BattlePassManager::BuildModels() {
    BattlePassDict.clear();
    const RH::BattlePassSystemRecord *kept = _kept.get();
    if (!kept || !kept->BattlePassRecordDict)
        engine::logWarning("未找到玩家存档数据");
    for (const auto &season : settings_.Seasons) {
        auto model = std::make_unique<BattlePassModel>();
        model->Id = season.Id;
        // The settings are in hours and the models in seconds, the unit of now(): 48 hours become
        // 172800.
        model->ActivationTime = settings_.OpenHours * 3600;
        model->SettlementTime = settings_.ClosingHours * 3600;
        model->CoolingTime = settings_.ReopenHours * 3600;
        model->LevelCap = static_cast<int>(season.Levels.size());
        model->PremiumGradeGoodsItemId = season.PremiumGradeGoodsItemId;
        for (std::size_t i = 0; i < season.Levels.size(); ++i) {
            const auto &row = season.Levels[i];
            BattlePassLevelModel level;
            level.ExpRequired = row.ExpNeeded;
            level.DiamondRequired = row.DiamondNeeded;
            level.IsSuperReward = row.IsSuperReward;
            level.IsJumpPoster = row.IsJumpPoster;
            // Both tracks of a level get the same required level and poster flag. Without an info
            // the reward stays empty, with neither currency nor item.
            auto fill = [&](BattlePassRewardModel &m, const std::shared_ptr<const CommonRewardInfo> &info) {
                m.BattlePassLevelRequired = static_cast<int>(i) + 1;
                m.IsJumpPoster = row.IsJumpPoster;
                if (info) {
                    m.Reward_Currency = info->GameCurrencyReward;
                    m.Reward = info->GameItemReward;
                }
            };
            fill(level.BattlePassReward_Free, row.FreeReward);
            fill(level.BattlePassReward_Premium, row.PremiumReward);
            model->LevelsData.push_back(std::move(level));
        }
        // Null when there is no save, no dictionary or no entry for this season; the model then
        // keeps its default values.
        const RH::BattlePassRecord *record =
            kept && kept->BattlePassRecordDict ? kept->BattlePassRecordDict->find(season.Id) : nullptr;
        if (record) {
            // The table may have fewer levels than when the save was made: a saved level 30 with a
            // cap of 25 becomes 25, which keeps the level within LevelsData.
            model->Level = std::clamp(record->Level, 0, model->LevelCap);
            model->CurrState = fromRecord(record->CurrState);
            model->CurrExp = record->CurrExp;
            model->ActivationTimestamp = record->ActivationTimestamp;
            model->HasUnlockedPremium = record->HasUnlockedPremium;
            for (auto &level : model->LevelsData) {
                // The saved sets hold level numbers, not indices. A missing set counts as nothing
                // collected.
                const int number = level.Level();
                level.BattlePassReward_Free.HasBeenCollected =
                    record->CollectedRewards_Free && record->CollectedRewards_Free->contains(number);
                level.BattlePassReward_Premium.HasBeenCollected =
                    record->CollectedRewards_Premium && record->CollectedRewards_Premium->contains(number);
            }
        }
        BattlePassDict[season.Id] = std::move(model);
    }
}

// Null for an id without a model. The pointer belongs to BattlePassDict and lives until the next
// BuildModels.
BattlePassModel *BattlePassManager::GetBattlePass(int id) {
    auto it = BattlePassDict.find(id);
    return it == BattlePassDict.end() ? nullptr : it->second.get();
}

// Makes the season _currentId current and brings its state up to date. UpdateBattlePassStateByTime
// passes false when it moves to the next season, so that it is not entered again from inside
// itself.
void BattlePassManager::OnEnterSimLevel(bool isUpdateBattlePassState) {
    if (!_enabled || !_built)
        return;
    _currBattlePass = GetBattlePass(_currentId);
    if (!_currBattlePass)
        return;
    // The unlock check comes before the time check: a season it has just activated starts its
    // clock now, so the time check that follows finds nothing due.
    UpdateBattlePassStateByDevZoneCondition(*_currBattlePass);
    if (isUpdateBattlePassState)
        UpdateBattlePassStateByTime(*_currBattlePass);
}

// A season already under way is left alone here; only one that has not started can be opened by an
// upgrade.
void BattlePassManager::OnDevZoneUpgrade() {
    if (_currBattlePass && !started(_currBattlePass->CurrState))
        UpdateBattlePassStateByDevZoneCondition(*_currBattlePass);
}

void BattlePassManager::UpdateBattlePassStateByDevZoneCondition(BattlePassModel &battlePass) {
    const BattlePassState s = battlePass.CurrState;
    // Uninitialized is tested by name next to started(), so a season with no saved state can open
    // directly without passing through Locked.
    if (IsSystemUnlock() && (s == BattlePassState::Uninitialized || !started(s)))
        SwitchCurrBattlePassState(BattlePassState::Activation);
    else if (s == BattlePassState::Uninitialized)
        SwitchCurrBattlePassState(BattlePassState::Locked);
}

void BattlePassManager::SetOver(bool over) {
    if (over == _isOver)
        return;
    _isOver = over;
    EventBus::Global().Publish(BattlePassOverEvent{{}, _isOver});
}

// Whether UpdateBattlePassStateByTime would move the state now: its first step's condition.
bool BattlePassManager::StateTimeIsUp(const BattlePassModel &battlePass) const {
    // Each end is counted from ActivationTimestamp, not from the start of the state, so the
    // lengths add up. With 10, 5 and 5 hours the ends lie at 10, 15 and 20 hours.
    const double activation = battlePass.ActivationTime;
    double end;
    switch (battlePass.CurrState) {
    case BattlePassState::Activation:
        end = activation;
        break;
    case BattlePassState::Settlement:
        end = activation + battlePass.SettlementTime;
        break;
    case BattlePassState::Cooling:
        end = activation + battlePass.SettlementTime + battlePass.CoolingTime;
        break;
    default:
        // Locked, Preview, Uninitialized and ClosedForever have no time limit.
        return false;
    }
    return now() - battlePass.ActivationTimestamp > end;
}

// The three steps run in order and each tests the state the one before may have set, so a long
// absence is caught up in one call. With 10, 5 and 5 hours and 21 elapsed, Activation passes
// through Settlement and Cooling to the next season.
void BattlePassManager::UpdateBattlePassStateByTime(BattlePassModel &battlePass) {
    const double elapsed = now() - battlePass.ActivationTimestamp;
    const double activation = battlePass.ActivationTime;
    const double settlement = activation + battlePass.SettlementTime;
    const double cooling = settlement + battlePass.CoolingTime;
    if (battlePass.CurrState == BattlePassState::Activation && elapsed > activation)
        SwitchCurrBattlePassState(BattlePassState::Settlement);
    if (battlePass.CurrState == BattlePassState::Settlement && elapsed > settlement) {
        // Season ids run from 1, so the id equal to the count is the last season. It closes for
        // good instead of cooling down.
        if (_currentId == static_cast<int>(BattlePassDict.size())) {
            // Set before the switch to ClosedForever, so a listener of the state event already
            // finds the pass over.
            SetOver(true);
            SwitchCurrBattlePassState(BattlePassState::ClosedForever);
        } else {
            SwitchCurrBattlePassState(BattlePassState::Cooling);
        }
    }
    if (battlePass.CurrState == BattlePassState::Cooling && elapsed > cooling) {
        const int count = static_cast<int>(BattlePassDict.size());
        // Steps to the next id, with 0 standing for the last one. With three seasons, 1 gives 2,
        // and 2 gives 3 % 3 = 0, which is turned back into 3.
        _currentId = (_currentId + 1) % count;
        if (_currentId == 0)
            _currentId = count;
        EventBus::Global().Publish(CurrBattlePassChangeEvent{{}, _currentId});
        // Sets _currBattlePass to the new season before the Activation below, which acts on
        // whatever is current. The parameter battlePass still refers to the old season.
        OnEnterSimLevel(false);
        SwitchCurrBattlePassState(BattlePassState::Activation);
    }
}

// Applies to the current season. The model is changed first and the event published last, so
// listeners read the new state.
void BattlePassManager::SwitchCurrBattlePassState(BattlePassState targetState) {
    if (!_currBattlePass)
        return;
    _currBattlePass->CurrState = targetState;
    // Cooling clears the progress but not ActivationTimestamp, because the end of the cooling is
    // still measured from it.
    if (targetState == BattlePassState::Cooling)
        ResetBattlePass(*_currBattlePass);
    else if (targetState == BattlePassState::Activation && !_isOver)
        _currBattlePass->ActivationTimestamp = now();
    EventBus::Global().Publish(CurrBattlePassStateChangeEvent{{}, targetState});
}

// Clears level, experience, premium and both tracks' claims. The transaction asks for a save when
// it closes at the end of the function, after all the fields are cleared, unless an outer scope is
// still open.
void BattlePassManager::ResetBattlePass(BattlePassModel &battlePass) {
    RecordTransaction transaction(ETransactionName::BattlePassReset);
    battlePass.Level = 0;
    battlePass.CurrExp = 0;
    battlePass.HasUnlockedPremium = false;
    for (auto &level : battlePass.LevelsData) {
        level.BattlePassReward_Free.HasBeenCollected = false;
        level.BattlePassReward_Premium.HasBeenCollected = false;
    }
}

// Does nothing until a season is current, automatic star pickup included.
void BattlePassManager::Tick(float deltaTime) {
    if (!_currBattlePass)
        return;
    // The unlock check asks the account, the sim and the tutorial: only worth it when a season's time is up.
    if (StateTimeIsUp(*_currBattlePass) && IsSystemUnlock())
        UpdateBattlePassStateByTime(*_currBattlePass);
    // Runs whether or not the state moved; it returns at once unless automatic pickup is on.
    Tick_Star(deltaTime);
}

// --- Experience and claims.

void BattlePassManager::CurrBattlePassGetExp(int expNum) {
    if (!_currBattlePass)
        return;
    // Keeps one scope open over the whole gain, so several level-ups lead to one save request. It
    // also covers the event below: transactions opened by its listeners nest inside.
    RecordTransaction transaction(ETransactionName::BattlePassGetStar);
    BattlePassModel &pass = *_currBattlePass;
    pass.CurrExp += expNum;
    // One gain can pay for several levels. With 3 held, 10 gained and costs of 5 and 6, 13 falls
    // to 8 and then to 2, two levels up. At the cap the loop stops and the surplus stays in
    // CurrExp.
    while (pass.Level < pass.LevelCap && pass.CurrExp >= pass.ExpRequired()) {
        // Paid before the level rises, so the loop's test and the subtraction use the cost of the
        // same level.
        pass.CurrExp -= pass.ExpRequired();
        TryBattlePassLevelUp(pass, 1);
    }
    EventBus::Global().Publish(GetBattlePassExpEvent{});
}

bool BattlePassManager::TryBattlePassLevelUp(BattlePassModel &battlePass, int levelAdded) {
    if (battlePass.Level >= battlePass.LevelCap)
        return false;
    // A raise past the cap is cut, not refused: level 28 plus 5 with a cap of 30 gives 30 and
    // returns true. One event is published however many levels were added, and CurrExp is
    // untouched.
    battlePass.Level = std::min(battlePass.LevelCap, battlePass.Level + levelAdded);
    EventBus::Global().Publish(CurrBattlePassLevelUp{});
    return true;
}

bool BattlePassManager::TryCurrBattlePassLevelUp(int levelAdd) {
    return _currBattlePass && TryBattlePassLevelUp(*_currBattlePass, levelAdd);
}

// Returns the reason a reward cannot be claimed, or an empty string when it can. The order decides
// which reason the player gets: a collected reward reports that before a missing premium or too
// low a level.
std::string BattlePassManager::ClaimRefusal(const BattlePassModel &battlePass, BattlePassRewardType type,
                                            const BattlePassRewardModel &reward) const {
    // Rewards can still be claimed in Settlement, after the experience phase, but not in Cooling,
    // when the claims have been reset.
    if (battlePass.CurrState != BattlePassState::Activation && battlePass.CurrState != BattlePassState::Settlement)
        return "通行证未解锁";
    if (reward.HasBeenCollected)
        return "奖励已领取";
    if (type == BattlePassRewardType::Premium && !battlePass.HasUnlockedPremium)
        return "高级挡位未解锁";
    // Experience for tenants is refused while no tenant could receive it, so the reward is not
    // used up for nothing. Minutes are converted to seconds for the query.
    if (const auto *exp = itemAs<GameItemTenantExp>(reward); exp && !n().HasTenantExpPreview(exp->RewardMinutes * 60))
        return "没有可获得经验的租客";
    if (battlePass.Level < reward.BattlePassLevelRequired)
        return "通行证等级不足";
    return {};
}

// Marks the reward as collected and publishes the event; nothing is added to a balance here. False
// leaves the reward unchanged.
bool BattlePassManager::TryClaimBattlePassReward(BattlePassModel &battlePass, BattlePassRewardType type,
                                                 BattlePassRewardModel &reward) {
    const std::string refusal = ClaimRefusal(battlePass, type, reward);
    if (!refusal.empty()) {
        engine::logInfo(refusal);
        // Compares with the exact text returned by ClaimRefusal, so the two strings must be
        // changed together or the tip no longer shows.
        if (itemAs<GameItemTenantExp>(reward) && refusal == "没有可获得经验的租客")
            n().ShowNoTenantTips();
        return false;
    }
    engine::logInfo("领取奖励");
    reward.HasBeenCollected = true;
    EventBus::Global().Publish(ClaimBattlePassRewardEvent{});
    return true;
}

bool BattlePassManager::TryClaimCurrBattlePassReward(BattlePassRewardType type, BattlePassRewardModel &reward) {
    return _currBattlePass && TryClaimBattlePassReward(*_currBattlePass, type, reward);
}

// Goes by level, collected flags and premium. At level 3 with premium and one free reward taken it
// gives 3 + 3 - 1 = 5; without premium it gives 2.
int BattlePassManager::GetCurrBattlePassClaimableRewardCount() const {
    if (!_currBattlePass)
        return 0;
    const BattlePassModel &pass = *_currBattlePass;
    int count = 0;
    // Index i holds level i + 1, so a pass at level 3 looks at indices 0 to 2. The second bound
    // keeps the index inside LevelsData.
    for (int i = 0; i < pass.Level && i < pass.LevelCap; ++i) {
        const auto &level = pass.LevelsData[static_cast<std::size_t>(i)];
        count += !level.BattlePassReward_Free.HasBeenCollected;
        count += pass.HasUnlockedPremium && !level.BattlePassReward_Premium.HasBeenCollected;
    }
    return count;
}

// --- Premium.

bool BattlePassManager::StartPurchasePremiumBattlePass(std::function<void()> onPurchaseSuccess) {
    if (!_currBattlePass) {
        engine::logWarning("通行证: 没有当前赛季，不能购买高级挡位");
        return false;
    }
    if (_currBattlePass->HasUnlockedPremium) {
        engine::logWarning("通行证: 高级挡位已购买");
        return false;
    }
    // A season that has not started, or has ended, sells nothing: it would be reset under the player.
    const BattlePassState s = _currBattlePass->CurrState;
    if (s != BattlePassState::Activation && s != BattlePassState::Settlement) {
        engine::logWarning(std::string("通行证: 赛季状态为 ") + BattlePassStateName(s) + "，不能购买高级挡位");
        return false;
    }
    return n().StartPurchaseGoodsItem(_currBattlePass->PremiumGradeGoodsItemId,
                                      [onPurchaseSuccess = std::move(onPurchaseSuccess)] {
                                          if (onPurchaseSuccess)
                                              onPurchaseSuccess();
                                      });
}

// The season a delivered premium belongs to, or 0 when there is none. During Cooling the current
// season has been reset, so it goes to the next: season 2 of 3 cooling gives 3, while season 3 of
// 3 gives 0.
int BattlePassManager::PremiumSeasonId(int currentId, BattlePassState currentState) const {
    if (_isOver || currentState == BattlePassState::ClosedForever)
        return 0;
    if (currentState == BattlePassState::Cooling)
        return currentId + 1 <= static_cast<int>(settings_.Seasons.size()) ? currentId + 1 : 0;
    return currentId;
}

// A premium delivered before the seasons are built goes into the kept record, so a save in between keeps it.
void BattlePassManager::MarkKeptPremium() {
    if (!_kept)
        return;
    // A CurrentId of 0 means nothing was saved yet and stands for season 1, as in Load.
    const int current = _kept->CurrentId == 0 ? 1 : _kept->CurrentId;
    const RH::BattlePassRecord *record =
        _kept->BattlePassRecordDict ? _kept->BattlePassRecordDict->find(current) : nullptr;
    const BattlePassState state = record ? fromRecord(record->CurrState) : BattlePassState::Uninitialized;
    const bool over = _kept->IsOver;
    const int target = over ? 0 : PremiumSeasonId(current, state);
    if (target == 0) {
        engine::logWarning("通行证: 高级挡位送达时通行证已结束，无处可用");
        return;
    }
    if (!_kept->BattlePassRecordDict)
        _kept->BattlePassRecordDict.emplace();
    RH::BattlePassRecord *season = _kept->BattlePassRecordDict->find(target);
    if (!season) {
        // Creates the season's entry. Its state is set to Uninitialized so that BuildModels later
        // takes the premium flag while the season still waits for the unlock check.
        season = &(*_kept->BattlePassRecordDict)[target];
        season->CurrState = RH::BattlePassState::Uninitialized;
    }
    season->HasUnlockedPremium = true;
}

// Puts a delivered premium where the next save will find it. With the pass running that is a
// model; after Load but with the pass unbuilt or off it is the kept record; before Load it is a
// flag that Load turns into a mark in the kept record.
void BattlePassManager::UnlockCurrBattlePassPremium() {
    {
        RecordTransaction transaction(ETransactionName::BattlePassPurchase);
        if (_built && _enabled) {
            BattlePassModel *current = GetBattlePass(_currentId);
            const int target = current ? PremiumSeasonId(_currentId, current->CurrState) : 0;
            if (BattlePassModel *season = target ? GetBattlePass(target) : nullptr)
                season->HasUnlockedPremium = true;
            else
                engine::logWarning("通行证: 高级挡位送达时通行证已结束，无处可用");
        } else if (_loaded) {
            MarkKeptPremium();
        } else {
            _premiumBeforeLoad = true;
        }
    }
    // Published after the block, so this transaction has closed before any listener runs.
    EventBus::Global().Publish(CurrBattlePassUnlockedEvent{});
}

// Opens the purchase page on the first call after Init armed _waitPopPurchasePage, provided
// premium is not unlocked. Later calls only count.
void BattlePassManager::AddReceivePremiumCount() {
    if (!_currBattlePass || _currBattlePass->HasUnlockedPremium)
        return;
    ++m_receivePremiumCount;
    if (_waitPopPurchasePage) {
        m_receivePremiumCount = 0;
        _waitPopPurchasePage = false;
        n().OpenPurchasePage();
    }
}

// Takes seconds. All the state ends are measured from this timestamp, so moving it back by 3600
// brings each of them an hour closer.
void BattlePassManager::FastForwardCurrBattlePassTimer(int time) {
    if (_currBattlePass)
        _currBattlePass->ActivationTimestamp -= time;
}

// --- Queries.

BattlePassState BattlePassManager::GetCurrBattlePassState() const {
    return _currBattlePass ? _currBattlePass->CurrState : BattlePassState::Uninitialized;
}
int BattlePassManager::GetCurrBattlePassLevel() const {
    return _currBattlePass ? _currBattlePass->Level : 0;
}
int BattlePassManager::GetCurrBattlePassCurrExp() const {
    return _currBattlePass ? _currBattlePass->CurrExp : 0;
}
int BattlePassManager::GetCurrBattlePassExpRequired() const {
    return _currBattlePass ? _currBattlePass->ExpRequired() : 0;
}
bool BattlePassManager::IsCurrBattlePassMaxLevel() const {
    return _currBattlePass && _currBattlePass->IsMaxLevel();
}
bool BattlePassManager::HasCurrBattlePassPremiumUnlocked() const {
    return _currBattlePass && _currBattlePass->HasUnlockedPremium;
}

// Seconds until the current state ends, or -1 without a season or for a state without a time
// limit. With 10 hours of activation and 5 of settlement, 12 hours elapsed leave 3 hours of
// Settlement. The result can also fall below zero while a due change has not been made yet.
double BattlePassManager::GetCurrStateRemainingTime() const {
    if (!_currBattlePass)
        return -1;
    const BattlePassModel &p = *_currBattlePass;
    const double elapsed = now() - p.ActivationTimestamp;
    switch (p.CurrState) {
    case BattlePassState::Activation:
        return p.ActivationTime - elapsed;
    case BattlePassState::Settlement:
        return p.ActivationTime + p.SettlementTime - elapsed;
    case BattlePassState::Cooling:
        return p.ActivationTime + p.SettlementTime + p.CoolingTime - elapsed;
    default:
        return -1;
    }
}

int BattlePassManager::GetGoodsItemId() const {
    if (!_currBattlePass) {
        engine::logError("必须有关卡的model数据");
        return 0;
    }
    return _currBattlePass->PremiumGradeGoodsItemId;
}

// Adds up one track over all levels, collected or not, with one line per currency in the order of
// first appearance. Amounts of 100 and 50 of the same type give one line of 150.
std::vector<GameCurrencyNum> BattlePassManager::GetCurrBattlePassCurrencyRewardsData(BattlePassRewardType type) const {
    std::vector<GameCurrencyNum> out;
    if (!_currBattlePass)
        return out;
    for (const auto &level : _currBattlePass->LevelsData) {
        const auto &reward =
            type == BattlePassRewardType::Free ? level.BattlePassReward_Free : level.BattlePassReward_Premium;
        if (!reward.Reward_Currency)
            continue;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const GameCurrencyNum &c) { return c.Type == reward.Reward_Currency->Type; });
        if (it == out.end())
            out.push_back(*reward.Reward_Currency);
        else
            it->Num += reward.Reward_Currency->Num;
    }
    return out;
}

// Does the same for items, merged by type id. RewardModel points into the current season's
// LevelsData, so the list must not be kept across BuildModels.
std::vector<PremiumGameItemReward>
BattlePassManager::GetCurrBattlePassGameItemRewardsData(BattlePassRewardType type) const {
    std::vector<PremiumGameItemReward> out;
    if (!_currBattlePass)
        return out;
    for (const auto &level : _currBattlePass->LevelsData) {
        const auto &reward =
            type == BattlePassRewardType::Free ? level.BattlePassReward_Free : level.BattlePassReward_Premium;
        if (!reward.Reward)
            continue;
        int num = 0;
        // A tenant or a pet is one of its kind: counted 1 and listed on a line of its own.
        const bool tenant = itemAs<GameItemTenant>(reward) != nullptr || itemAs<GameItemPet>(reward) != nullptr;
        if (const auto *box = itemAs<GameItemLuckDrop>(reward))
            num = box->Count;
        else if (tenant)
            num = 1;
        else if (const auto *exp = itemAs<GameItemTenantExp>(reward))
            num = static_cast<int>(static_cast<std::uint32_t>(n().TenantExpByAds(exp->RewardMinutes * 60)));
        else if (const auto *cash = itemAs<GameItemDynamicCash>(reward))
            num = static_cast<int>(static_cast<std::uint32_t>(n().DynamicCash(cash->RewardMinutes)));
        const int typeId = reward.Reward->GetTypeId();
        // Taking end() for a tenant or pet skips the search, so two of them never merge even if
        // their type ids match.
        auto it = tenant
                      ? out.end()
                      : std::find_if(out.begin(), out.end(), [&](const auto &line) { return line.typeId == typeId; });
        if (it == out.end()) {
            out.push_back({typeId, num, &reward});
        } else {
            it->Num += num;
            // A merged line shows the reward of the highest level that added to it.
            it->RewardModel = &reward;
        }
    }
    return out;
}

// The currency decides the picture only when there is no item; with both, the item wins. An empty
// string tells the caller that no path applies here, as for a pet.
std::string BattlePassManager::GetBattlePassRewardIcon(const BattlePassRewardModel &reward, bool isFree) const {
    const std::string common = std::string(kSprites) + "Common/";
    if (!reward.Reward && reward.Reward_Currency) {
        switch (reward.Reward_Currency->Type) {
        case GameCurrencyType::Cash:
            return common + (isFree ? "现金1.png" : "现金2.png");
        case GameCurrencyType::Diamond:
            return common + (isFree ? "钻石1.png" : "钻石2.png");
        case GameCurrencyType::Contract:
            return common + (isFree ? "合同1.png" : "合同2.png");
        case GameCurrencyType::Tin:
            return common + "罐头icon.png";
        case GameCurrencyType::MedicalKit:
            return common + "急救箱400.png";
        case GameCurrencyType::NormalPetCoin:
            return common + "宠物币紫色.png";
        case GameCurrencyType::AdvancePetCoin:
            return common + "宠物币金色.png";
        default:
            return {}; // the currency's own few-sprite
        }
    }
    if (const auto *tenant = itemAs<GameItemTenant>(reward)) {
        const std::string icon = n().TenantIconPath(tenant->TenantId);
        // An empty icon name is passed on as empty; otherwise the result would be the path of the
        // folder alone.
        return icon.empty() ? std::string() : std::string(kSprites) + "Tenant/" + icon;
    }
    if (itemAs<GameItemDynamicCash>(reward))
        return common + (isFree ? "现金1.png" : "现金2.png");
    if (itemAs<GameItemTenantExp>(reward))
        return common + (isFree ? "好感度1.png" : "好感度2.png");
    if (isLuckDrop(reward))
        return common + "箱子1.png";
    return {};
}

// A reward with an item shows the item's amount even when it also has a currency. A luck drop
// gives an empty text, as does a reward with neither.
std::string BattlePassManager::GetBattlePassRewardCountText(const BattlePassRewardModel &reward) const {
    if (!reward.Reward)
        return reward.Reward_Currency ? reward.Reward_Currency->FormatValue() : std::string();
    if (itemAs<GameItemTenant>(reward) || itemAs<GameItemPet>(reward))
        return "1";
    if (const auto *exp = itemAs<GameItemTenantExp>(reward))
        return FormatUtility::FormatMoney(n().TenantExpByAds(exp->RewardMinutes * 60));
    if (const auto *cash = itemAs<GameItemDynamicCash>(reward))
        return FormatUtility::FormatMoney(n().DynamicCash(cash->RewardMinutes));
    return {};
}

bool BattlePassManager::isLuckDrop(const BattlePassRewardModel &reward) {
    return itemAs<GameItemLuckDrop>(reward) != nullptr;
}

// Shows one of the two icons and hides the other. Either pointer may be null. Both are set on each
// call, so an icon reused for another reward does not keep its old look.
void BattlePassManager::ShowLuckyDropIcon(const BattlePassRewardModel &reward, engine::Image *rewardIcon,
                                          engine::GameObject *luckyDropIcon) {
    const auto *box = itemAs<GameItemLuckDrop>(reward);
    if (rewardIcon)
        rewardIcon->gameObject().setActive(!box);
    if (!luckyDropIcon)
        return;
    luckyDropIcon->setActive(box != nullptr);
    if (!box)
        return;
    if (auto *image = luckyDropIcon->getComponent<engine::Image>())
        image->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(
                            std::string(kSprites) + "Common/箱子1.png")
                            .get();
    auto &icon = luckyDropIcon->transform();
    if (icon.childCount() == 0)
        return;
    auto &marks = *icon.child(0);
    // The first child holds the star marks. Type 0 shows one mark and type 2 shows three, matching
    // LuckyDropStarMarks.
    for (int i = 0; i < marks.childCount(); ++i)
        marks.child(i)->gameObject().setActive(i <= static_cast<int>(box->LuckDropType));
}

bool BattlePassManager::isSetNativeSizeSprite(const BattlePassRewardModel &reward, engine::Image *rewardIcon) {
    auto *rect = rewardIcon ? dynamic_cast<engine::RectTransform *>(&rewardIcon->transform()) : nullptr;
    if (!rect)
        return false;
    // Set before the reward is looked at, so an icon that last showed a smaller currency picture
    // returns to full size for an item.
    rect->sizeDelta = {157, 157};
    if (reward.Reward || !reward.Reward_Currency)
        return false;
    rect->anchoredPosition = {0, 12.6f};
    switch (reward.Reward_Currency->Type) {
    case GameCurrencyType::Tin:
    case GameCurrencyType::NormalPetCoin:
    case GameCurrencyType::AdvancePetCoin:
        rect->sizeDelta = {120, 120};
        break;
    case GameCurrencyType::MedicalKit:
        rect->sizeDelta = {130, 125};
        rect->anchoredPosition = {0, 7.6f};
        break;
    default:
        break;
    }
    return false;
}

// Reads the settings and not the models, so it works by _currentId even when no model is current.
// Null comes back for a level out of range or a track without a reward.
std::shared_ptr<const cfg::Hearthold::CommonRewardInfo> BattlePassManager::GetRewardInfo(int level,
                                                                                       BattlePassRewardType type) const {
    for (const auto &season : settings_.Seasons) {
        if (season.Id != _currentId)
            continue;
        if (level < 1 || level > static_cast<int>(season.Levels.size()))
            return nullptr;
        // Levels count from 1: level 1 is index 0.
        const auto &row = season.Levels[static_cast<std::size_t>(level - 1)];
        return type == BattlePassRewardType::Free ? row.FreeReward : row.PremiumReward;
    }
    return nullptr;
}

int BattlePassManager::LuckyDropStarMarks(const BattlePassRewardModel &reward) {
    const auto *box = itemAs<GameItemLuckDrop>(reward);
    return box ? static_cast<int>(box->LuckDropType) + 1 : 0;
}

// --- Stars.

int BattlePassManager::StarCount() const {
    int count = 0;
    for (const auto &[zone, stars] : _battlePassStars)
        count += static_cast<int>(stars.size());
    return count;
}

void BattlePassManager::OpenStarAt(int devZoneId, engine::Transform *at, engine::vec3 offset, bool tutorial) {
    BattlePassStar *star = n().OpenStar(at, offset);
    if (!star)
        return;
    // Stars are listed by zone, because the drop limit and the collection by tap both work on one
    // zone. The list does not own them; they are opened and closed through the neighbours.
    _battlePassStars[devZoneId].push_back(star);
    star->SetData(devZoneId);
    if (tutorial)
        n().RegisterTutorialAnchor(star->gameObject(), "BattlePassStar");
}

// Drops a star only while the season is active and below its level cap, since experience has no
// further use at the cap. Chance and the zone's limit are tested after that.
void BattlePassManager::TrySpawnStar(int devZoneId, engine::Transform *dropTransform) {
    if (!_currBattlePass || _currBattlePass->CurrState != BattlePassState::Activation ||
        _currBattlePass->Level >= _currBattlePass->LevelCap)
        return;
    // With a probability of 0.25 about one call in four gets through.
    if (engine::random::range(0.f, 1.f) > settings_.StarDropProbability)
        return;
    if (static_cast<int>(GetBattlePassStars(devZoneId).size()) >= settings_.StarDropLimitPerDevZone)
        return;
    const float r = engine::random::range(0.2f, 0.5f);
    const engine::vec3 s = engine::random::insideUnitSphere();
    // Puts the star 0.6 to 1.5 units up, since r lies between 0.2 and 0.5, adds a small random
    // scatter, and shifts it 5 units against camera_dir.
    const engine::vec3 offset =
        engine::vec3(0, 1, 0) * 3.f * r + s * 0.2f * settings_.StarDropOffsetScale - camera_dir * 5.f;
    OpenStarAt(devZoneId, dropTransform, offset, false);
}

// Skips the chance, the limit and the level cap, because the tutorial needs its star to appear. It
// has no random offset and is registered as an anchor.
void BattlePassManager::TutorialTrySpawnStar(int devZoneId) {
    bool found = false;
    engine::Transform *drop = n().ZoneStarDrop(devZoneId, found);
    if (!found) {
        engine::logError("尝试生成通行证星星但是找不到区域，区域ID：" + std::to_string(devZoneId));
        return;
    }
    if (!_currBattlePass || _currBattlePass->CurrState != BattlePassState::Activation)
        return;
    OpenStarAt(devZoneId, drop, -camera_dir * 5.f, true);
}

void BattlePassManager::OnSpawnStarInCommonFacility(int devZoneId, engine::Transform *dropTransform, bool isCommon,
                                                    int facilityType) {
    if (!isCommon)
        return;
    engine::logInfo("交互完成了，设施类型：" + std::to_string(facilityType));
    TrySpawnStar(devZoneId, dropTransform);
}

// One tap collects all the stars of the tapped star's zone. While a collection runs, further taps
// are refused.
bool BattlePassManager::OnStarClicked(BattlePassStar *star) {
    if (!star) {
        engine::logWarning("点击的星星为空");
        return false;
    }
    if (isCollecting) {
        engine::logWarning("正在收集星星");
        return false;
    }
    isCollecting = true;
    n().PlayStarSound();
    auto &zone = GetBattlePassStars(star->DevZoneId);
    std::vector<BattlePassStar *> stars;
    // Empties the zone's list before the routine starts, so Tick_Star and DespawnAllStar cannot
    // count or close the same stars again, and new stars can drop meanwhile.
    stars.swap(zone);
    n().StartRoutine(Collect(std::move(stars)));
    return true;
}

// The vector is taken by value so that it lives in the coroutine across the waits; a reference
// would outlast the caller's local.
engine::Routine BattlePassManager::Collect(std::vector<BattlePassStar *> stars) {
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        // Asked again for each star, so a premium unlocked halfway counts for the stars still
        // left.
        const int exp = HasCurrBattlePassPremiumUnlocked() ? settings_.StarExp : 1;
        CurrBattlePassGetExp(exp);
        // Needs the star's position, so it comes before the star is closed.
        PlayStarEffect(**it);
        n().CloseStar(**it, true);
        // Real time, not game time. Five stars take about one second, the wait after the last
        // included, and only then is the next tap accepted.
        co_await engine::wait::realtime(0.2f);
    }
    isCollecting = false;
}

// Only the picture of the flight. When it is skipped, the experience is still granted by the
// caller.
void BattlePassManager::PlayStarEffect(BattlePassStar &star) {
    engine::Transform *end = n().StarEffectEndPoint();
    if (!end) {
        engine::logWarning("没有找到星星效果的终点");
        return;
    }
    if (!n().IsInMainPage()) {
        engine::logWarning("当前不在主界面");
        return;
    }
    n().FlyStar(star.transform().position(), *end);
}

// Closes the stars without granting experience. The lists are cleared at the end because they
// would otherwise hold pointers to closed stars.
void BattlePassManager::DespawnAllStar() {
    for (auto &[zone, stars] : _battlePassStars)
        for (auto *star : stars)
            n().CloseStar(*star, false);
    _battlePassStars.clear();
}

void BattlePassManager::GetAdBuff() {
    _isAutoPickMode = true;
    engine::logInfo("开启自动拾取星星");
}

void BattlePassManager::LoseAdBuff() {
    _isAutoPickMode = false;
}

// Sweeps up the listed stars of all zones at once each time the interval has passed.
void BattlePassManager::Tick_Star(float deltaTime) {
    if (!_isAutoPickMode)
        return;
    _autoCollectTimer += deltaTime;
    if (_autoCollectTimer <= settings_.AutoCollectInterval)
        return;
    // Starts over even when no star is found, so the next sweep is a full interval away.
    _autoCollectTimer = 0;
    int count = 0;
    for (auto &[zone, stars] : _battlePassStars)
        for (auto *star : stars) {
            // All flights start before DespawnAllStar, while the stars still have their positions.
            PlayStarEffect(*star);
            ++count;
        }
    if (count == 0)
        return;
    // Pays the same rate as a tap, but in one gain: four stars with StarExp 3 give 12 with premium
    // and 4 without.
    if (HasCurrBattlePassPremiumUnlocked())
        count *= settings_.StarExp;
    CurrBattlePassGetExp(count);
    DespawnAllStar();
}

std::string BattlePassManager::StatusLine() const {
    if (!_currBattlePass)
        return "battle pass: off";
    const BattlePassModel &p = *_currBattlePass;
    return "battle pass: season " + std::to_string(p.Id) + " " + BattlePassStateName(p.CurrState) + ", level " +
           std::to_string(p.Level) + "/" + std::to_string(p.LevelCap) + ", exp " + std::to_string(p.CurrExp) + "/" +
           std::to_string(p.ExpRequired()) + ", premium " + (p.HasUnlockedPremium ? "yes" : "no") + ", claimable " +
           std::to_string(GetCurrBattlePassClaimableRewardCount()) + ", stars " + std::to_string(StarCount());
}

// --- The save.

void BattlePassManager::Load(const RH::GameRecord &record) {
    _kept = std::make_unique<RH::BattlePassSystemRecord>(record.BattlePassSystemRecord);
    _loaded = true;
    _currentId = _kept->CurrentId == 0 ? 1 : _kept->CurrentId;
    _isOver = _kept->IsOver;
    _timestamp_rewardGrant = _kept->timestamp_rewardGrant;
    // Delivers a premium that arrived before the save was read. It follows the _isOver assignment
    // because PremiumSeasonId reads that field.
    if (_premiumBeforeLoad) {
        _premiumBeforeLoad = false;
        MarkKeptPremium();
    }
    // A load after Init replaces the models. The pointer is cleared because BuildModels destroyed
    // its target and OnEnterSimLevel can return before setting it again.
    if (_built) {
        BuildModels();
        _currBattlePass = nullptr;
        OnEnterSimLevel(true);
    }
}

// Writes into a fresh record, so what is not set here keeps its default.
void BattlePassManager::Save(RH::GameRecord &record) {
    auto &r = record.BattlePassSystemRecord;
    if (!_built || !_enabled) {
        // Models that do not exist or do not run have nothing to save, so the loaded data goes
        // back as kept, including a premium marked meanwhile.
        if (_kept)
            r = *_kept;
        return;
    }
    r.Version = RH::BattlePassRecordVersion::Init;
    r.BattlePassRecordDict.emplace();
    for (const auto &[id, model] : BattlePassDict) {
        RH::BattlePassRecord season;
        season.Level = model->Level;
        season.CurrExp = model->CurrExp;
        season.ActivationTimestamp = model->ActivationTimestamp;
        season.CurrState = toRecord(model->CurrState);
        // The sets are created even when empty, so a season with no claims is saved with an empty
        // set and not with a missing one.
        season.CollectedRewards_Free.emplace();
        season.CollectedRewards_Premium.emplace();
        season.CollectedRewards_Luxury_Legacy.emplace();
        for (const auto &level : model->LevelsData) {
            if (level.BattlePassReward_Free.HasBeenCollected)
                season.CollectedRewards_Free->insert(level.Level());
            if (level.BattlePassReward_Premium.HasBeenCollected)
                season.CollectedRewards_Premium->insert(level.Level());
        }
        season.HasUnlockedPremium = model->HasUnlockedPremium;
        season.HasUnlockedLuxury_Legacy = false;
        season.CollectedExtraRewards_Free.emplace();
        season.CollectedExtraRewards_Premium.emplace();
        season.CollectedExtraRewards_Luxury.emplace();
        // Moves the finished season in, so season must not be read after this.
        r.BattlePassRecordDict->insert_or_assign(id, std::move(season));
    }
    r.CurrentId = _currentId;
    r.HasResetCurrent = false;
    r.IsOver = _isOver;
    r.timestamp_rewardGrant = _timestamp_rewardGrant;
}

} // namespace AppLogic
