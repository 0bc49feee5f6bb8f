/*
 * Converts the tenant archives to and from their save records, field by field. Loading goes
 * through the record constructors, which route arrays through ToIdSet or toList so that a missing
 * array becomes an empty container; saving goes through ToRecord, which fills a fresh record and
 * leaves the archive unchanged. The two directions are written by hand, so a new persisted field
 * has to be added to both or it falls back to its default after a reload.
 */
#include "game/tenant/TenantArchives.h"

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;

// Repeated ids collapse into one entry here, so this suits membership lists; lists whose order or
// repeats matter go through toList instead.
TenantIdSet ToIdSet(const RecordArray<std::int32_t>& a) {
    TenantIdSet s;
    // The array itself can be absent, so it is tested before it is dereferenced.
    if (a)
        for (auto v : *a) s.insert(v);
    return s;
}
RecordArray<std::int32_t> ToIdArray(const TenantIdSet& s) { return s.values(); }

namespace {
// Copies the ids as they stand, keeping order and duplicates, unlike ToIdSet.
std::vector<std::int32_t> toList(const RecordArray<std::int32_t>& a) { return a ? *a : std::vector<std::int32_t>{}; }
} // namespace

TenantArchive::TenantArchive(std::int32_t id) : _id(id) {}

// TenantRentOld is not part of the record, so it starts at its default of 0 after each load.
TenantArchive::TenantArchive(const TenantRecord& r)
    : _id(r.Id), Level(r.Level), Exp(r.Exp), TenantRent(r.TenantRent), ConTractDuration(r.ConTractDuration),
      SignTime(r.SignTime), StoryIds(ToIdSet(r.StoryIds)), WatchStoryIds(ToIdSet(r.WatchStoryIds)),
      SignDevZoneId(r.SignDevZoneId), CountryId(r.CountryId), LevelId(r.LevelId),
      TotalHistorySignTime(r.TotalHistorySignTime), IsSigned(r.IsSigned),
      IsRoomReqProtestTroubleAlready(r.IsRoomReqProtestTroubleAlready), IsNeedShowSpecialAnime(r.IsNeedShowSpecialAnime) {}

// Writes what the record constructor reads; TenantRentOld is left out because it lives for one run
// only.
TenantRecord TenantArchive::ToRecord() const {
    TenantRecord r;
    r.Id = _id;
    r.Level = Level;
    r.Exp = Exp;
    r.SignTime = SignTime;
    r.StoryIds = ToIdArray(StoryIds);
    r.SignDevZoneId = SignDevZoneId;
    r.CountryId = CountryId;
    r.LevelId = LevelId;
    r.TotalHistorySignTime = TotalHistorySignTime;
    r.WatchStoryIds = ToIdArray(WatchStoryIds);
    r.IsSigned = IsSigned;
    r.TenantRent = TenantRent;
    r.ConTractDuration = ConTractDuration;
    r.IsRoomReqProtestTroubleAlready = IsRoomReqProtestTroubleAlready;
    r.IsNeedShowSpecialAnime = IsNeedShowSpecialAnime;
    return r;
}

// Only the id is set; the remaining fields keep the defaults from the class, such as -1 for
// AdsFreshTimes.
TenantListArchive::TenantListArchive(std::int32_t id) : _id(id) {}

TenantListArchive::TenantListArchive(const TenantListRecord& r)
    : _id(r.Id), TalentListIds(toList(r.TalentListIds)), AdsFreshTimes(r.AdsFreshTimes),
      TenantRollTotalNum(r.TenantRollTotalNum) {}

TenantListRecord TenantListArchive::ToRecord() const {
    TenantListRecord r;
    r.Id = _id;
    r.TalentListIds = TalentListIds;
    r.AdsFreshTimes = AdsFreshTimes;
    r.TenantRollTotalNum = TenantRollTotalNum;
    return r;
}

// The record says TalentListIds where the archive says TenantListIds, and likewise for the already
// signed list; ToRecord maps the names back.
TenantPostArchive::TenantPostArchive(const TenantPostRecord& r)
    : AdsFreshTimes(r.AdsFreshTimes), FreeBtnUseTime(r.FreeBtnUseTime), TenantListIds(toList(r.TalentListIds)),
      AlreadySignTenantListIds(toList(r.AlreadySignTalentListIds)), TenantRollTotalNum(r.TenantRollTotalNum) {}

TenantPostRecord TenantPostArchive::ToRecord() const {
    TenantPostRecord r;
    r.FreeBtnUseTime = FreeBtnUseTime;
    r.TalentListIds = TenantListIds;
    r.AdsFreshTimes = AdsFreshTimes;
    r.TenantRollTotalNum = TenantRollTotalNum;
    r.AlreadySignTalentListIds = AlreadySignTenantListIds;
    return r;
}

TenantGridArchive::TenantGridArchive(std::int32_t countryId) : CountryId(countryId) {}

// The ids pass through a set, so a list saved with repeats loads without them.
TenantGridArchive::TenantGridArchive(const TenantGridRecord& r)
    : CountryId(r.CountryId), TenantListIds(ToIdSet(r.TenantListIds)) {}

TenantGridRecord TenantGridArchive::ToRecord() const {
    TenantGridRecord r;
    r.CountryId = CountryId;
    r.TenantListIds = ToIdArray(TenantListIds);
    return r;
}

// A new task starts with no progress entries and its reward not yet applied.
TenantTaskArchive::TenantTaskArchive(std::int32_t taskId, TenantTaskPurpose purpose) : TaskId(taskId), Purpose(purpose) {}

TenantTaskArchive::TenantTaskArchive(const TenantTaskRecord& r)
    : TaskId(r.TaskId), Purpose(r.Purpose), IntParametersProgress(toList(r.IntParametersProgress)),
      HasRewardApply(r.HasRewardApply) {}

TenantTaskRecord TenantTaskArchive::ToRecord() const {
    TenantTaskRecord r;
    r.TaskId = TaskId;
    r.Purpose = Purpose;
    r.IntParametersProgress = IntParametersProgress;
    r.HasRewardApply = HasRewardApply;
    return r;
}

TenantBtnCountArchive::TenantBtnCountArchive(const TenantBtnCountRecord& r)
    : GemsClickTimes(r.GemsClickTimes), TenantSignClickTimes(r.TenantSignClickTimes) {}

TenantBtnCountRecord TenantBtnCountArchive::ToRecord() const {
    TenantBtnCountRecord r;
    r.GemsClickTimes = GemsClickTimes;
    r.TenantSignClickTimes = TenantSignClickTimes;
    return r;
}

} // namespace AppLogic
