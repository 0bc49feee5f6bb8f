/*
 * Runs a level-gated reward track. Load fills the claimed and bought id sets, Init reads the
 * unlock level and subscribes to events, and EnterSimLevel indexes the table rows and builds a
 * model of the current grade. Target states are derived from the claimed set and the player level,
 * then cached in the model, so a level change or a claim must refresh them before the hints are
 * recomputed. A claim that completes a grade rebuilds the model, which invalidates pointers handed
 * out earlier. Purchases go out through a replaceable source, and UnlockIAPGrade records the
 * result.
 */
#include "game/shop/GrowthFundManager.h"
#include "game/framework/events/EventBus.h"

#include "cfg/Tables.h"
#include "cfg/TbGameGoods.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/TbGrowthFundGrade.h"
#include "cfg/TbGrowthFundSystemConfig.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/GrowthFundInfo.h"
#include "cfg/rows/GrowthFundSystemConfig.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/config/TableManager.h"
#include "game/messages/GameUIHintManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopTables.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <cmath>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::GrowthFundSystemVersion;
using Nerith::Framework::RecordHelper::RecordTransaction;

const GameCurrencyNum &GrowthFundTargetModel::TargetReward() const {
    return Info->GameCurrencyReward;
}

// Linear scan by id that returns null when the id is not in this grade. The model keeps ownership,
// so the pointer lasts only as long as the model does.
GrowthFundTargetModel *GrowthFundModel::FindTarget(int targetId) const {
    for (const auto &target : targets_)
        if (target->TargetId == targetId)
            return target.get();
    return nullptr;
}

GrowthFundManager::GrowthFundManager() {
    // An empty Sources makes SetSources install all three defaults, so level() and setHint() are
    // callable as soon as the manager exists.
    SetSources({});
}
// Both subscriptions capture this, so they are dropped before the members their handlers use are
// destroyed.
GrowthFundManager::~GrowthFundManager() {
    pageOpenToken_.Dispose();
    levelToken_.Dispose();
}

// Replaces each empty callback with a default, so the rest of the class calls them without
// checking. The defaults look up their service on each call, not here, so the manager may be
// created before the services. With no service, the level reads 0, a purchase returns false and a
// hint change is dropped.
void GrowthFundManager::SetSources(Sources sources) {
    sources_ = std::move(sources);
    if (!sources_.GlobalPlayerLevel)
        sources_.GlobalPlayerLevel = [] {
            auto *account = AccountManager::Instance();
            return account ? account->GlobalPlayerLevel : 0;
        };
    if (!sources_.StartPurchaseGoodsItem)
        sources_.StartPurchaseGoodsItem = [](int goodsId, std::function<void()> onSuccess) {
            auto *goods = GoodsItemManager::Instance();
            return goods && goods->StartPurchaseGoodsItem(goodsId, false, std::move(onSuccess), "1");
        };
    if (!sources_.SetPermanentStateHint)
        sources_.SetPermanentStateHint = [](int hintId, bool on) {
            if (auto *hints = GameUIHintManager::Instance())
                hints->SetPermanentStateHint(hintId, on);
        };
}

int GrowthFundManager::level() const {
    return sources_.GlobalPlayerLevel();
}
void GrowthFundManager::setHint(int hintId, bool on) const {
    sources_.SetPermanentStateHint(hintId, on);
}

// Reads the table once and then serves the cached row pointers. An empty result means there is no
// fund to build.
const std::vector<const GrowthFundInfo *> &GrowthFundManager::grades() const {
    if (!gradesRead_) {
        // Set before the check, so a rejected table stays an empty list and is not read again on
        // the next call.
        gradesRead_ = true;
        grades_.clear();
        for (const auto &row : cfg::TableManager::Tables().TbGrowthFundGrade().DataList())
            grades_.push_back(row.get());
        // A table the fund cannot address by position and id turns the fund off.
        if (!ShopTables::CheckGrowthFundGrades(grades_))
            grades_.clear();
    }
    return grades_;
}

bool GrowthFundManager::IsSystemUnlock() const {
    return level() >= SystemUnlockGlobalLevel;
}

void GrowthFundManager::Init() {
    SystemUnlockGlobalLevel = cfg::TableManager::Tables().TbGrowthFundSystemConfig().Data().UnlockGlobalLevel;
    // Must be set before EnterSimLevel, which returns at once without it. Load uses the same flag
    // to decide whether to rebuild.
    _isInited = true;
    pageOpenToken_.Dispose();
    // Opening the fund page counts as seeing its waiting targets, hence the true argument, which
    // lets UpdateRedDotHint raise the seen rating.
    pageOpenToken_ = EventBus::Global().Subscribe<Nerith::LightWeightUI::PageOpenEvent>([this](auto &e) {
        if (e.Page && static_cast<int>(e.Page->ID) == kPageId)
            UpdateRedDotHint(true);
    });
    EnterSimLevel(0);
}

