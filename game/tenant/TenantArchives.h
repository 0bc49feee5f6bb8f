/*
 * Keeps the tenant state in memory between loading and saving. The fields are public and are
 * changed directly by TenantManager and TenantModel, so the archives enforce no rules of their
 * own. Callers that change them keep related fields in step, for instance SignDevZoneId and
 * SignTime on signing, and wrap the change in a RecordTransaction where it belongs to a larger
 * step.
 */
#pragma once
// The tenant feature's persisted state, one plain archive per save record: made fresh with defaults or
// copied from a record (a missing array reads as empty), and copied back into a new record by ToRecord.
#include "game/record/OrderedCollections.h"
#include "record/TenantRecords.h"

#include <cstdint>
#include <vector>

namespace AppLogic {

using TenantIdSet = Nerith::Framework::RecordHelper::OrderedSet<std::int32_t>;

// A saved id list as a set and back; a missing list reads as empty.
TenantIdSet ToIdSet(const Nerith::Framework::RecordHelper::RecordArray<std::int32_t>& ids);
Nerith::Framework::RecordHelper::RecordArray<std::int32_t> ToIdArray(const TenantIdSet& ids);

// One tenant's progress and lease. Level and Exp belong together: a level-up takes the threshold
// off Exp and carries the rest over.
class TenantArchive {
public:
    explicit TenantArchive(std::int32_t id);
    explicit TenantArchive(const Nerith::Framework::RecordHelper::TenantRecord& record);
    Nerith::Framework::RecordHelper::TenantRecord ToRecord() const;

    std::int32_t _id = 0;
    std::int32_t Level = 0;
    std::int64_t Exp = 0;
    // Rolled anew at each level-up between the model's TenantRentMin and TenantRentMax.
    std::int32_t TenantRent = 0;
    // Lease length in hours; the code multiplies it by 3600 to compare it with SignTime.
    std::int32_t ConTractDuration = 0;
    // Holds the rent from before the last level-up roll.
    std::int32_t TenantRentOld = 0;   // kept for this run only
    // Start of the current lease in seconds, restarted by a renewal. -1 means no lease, and
    // unsigning tests for >= 0 before it counts served time.
    std::int64_t SignTime = -1;
    TenantIdSet StoryIds;
    TenantIdSet WatchStoryIds;
    // -1 while the tenant holds no zone. Unsigning resets this field but leaves CountryId and
    // LevelId as they were.
    std::int32_t SignDevZoneId = -1;
    std::int32_t CountryId = -1;
    std::int32_t LevelId = -1;
    // Seconds served over ended leases, added at unsigning and capped per lease at its length.
    std::int64_t TotalHistorySignTime = 0;
    bool IsSigned = false;
    bool IsRoomReqProtestTroubleAlready = false;
    bool IsNeedShowSpecialAnime = false;
};

class TenantListArchive {
public:
    explicit TenantListArchive(std::int32_t id);
    explicit TenantListArchive(const Nerith::Framework::RecordHelper::TenantListRecord& record);
    Nerith::Framework::RecordHelper::TenantListRecord ToRecord() const;

    std::int32_t _id = 0;
    std::vector<std::int32_t> TalentListIds;
    std::int64_t AdsFreshTimes = -1;
    std::int64_t TenantRollTotalNum = 0;
};

class TenantPostArchive {
public:
    TenantPostArchive() = default;
    explicit TenantPostArchive(const Nerith::Framework::RecordHelper::TenantPostRecord& record);
    Nerith::Framework::RecordHelper::TenantPostRecord ToRecord() const;

    std::int64_t AdsFreshTimes = -1;
    std::int64_t FreeBtnUseTime = -1;
    std::vector<std::int32_t> TenantListIds;
    std::vector<std::int32_t> AlreadySignTenantListIds;
    std::int64_t TenantRollTotalNum = 0;
};

class TenantGridArchive {
public:
    explicit TenantGridArchive(std::int32_t countryId);
    explicit TenantGridArchive(const Nerith::Framework::RecordHelper::TenantGridRecord& record);
    Nerith::Framework::RecordHelper::TenantGridRecord ToRecord() const;

    std::int32_t CountryId = 0;
    TenantIdSet TenantListIds;
};

class TenantTaskArchive {
public:
    TenantTaskArchive(std::int32_t taskId, Nerith::Framework::RecordHelper::TenantTaskPurpose purpose);
    explicit TenantTaskArchive(const Nerith::Framework::RecordHelper::TenantTaskRecord& record);
    Nerith::Framework::RecordHelper::TenantTaskRecord ToRecord() const;

    std::int32_t TaskId = 0;
    Nerith::Framework::RecordHelper::TenantTaskPurpose Purpose{};
    std::vector<std::int32_t> IntParametersProgress;
    bool HasRewardApply = false;
};

// Daily click counters, held by TenantManager per level id and created on first use.
class TenantBtnCountArchive {
public:
    TenantBtnCountArchive() = default;
    explicit TenantBtnCountArchive(const Nerith::Framework::RecordHelper::TenantBtnCountRecord& record);
    Nerith::Framework::RecordHelper::TenantBtnCountRecord ToRecord() const;
    // Clears both counters; TenantManager calls it for each level inside one transaction.
    void ResetOnDayPass() { GemsClickTimes = TenantSignClickTimes = 0; }

    // Selects the price in GetTenantFreshCost: 0, 1, or anything else.
    std::int32_t GemsClickTimes = 0;
    // Compared with the configured ad limit and raised by OnContractWatchAdsUp.
    std::int32_t TenantSignClickTimes = 0;
};

} // namespace AppLogic
