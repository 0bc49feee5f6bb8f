#pragma once
// The wealth ladder: the player's wealth against a fixed table of rivals, rank by rank. Inside a rank the
// player's place falls by itself when wealth falls and rises only on a rank-up, each place paying its diamonds
// the first time; a rank fully paid with the player first promotes into the next one once its requirements hold.
#include "game/features/WealthRankEvents.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class WealthRankInfo;
class WealthRankDetailInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

// The player's progress in one rank.
struct WealthRankDetailArchive {
    static constexpr int kBelowLast = 99999;
    int Id = 0;
    bool IsEnter = false;
    int CurrentRank = kBelowLast;
    std::vector<int> RankRewardGot; // places paid, in the order paid

    Nerith::Framework::RecordHelper::WealthRankDetailRecord ToRecord() const;
    static WealthRankDetailArchive FromRecord(const Nerith::Framework::RecordHelper::WealthRankDetailRecord &record);
};

// One rank: its row, its places by number (1 is the richest) and the player's archive.
class WealthRankModel {
public:
    WealthRankModel(const cfg::Hearthold::WealthRankInfo &info, WealthRankDetailArchive &archive) : Info(info), Archive(archive) {}

    const cfg::Hearthold::WealthRankInfo &Info;
    std::vector<const cfg::Hearthold::WealthRankDetailInfo *> DetailInfoList; // by RankNum, ascending
    std::map<int, const cfg::Hearthold::WealthRankDetailInfo *> DetailInfoDic;
    WealthRankDetailArchive &Archive;

    int Id() const;
    int CurrentRank() const { return Archive.CurrentRank; }
    int RankTotalNum() const { return static_cast<int>(DetailInfoList.size()); }
    bool IsPlayerLast() const { return CurrentRank() > RankTotalNum(); }

    // The first place whose rival is strictly poorer; below the last when none is.
    int GetNewRank(std::int64_t wealth) const;
    bool CanRankUp() const;
    bool IsAllRankRewardGet() const;
    // The requirements of promotion into this rank.
    bool CanPromote() const;
};

class WealthRankManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    WealthRankManager();
    ~WealthRankManager() override;
    WealthRankManager(const WealthRankManager &) = delete;
    WealthRankManager &operator=(const WealthRankManager &) = delete;

    // The one the game made; null before and after.
    static WealthRankManager *Instance();

    bool HasRedPoint() const { return _hasRedPoint; }
    WealthRankModel *CurrentRank = nullptr; // none once the last rank is complete
    std::vector<std::unique_ptr<WealthRankModel>> WealthRankModelList;
    std::map<int, WealthRankModel *> WealthRankModelDic;
    bool IsUnlocked = false;
    int CurrentRankId = 0; // kept as saved
    // Stable addresses: the models hold their archives.
    std::vector<std::unique_ptr<WealthRankDetailArchive>> DetailRecords;
    std::map<int, WealthRankDetailArchive *> DetailRecordsDic;

    static std::int64_t Wealth();

    void Init();
    WealthRankModel *LastRank() const;
    WealthRankModel *NextRank() const;
    void CheckSystemUnlock();
    void CheckCurrentRank();
    void CheckRankDrop();
    void CheckCanRankUp();
    void CheckRedPoint();
    bool CanRankUp() const;
    void TryRankUp();
    int GetRankUpDiamondReward() const;
    bool IsShowPromoteBtn() const;
    int GetPromoteDiamondReward() const;
    bool CanPromote() const;
    bool TryPromote();
    // "unlocked, rank 1, position 99999 of 3, wealth 0, rank-up no, promote no, red point no".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    WealthRankDetailArchive &ArchiveOf(int rankId);
    // One error naming the row that breaks the ladder's shape; false then.
    bool TablesHoldTheLadder() const;
    int RankUpSum(int newRank, bool take);

    bool _hasRedPoint = false;
    bool _broken = false;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

} // namespace AppLogic
