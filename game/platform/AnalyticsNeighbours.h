#pragma once
// What the rewarded-ad points and the analytics catalogue read of the rest of the game. Each feature answers
// its own part once it is built; until then NewGameAnalyticsState answers as a new game does (no ads bought,
// first login now, nothing played) and takes the currencies and the player level from the account.
#include "cfg/Enums.h"

#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic {

class AnalyticsGameQueries {
public:
    virtual ~AnalyticsGameQueries() = default;
    // The account and the scene root are there (reports that read the account need them).
    virtual bool HasAccount() const = 0;
    virtual bool IsNoAds() const = 0;
    virtual void AddAdRevenue(double revenue) = 0;
    virtual int GlobalPlayerLevel() const = 0;
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const = 0;
    // The save was made new in this run.
    virtual bool IsNewData() const = 0;
    virtual int AccumulatedOnlineDuration() const = 0;
    // Unix seconds of the account's first login; 0 or less when none is stored.
    virtual std::int64_t GetFirstLoginTimestamp() const = 0;
    virtual int TargetLevelId() const = 0;
    virtual int GetMaxMapLevel() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string ThirdId() const = 0;
    virtual std::string Uid() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual bool IsShopPageOpen() const = 0;
    virtual int GetMaxLevelTenamtNumByQuality(cfg::Hearthold::TenantQualityType quality) const = 0;
    virtual int GetMaxLevelTenamtNum() const = 0;
};

// The hint toast the ad points show when no video is ready.
class AdHintToasts {
public:
    virtual ~AdHintToasts() = default;
    // A toast whose message id is already showing or queued is dropped by the toast service.
    virtual void AddHintToast(const std::string& textKey, int messageId) = 0;
};

class NewGameAnalyticsState final : public AnalyticsGameQueries {
public:
    bool NoAds = false;
    double AdRevenue = 0;
    int OnlineDuration = 0;
    std::int64_t FirstLoginTimestamp = 0;   // 0: the first time it is read, which becomes the first login
    int MaxMapLevel = 1;
    bool ShopPageOpen = false;
    // The login's user id once the scene root wires it; empty before.
    std::function<std::string()> UserIdSource;
    // The tenants' counts at their top level, of a quality and of all, once the scene root wires them; 0 before.
    std::function<int(cfg::Hearthold::TenantQualityType)> MaxLevelTenantsOfQualitySource;
    std::function<int()> MaxLevelTenantsSource;

    bool HasAccount() const override;
    bool IsNoAds() const override { return NoAds; }
    void AddAdRevenue(double revenue) override { AdRevenue += revenue; }
    int GlobalPlayerLevel() const override;
    std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const override;
    bool IsNewData() const override;
    int AccumulatedOnlineDuration() const override { return OnlineDuration; }
    std::int64_t GetFirstLoginTimestamp() const override;
    int TargetLevelId() const override;
    int GetMaxMapLevel() const override { return MaxMapLevel; }
    std::string UserId() const override { return UserIdSource ? UserIdSource() : std::string(); }
    std::string ThirdId() const override { return {}; }
    std::string Uid() const override { return {}; }
    std::string DeviceId() const override;
    bool IsShopPageOpen() const override { return ShopPageOpen; }
    int GetMaxLevelTenamtNumByQuality(cfg::Hearthold::TenantQualityType quality) const override {
        return MaxLevelTenantsOfQualitySource ? MaxLevelTenantsOfQualitySource(quality) : 0;
    }
    int GetMaxLevelTenamtNum() const override { return MaxLevelTenantsSource ? MaxLevelTenantsSource() : 0; }

private:
    mutable std::int64_t firstLogin_ = 0;
};

// The answers the ad points and the catalogue use: the new-game stand-in of this engine unless one was set.
AnalyticsGameQueries& PlatformGame();
// Not owned; null restores the stand-in.
void SetPlatformGame(AnalyticsGameQueries* game);
NewGameAnalyticsState& NewGameState();

} // namespace AppLogic