// Rebuilds everything derived from the tables and the loaded sets; the argument is ignored. It may
// run repeatedly, as the maps are cleared and the old level subscription is disposed first.
void GrowthFundManager::EnterSimLevel(int) {
    if (!_isInited)
        return;
    _targetInfoMap.clear();
    // This index must be complete before the models are built, because GetTargetState looks each
    // target up in it and reports Locked for a missing one.
    for (const auto *grade : grades())
        for (const auto &target : grade->TargetList)
            _targetInfoMap[grade->Id][target->Id] = target.get();
    BuildUpGrowthFundModels();
    levelToken_.Dispose();
    levelToken_ =
        EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>([this](auto &) { OnGlobalPlayerLevelChange(); });
}

// Replaces the current grade's model. All pointers to the old model or its targets are invalid
// afterwards, so holders must fetch them again; ApplyTargetReward publishes GrowFundRefreshEvent
// for that purpose.
void GrowthFundManager::BuildUpGrowthFundModels() {
    _growthFundModelDict.clear();
    _growthFundModel = nullptr;
    ownedModel_.reset();
    const auto &rows = grades();
    // Seasons count from 1 and rows from 0, so season 2 reads rows[1]. A season outside the table
    // leaves no model, which the other methods treat as the fund being off.
    if (CurrentSeasonId < 1 || static_cast<std::size_t>(CurrentSeasonId - 1) >= rows.size())
        return;
    const GrowthFundInfo &info = *rows[CurrentSeasonId - 1];
    auto model = std::make_unique<GrowthFundModel>();
    model->SeasonId = info.Id;
    model->Info = &info;
    int last = 0;
    for (const auto &row : info.TargetList) {
        auto target = std::make_unique<GrowthFundTargetModel>();
        target->TargetId = row->Id;
        // The grade is encoded in the target id: 20003 / 10000 gives grade 2. It must equal the Id
        // of the grade row, or GetTargetState will not find the grade.
        target->BelongedGradeId = target->BelongedSeasonId = row->Id / 10000;
        // Each target remembers the rating before it, 0 for the first, so ratings 5 and 10 give
        // the ranges 0 to 5 and 5 to 10.
        target->LastTargetRating = last;
        target->TargetGlobalRating = row->TargetGlobalRating;
        target->RefGrowthFundModel = model.get();
        target->Info = row.get();
        target->CurrentState = GetTargetState(target->BelongedGradeId, target->TargetId);
        last = row->TargetGlobalRating;
        model->GetAllTargetGroupModel().push_back(std::move(target));
    }
    // Takes the model as an argument because _growthFundModel is still null at this point.
    UpdateWhenGlobalRatingChange(*model);
    ownedModel_ = std::move(model);
    _growthFundModel = ownedModel_.get();
    _growthFundModelDict[info.Id] = _growthFundModel;
    engine::logWarning("CurrentSeasonId:" + std::to_string(CurrentSeasonId) +
                       ",growthFundInfo.Id:" + std::to_string(info.Id));
}

// Derives a state from the index, the claimed set and the level, without reading the model. An
// unknown grade is Locked even if the id was claimed. After that a claim outranks the level, so a
// claimed target stays Claimed whatever the level is.
GrowthFundTargetState GrowthFundManager::GetTargetState(int gradeId, int targetId) const {
    auto grade = _targetInfoMap.find(gradeId);
    if (grade == _targetInfoMap.end()) {
        engine::logWarning(std::to_string(gradeId) + "," + std::to_string(targetId) + ",成长基金不包含档位");
        return GrowthFundTargetState::Locked;
    }
    if (_gradeArchiveSet.count(targetId))
        return GrowthFundTargetState::Claimed;
    auto target = grade->second.find(targetId);
    if (target == grade->second.end()) {
        engine::logWarning("当前关卡成长基金不包含此目标，一概锁定");
        return GrowthFundTargetState::Locked;
    }
    return level() >= target->second->TargetGlobalRating ? GrowthFundTargetState::WaitingClaim
                                                         : GrowthFundTargetState::Locked;
}

