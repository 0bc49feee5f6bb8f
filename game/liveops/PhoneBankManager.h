#pragma once
// The phone bank: a bank level on a per-country ladder and the cash limit of that level. It follows the
// country the player plays in (a new country starts again at level 1) and says when the player's level would
// allow the next bank level. Nothing raises the level or caps cash by the limit.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace AppLogic {

struct BankLevelStateChangeEvent : Nerith::Framework::IEvent {};

class PhoneBankManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    ~PhoneBankManager() override;
    // The sim's target country and the global player level; the composition root sets them.
    void SetTargetCountry(std::function<int()> country) { targetCountry_ = std::move(country); }
    void SetPlayerLevel(std::function<int()> level) { playerLevel_ = std::move(level); }

    void Init();
    // Every country needs a ladder of at least one level; a missing one is a content error naming the country,
    // and the bank stays off.
    static bool CheckCountryLadders(const std::vector<int> &countryIds,
                                    const std::vector<const cfg::Hearthold::PhoneBankData *> &ladders);
    // A level has been entered (the level system's event, which the composition root forwards).
    void OnEnterNewLevel();
    void OnGlobalPlayerLevelChange();

    std::int64_t CashLimit = 0;
    bool CashIsMax() const { return false; }
    bool CheckBankLevelIsMax() const;
    const cfg::Hearthold::BankInfo *GetNextLevelBankInfo() const;
    bool CheckCanUpgrade() const;
    void UpdateBankInfo();
    int MapId() const { return _currMapId; }
    int BankLevel() const { return _currBankLevel; }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    int targetCountry() const { return targetCountry_ ? targetCountry_() : _currMapId; }
    void useCountry(int mapId);

    bool tablesOk_ = true;
    int _currMapId = -1;
    int _currBankLevel = 1;
    const cfg::Hearthold::PhoneBankData *_phoneBankData = nullptr;
    std::function<int()> targetCountry_, playerLevel_;
    Nerith::Framework::SubscriptionToken levelToken_;
};

} // namespace AppLogic
