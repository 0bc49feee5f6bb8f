#pragma once
// The one-time gift (goods 17): a starter pack offered to a player who has bought nothing in the store, for a
// countdown, cooled down and offered again a few times, then withdrawn. Its state moves as it is asked.
#include "game/record/RecordManager.h"

#include <functional>

namespace AppLogic {

enum class OnlyOneGiftState { Unlock = 0, Available = 1, Cooling = 2, Purchased = 3, CloseForever = 4 };

class OnlyOneGiftManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr int kGoodsId = 17;
    static constexpr int kDefaultPushCount = 3;

    // What the offer rules read of the account and the clock.
    struct Facts {
        int globalPlayerLevel = 0;
        int loginDays = 0;
        bool boughtAnything = false;
        double now = 0; // game clock, seconds
    };
    // TbGlobalSystemConfig's gift settings (minutes).
    struct Settings {
        int loginDay = 0, unlockGlobalPlayerLevel = 0, countDownMinutes = 0, triggerAgainMinutes = 0;
    };
    // The account and the game clock unless set (tests).
    void SetFacts(std::function<Facts()> facts) { facts_ = std::move(facts); }
    void SetSettings(const Settings &settings) { settings_ = settings; settingsSet_ = true; }

    bool IsUnlock();
    bool IsAvailable() { return IsUnlock() && !_isPurchased; }
    bool IsPurchased() const { return _isPurchased; }
    void SetPurchased(bool purchased) { _isPurchased = purchased; }
    double GetTimeLeft();
    bool IsAvailablePushPack();
    void SetDefault();

    OnlyOneGiftState State() const { return onlyOneGiftState; }
    int PushCount() const { return pushCount; }
    double UnlockTimeStamp = 0;
    double TimeLeft = 0;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    Facts facts() const;
    const Settings &settings();

    bool _isPurchased = false;
    OnlyOneGiftState onlyOneGiftState = OnlyOneGiftState::Unlock;
    int pushCount = kDefaultPushCount;
    std::function<Facts()> facts_;
    Settings settings_;
    bool settingsSet_ = false;
};

} // namespace AppLogic