// Refreshes the reached targets, their reward total and the focused row. With ratings 5, 10 and 20
// paying 100, 200 and 300, level 12 gives a total of 300 and focuses the target at 10. Claimed
// targets count towards the total too.
void GrowthFundManager::UpdateWhenGlobalRatingChange(GrowthFundModel &model) {
    auto &targets = model.GetAllTargetGroupModel();
    if (targets.empty())
        return;
    const int now = level();
    std::int64_t sum = 0;
    // Starting from the first target keeps one row focused even when the level has reached none of
    // them.
    GrowthFundTargetModel *held = targets.front().get();
    for (auto &target : targets) {
        target->IsFocused = false;
        if (now < target->TargetGlobalRating)
            continue;
        sum += target->TargetReward().Num;
        target->CurrentState = GetTargetState(target->BelongedGradeId, target->TargetId);
        if (target->TargetGlobalRating > held->TargetGlobalRating)
            held = target.get();
    }
    // Summed in 64 bits and narrowed through an unsigned type, so a larger total keeps just its
    // low 32 bits.
    model.IAPGradeDiamondsAccumulation = static_cast<int>(static_cast<std::uint32_t>(sum));
    held->IsFocused = true;
}

// Judges by the stock left in the goods layer, whereas IsGradePurchased looks at the saved set of
// bought grades. Without a model or a goods manager the answer is false.
bool GrowthFundManager::IsPurchaseCurrentFund() const {
    auto *goods = GoodsItemManager::Instance();
    return _growthFundModel && goods && goods->GetGoodsQuantityLeft(_growthFundModel->Info->GoodsItemId) < 1;
}

// Checks the season, then the target's state, then the purchase, and pays only when all three
// pass. True means the reward was applied.
bool GrowthFundManager::TryClaimTargetReward(int growthFundSeasonId, GrowthFundTargetModel *targetModel,
                                             const std::function<void()> &onClaimSuccess) {
    auto it = _growthFundModelDict.find(growthFundSeasonId);
    if (it == _growthFundModelDict.end()) {
        engine::logError("TryClaimTargetReward: 找不到对应的成长基金， growthFundSeasonId:" +
                         std::to_string(growthFundSeasonId));
        return false;
    }
    if (!it->second) {
        engine::logError("TryClaimTargetReward: 指定关卡成长基金model没构建，无法领取， growthFundSeasonId:" +
                         std::to_string(growthFundSeasonId));
        return false;
    }
    if (!targetModel || targetModel->CurrentState != GrowthFundTargetState::WaitingClaim) {
        engine::logError("TryClaimTargetReward: 目标状态不是等待领取，无法领取， growthFundSeasonId:" +
                         std::to_string(growthFundSeasonId) +
                         " targetModel:" + std::to_string(targetModel ? targetModel->TargetId : 0));
        return false;
    }
    // A reached target of an unbought grade is no error: the event asks the page to offer the
    // purchase, and the target stays claimable.
    if (!IsGradePurchased(targetModel->BelongedGradeId)) {
        EventBus::Global().Publish(OpenConfirmGrowthFundPageEvent{});
        return false;
    }
    ApplyTargetReward(*targetModel);
    // Runs after the claim is recorded, so the callback sees the new state. The claim may have
    // replaced the model, so targetModel must not be used from here on.
    if (onClaimSuccess)
        onClaimSuccess();
    return true;
}

void GrowthFundManager::ApplyTargetReward(GrowthFundTargetModel &target) {
    const GameCurrencyNum reward = target.TargetReward();
    {
        // The transaction's scope holds the payment, the claimed mark and any step to the next
        // grade together; the hints are updated once it has closed.
        RecordTransaction transaction(ETransactionName::GrowthFundClaimReward);
        GameCurrencyUtility::Add(reward, std::nullopt, RoundNumbersType::Round, false);
        _gradeArchiveSet.insert(target.TargetId);
        engine::logWarning("growthFundArchive.GradeArchiveSet.Count:" + std::to_string(_gradeArchiveSet.size()));
        // Marked before a completed grade's rebuild replaces the target's model.
        target.CurrentState = GetTargetState(target.BelongedGradeId, target.TargetId);
        const std::size_t targetCount = _growthFundModel ? _growthFundModel->GetAllTargetGroupModel().size() : 0;
        // The set holds the current grade's claims, as it is emptied on each advance, so its size
        // can be compared with the target count. With three targets, the third claim completes the
        // grade.
        if (_growthFundModel && _gradeArchiveSet.size() >= targetCount) {
            ++CurrentSeasonId;
            // With two grades, finishing grade 1 gives index 1, which exists, so the claims are
            // cleared for grade 2. Finishing grade 2 gives index 2, so the season steps back and
            // the claims are kept, leaving its targets Claimed.
            if (static_cast<std::size_t>(CurrentSeasonId - 1) < grades().size()) {
                _gradeArchiveSet.clear();
                EventBus::Global().Publish(GrowFundSeasonUpEvent{
                    {},
                    "Assets/Diduzodiz/UI/Sprites/Addressable/GrowthFundPage/" + std::to_string(CurrentSeasonId) + "/"});
                engine::logInfo("开启下一个档位!!!");
            } else {
                --CurrentSeasonId;
                engine::logInfo("没有下一个档位了");
            }
            BuildUpGrowthFundModels();
            // Comes after the rebuild, so listeners that fetch the model now get the new one.
            EventBus::Global().Publish(GrowFundRefreshEvent{});
        }
        if (reward.Type == GameCurrencyType::Diamond)
            AnalyticsManager::OnGemGet("成长基金内领取", reward.Num, nullptr);
    }
    UpdateRedDotHint(false);
}

