/*
 * Keeps the analytics state of a save in memory and copies it to and from the game record. Load
 * fills the members from the record's optional lists and Save writes them back, so a new stored
 * value needs a line in both. The counter methods go through Counter, which makes a missing id,
 * and setting a counter or changing the pending cash runs inside an AnalyticsChange transaction
 * that ends with Dispose. Event marks and ad watches are changed without one.
 */
#include "game/platform/AnalyticsRecordManager.h"

#include "record/GameRecords.h"

#include <algorithm>

namespace AppLogic {

namespace RH = Nerith::Framework::RecordHelper;

namespace {
AnalyticsRecordManager* g_instance = nullptr;
} // namespace

AnalyticsRecordManager::AnalyticsRecordManager() { g_instance = this; }

AnalyticsRecordManager::~AnalyticsRecordManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // pointer.
    if (g_instance == this) g_instance = nullptr;
}

AnalyticsRecordManager* AnalyticsRecordManager::Instance() { return g_instance; }

void AnalyticsRecordManager::SetDefaultData() {
    _pendingTotalGetCashUserAdd = 0;
    _iapRevenueForEditor = 0;
}

void AnalyticsRecordManager::Load(const RH::GameRecord& record) {
    if (record.version == RH::GameRecordVersion::NoVersion) {
        SetDefaultData();
        return;
    }
    const RH::AnalyticsRecord& r = record.AnalyticsRecord;
    _iapRevenueForEditor = r.iapRevenueForEditor;
    if (r.analyticsInfos)
        for (const auto& info : *r.analyticsInfos) _analyticsInfos.insert_or_assign(info.key.value_or(""), info.value);
    _totalAdWatchCount = r.TotalAdWatchCount;
    _analyticEventPlatformRecords.clear();
    if (r.AnalyticEventPlatformRecords)
        for (const auto& p : *r.AnalyticEventPlatformRecords) {
            // Clearing first makes the last entry win when a platform is listed twice; a platform
            // without an id list still gets an empty set.
            auto& ids = _analyticEventPlatformRecords[p.Platform];
            ids.clear();
            if (p.TriggeredAnalyticEventIds)
                for (const auto& id : *p.TriggeredAnalyticEventIds) ids.insert(id.value_or(""));
        }
    _playerLoinDays.clear();
    if (r.PlayerLoinDays)
        for (const auto& day : *r.PlayerLoinDays) _playerLoinDays.insert(day.value_or(""));
    _giftCDKeyUseCount = r.GiftCDKeyUseCount;
    _pendingTotalGetCashUserAdd = r.PendingTotalGetCashUserAdd;
}

void AnalyticsRecordManager::Save(RH::GameRecord& record) {
    RH::AnalyticsRecord& r = record.AnalyticsRecord;
    r.iapRevenueForEditor = _iapRevenueForEditor;
    // With no counters the record's field is left as it stands, while the platform and day lists
    // below are written even when empty.
    if (!_analyticsInfos.empty()) {
        r.analyticsInfos.emplace();
        for (const auto& [key, value] : _analyticsInfos) r.analyticsInfos->emplace_back(key, value);
    }
    r.TotalAdWatchCount = _totalAdWatchCount;
    r.AnalyticEventPlatformRecords.emplace();
    for (const auto& [platform, ids] : _analyticEventPlatformRecords)
        r.AnalyticEventPlatformRecords->emplace_back(
            platform, std::vector<RH::RecordString>(ids.begin(), ids.end()));
    r.PlayerLoinDays.emplace(_playerLoinDays.begin(), _playerLoinDays.end());
    r.PendingTotalGetCashUserAdd = _pendingTotalGetCashUserAdd;
    r.GiftCDKeyUseCount = _giftCDKeyUseCount;
}

int& AnalyticsRecordManager::Counter(const std::string& id) {
    if (int* v = _analyticsInfos.find(id)) return *v;
    return _analyticsInfos.insert_or_assign(id, 0);
}

int AnalyticsRecordManager::GetAnalyticsData(const std::string& id) { return Counter(id); }

void AnalyticsRecordManager::SetAnalyticsData(const std::string& id, int num) {
    // The counter is found or made before the transaction opens, so the reference below writes
    // straight into the map.
    int& counter = Counter(id);
    RH::RecordTransaction t(RH::ETransactionName::AnalyticsChange);
    counter = num;
    t.Dispose();
}

void AnalyticsRecordManager::AddAnalyticsData(const std::string& id, int num) {
    int& counter = Counter(id);
    RH::RecordTransaction t(RH::ETransactionName::AnalyticsChange);
    counter += num;
    t.Dispose();
}

void AnalyticsRecordManager::SetMaxAnalyticsData(const std::string& id, int num) {
    // Returns before any transaction when the counter is high enough: at 5, a num of 3 or 5
    // changes nothing and 7 stores 7.
    if (Counter(id) >= num) return;
    SetAnalyticsData(id, num);
}

void AnalyticsRecordManager::SetAnalyticsInfo(AnalyticsInfoType mode, const std::string& id, int num) {
    switch (mode) {
    case AnalyticsInfoType::Set: SetAnalyticsData(id, num); break;
    case AnalyticsInfoType::Add: AddAnalyticsData(id, num); break;
    case AnalyticsInfoType::Max: SetMaxAnalyticsData(id, num); break;
    }
}

bool AnalyticsRecordManager::IsAnalyticEventTriggered(AnalyticEventPlatform platform, const std::string& eventId) const {
    auto it = _analyticEventPlatformRecords.find(platform);
    return it != _analyticEventPlatformRecords.end() && it->second.contains(eventId);
}

void AnalyticsRecordManager::RecordAnalyticEventTriggered(AnalyticEventPlatform platform, const std::string& eventId) {
    _analyticEventPlatformRecords[platform].insert(eventId);
}

void AnalyticsRecordManager::RecordAdWatched() {
    // Adding in 64 bits keeps the sum from overflowing: 2147483646 + 1 is clamped back to
    // 2147483646, and a loaded -5 becomes 0.
    _totalAdWatchCount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{_totalAdWatchCount} + 1, 0, kMaxAdWatchCount));
}

void AnalyticsRecordManager::AddPendingTotalGetCashUserAdd(std::int64_t value) {
    if (value <= 0) return;
    RH::RecordTransaction t(RH::ETransactionName::AnalyticsChange);
    _pendingTotalGetCashUserAdd += value;
    t.Dispose();
}

std::int64_t AnalyticsRecordManager::ConsumePendingTotalGetCashUserAdd() {
    if (_pendingTotalGetCashUserAdd <= 0) return 0;
    // Copied before the clear, since the member is 0 by the return; a second call gives 0 until
    // more is added.
    const std::int64_t total = _pendingTotalGetCashUserAdd;
    RH::RecordTransaction t(RH::ETransactionName::AnalyticsChange);
    _pendingTotalGetCashUserAdd = 0;
    t.Dispose();
    return total;
}

} // namespace AppLogic
