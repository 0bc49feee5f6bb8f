#pragma once
// AnalyticsRecordManager: the analytics state that travels with the save: named counters, the ids each
// analytics sink has already been sent once, the days the game was started, the cash gained since the last
// start still to be added to its user property, the paid ad impressions, the stored IAP revenue total and the
// gift-code use count.
#include "game/record/OrderedCollections.h"
#include "game/record/RecordManager.h"
#include "record/AccountRecords.h"

#include <cstdint>
#include <map>
#include <string>

namespace AppLogic {

enum class AnalyticsInfoType : std::int32_t { Set = 0, Add = 1, Max = 2 };
using AnalyticEventPlatform = Nerith::Framework::RecordHelper::AnalyticEventPlatform;

class AnalyticsRecordManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    template <class T> using Set = Nerith::Framework::RecordHelper::OrderedSet<T>;
    // The impression count stops one below the largest int.
    static constexpr std::int32_t kMaxAdWatchCount = 2'147'483'646;

    AnalyticsRecordManager();
    ~AnalyticsRecordManager() override;
    AnalyticsRecordManager(const AnalyticsRecordManager&) = delete;
    AnalyticsRecordManager& operator=(const AnalyticsRecordManager&) = delete;

    // The one the game runs with (the last made); null when none lives.
    static AnalyticsRecordManager* Instance();

    void Load(const Nerith::Framework::RecordHelper::GameRecord& record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord& record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord&) override { return true; }

    void SetDefaultData();

    // A missing counter is made with 0 first; reading it opens no transaction.
    int GetAnalyticsData(const std::string& id);
    void SetAnalyticsData(const std::string& id, int num);
    void AddAnalyticsData(const std::string& id, int num);
    // Raises the counter to num; a counter already at num or above is left alone.
    void SetMaxAnalyticsData(const std::string& id, int num);
    void SetAnalyticsInfo(AnalyticsInfoType mode, const std::string& id, int num);

    // Once-per-save marks; a mark reaches the file with the next save of any change.
    bool IsAnalyticEventTriggered(AnalyticEventPlatform platform, const std::string& eventId) const;
    void RecordAnalyticEventTriggered(AnalyticEventPlatform platform, const std::string& eventId);

    void RecordAdWatched();
    std::int32_t TotalAdWatchCount() const { return _totalAdWatchCount; }

    // The live set of UTC dates ("yyyy-MM-dd") the game was started on.
    Set<std::string>& GetPlayerLoginDays() { return _playerLoinDays; }

    void AddPendingTotalGetCashUserAdd(std::int64_t value);
    // The pending total, now cleared; 0 when nothing is pending.
    std::int64_t ConsumePendingTotalGetCashUserAdd();
    std::int64_t PendingTotalGetCashUserAdd() const { return _pendingTotalGetCashUserAdd; }

    double GetIapRevenueForEditor() const { return _iapRevenueForEditor; }

private:
    int& Counter(const std::string& id);

    Nerith::Framework::RecordHelper::OrderedMap<std::string, int> _analyticsInfos;
    double _iapRevenueForEditor = 0;
    std::map<AnalyticEventPlatform, Set<std::string>> _analyticEventPlatformRecords;
    std::int32_t _totalAdWatchCount = 0;
    std::int64_t _pendingTotalGetCashUserAdd = 0;
    std::int32_t _giftCDKeyUseCount = 0;
    Set<std::string> _playerLoinDays;
};

} // namespace AppLogic