// Refuses an unknown season or a bought grade, then hands the goods id to the purchase source.
// Nothing is marked as bought here; that is the job of UnlockIAPGrade.
void GrowthFundManager::StartPurchaseGrowthFundIAPGrade(int growthFundSeasonId,
                                                        std::function<void()> onPurchaseSuccess) {
    auto it = _growthFundModelDict.find(growthFundSeasonId);
    if (it == _growthFundModelDict.end()) {
        engine::logWarning("_growthFundModelDict没有对应的档位" + std::to_string(growthFundSeasonId));
        return;
    }
    if (!it->second) {
        engine::logWarning("指定关卡成长基金model没构建，无法购买， growthFundSeasonId:" +
                           std::to_string(growthFundSeasonId));
        return;
    }
    if (IsGradePurchased(it->second->SeasonId)) {
        engine::logWarning("此档位已经购买了，不再重复购买");
        return;
    }
    engine::logInfo("购买基金档位");
    sources_.StartPurchaseGoodsItem(it->second->Info->GoodsItemId, [onPurchaseSuccess] {
        if (onPurchaseSuccess)
            onPurchaseSuccess();
    });
}

// Accepts just ids present in the grade table. Repeating a call is harmless to the set, which
// keeps one entry per grade.
void GrowthFundManager::UnlockIAPGrade(int gradeId) {
    if (!cfg::TableManager::Tables().TbGrowthFundGrade().GetOrDefault(gradeId)) {
        engine::logWarning("要解锁的档位不存在");
        return;
    }
    engine::logInfo(std::to_string(gradeId) + "解锁内购档位");
    RecordTransaction transaction(ETransactionName::GrowthFundGradePurchase);
    engine::logInfo("_purchasedGradeIdSet.Count:" + std::to_string(_purchasedGradeIdSet.size()));
    _purchasedGradeIdSet.insert(gradeId);
}

void GrowthFundManager::GetIAPGradePrice(int seasonId, std::string &nowPrice, std::string &originPrice,
                                         std::string &discountStr) const {
    // Cleared first, so on each early return the caller gets empty strings and not the prices of
    // an earlier call.
    nowPrice.clear();
    originPrice.clear();
    discountStr.clear();
    auto it = _growthFundModelDict.find(seasonId);
    if (it == _growthFundModelDict.end() || !it->second)
        return;
    const GrowthFundInfo &grade = *it->second->Info;
    // The display row shares its key with the goods item, not with the grade.
    const auto *container = cfg::TableManager::Tables().TbGoodsUIContainer().GetOrDefault(grade.GoodsItemId);
    if (!container) {
        engine::logWarning("商品项不存在" + std::to_string(grade.GoodsItemId));
        return;
    }
    engine::logInfo("iapGrade.Id:" + std::to_string(grade.Id));
    const auto *goods = grade.GoodsItemId_Ref;
    if (!goods || !goods->IAPId) {
        engine::logError("iapGrade.GoodsItemId_Ref.IAPId == null");
        return;
    }
    // Stands in until SetIAPManager is called. It is created once, on the first price request, and
    // shared by later ones.
    static const IAPManager fallback;
    const IAPManager &iap = iap_ ? *iap_ : fallback;
    nowPrice = iap.GetPriceStr(*goods->IAPId);
    // Without an advertised discount there is no undiscounted price to show.
    if (!container->DisplayDiscount)
        return;
    originPrice = iap.GetOriginalPriceStr(*goods->IAPId, *container->DisplayDiscount);
    // Rounds down to a whole percentage, so 35.7 is shown as 35%.
    discountStr = std::to_string(static_cast<int>(std::floor(*container->DisplayDiscount))) + "%";
}

// Recomputes the claim dot and the bubble from the cached target states, so those must be current.
// Passing true also records the waiting targets as seen.
void GrowthFundManager::UpdateRedDotHint(bool modify) {
    bool dot = false;
    if (IsSystemUnlock() && _growthFundModel) {
        GrowthFundModel &model = *_growthFundModel;
        bool anyWaiting = false;
        model.isShowBubble = false;
        for (const auto &target : model.GetAllTargetGroupModel()) {
            if (target->CurrentState != GrowthFundTargetState::WaitingClaim)
                continue;
            anyWaiting = true;
            // Only a target above the highest seen rating raises the bubble. If 10 has been seen,
            // a waiting target at 10 stays quiet and one at 20 raises it.
            if (target->TargetGlobalRating > SeeMaxTargetRating) {
                model.isShowBubble = true;
                if (modify)
                    SeeMaxTargetRating = target->TargetGlobalRating;
            }
        }
        if (anyWaiting) {
            // The dot asks what the claim asks: the grade is bought.
            dot = IsGradePurchased(model.SeasonId);
            if (dot) {
                // Clears just the flag. The hint itself follows when the page closes and calls
                // ShowBubbleHint.
                isShowBubble = false;
            } else {
                isShowBubble = model.isShowBubble;
                if (isShowBubble)
                    setHint(kBubbleHint, true);
            }
        } else {
            setHint(kBubbleHint, false);
        }
    }
    // Reached on all paths, so a locked system or a missing model switches the dot off.
    setHint(kClaimHint, dot);
}

void GrowthFundManager::OnGlobalPlayerLevelChange() {
    // Published on each level change at or above the threshold, not just on the crossing, so
    // listeners must accept repeats.
    if (level() >= SystemUnlockGlobalLevel)
        EventBus::Global().Publish(GrowthFundSystemUnlockEvent{});
    // The states must be refreshed before the hints, which read them.
    if (_growthFundModel)
        UpdateWhenGlobalRatingChange(*_growthFundModel);
    UpdateRedDotHint(false);
}

// Counts reached, unclaimed targets whether or not the grade is bought, so it can be above 0 while
// the claim dot is off.
int GrowthFundManager::ClaimableCount() const {
    int n = 0;
    if (_growthFundModel)
        for (const auto &target : _growthFundModel->GetAllTargetGroupModel())
            if (target->CurrentState == GrowthFundTargetState::WaitingClaim)
                ++n;
    return n;
}

std::string GrowthFundManager::StatusLine() const {
    if (!_growthFundModel)
        return "growth fund: off";
    return "growth fund: grade " + std::to_string(_growthFundModel->SeasonId) + ", bought " +
           (IsGradePurchased(_growthFundModel->SeasonId) ? "yes" : "no") + ", claimable " +
           std::to_string(ClaimableCount());
}

// Replaces the sets instead of merging into them, so ids from an earlier record do not linger. A
// record without a set leaves that set empty.
void GrowthFundManager::Load(const GameRecord &record) {
    const auto &r = record.GrowthFundSystemRecord;
    _gradeArchiveSet.clear();
    _purchasedGradeIdSet.clear();
    if (r.RewardAppliedTargetIdSet)
        for (const int id : *r.RewardAppliedTargetIdSet)
            _gradeArchiveSet.insert(id);
    if (r.PurchasedGradeIdSet)
        for (const int id : *r.PurchasedGradeIdSet)
            _purchasedGradeIdSet.insert(id);
    // A record holding 0 starts at season 1, since seasons count from 1.
    CurrentSeasonId = r.CurrentSeasonId == 0 ? 1 : r.CurrentSeasonId;
    // Before Init the values are just stored, and Init builds from them. Afterwards the models
    // must be rebuilt to match the new sets.
    if (_isInited)
        EnterSimLevel(0);
}

// Writes both sets even when they are empty, replacing what the record held. Target states are not
// saved, since they are derived again on load.
void GrowthFundManager::Save(GameRecord &record) {
    auto &r = record.GrowthFundSystemRecord;
    r.GrowthFundVersion = GrowthFundSystemVersion::Init;
    r.PurchasedGradeIdSet.emplace();
    for (const int id : _purchasedGradeIdSet)
        r.PurchasedGradeIdSet->insert(id);
    r.CurrentSeasonId = CurrentSeasonId;
    r.RewardAppliedTargetIdSet.emplace();
    for (const int id : _gradeArchiveSet)
        r.RewardAppliedTargetIdSet->insert(id);
    r.SeeMaxTargetRating_Legacy = 0;
}

} // namespace AppLogic
