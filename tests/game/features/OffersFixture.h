#pragma once
// The offers on a headless account with the sample tables, and the game as the offers see it: an income,
// level 101's row, a signed tenant or none, guides, a battle pass and an ad that pays at once when asked.
#include "tests/game/account/AccountFixture.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Engine.h"
#include "game/features/FeatureServices.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace offerstest {

using namespace accounttest;
using AppLogic::GameAdditionalFeatureId;
using AppLogic::GameAdditionalFeatureManager;
using AppLogic::GameAdditionalFeatureState;

struct RecordingServices final : AppLogic::FeatureServices {
    // At 100000 the cash offer is expected near 60 * ParamN * 100000; at 0 the level's minimum
    // decides.
    int income = 0;
    // adReady false refuses the request outright, while adPays false accepts it but never runs the
    // reward, like a video left early.
    bool adReady = true, adPays = true, tenantSigned = false;
    std::set<std::string> running, completed;
    std::set<int> levelRecords;
    // Empty means there is no pass at all, which differs from a pass at level 0.
    std::optional<int> passLevel;
    // Setting this to now minus 100 before a new manager ticks imitates a boost paid 100 s before
    // a restart.
    double grantTime = 0;
    bool autoPick = false;
    int adsAsked = 0, closed = 0, noTenantTips = 0;
    std::vector<std::int64_t> quickDiamonds;

    int PlayerIncomePerSecondNoBuff() const override { return income; }
    const cfg::Hearthold::SimLevelInfo *TargetLevelInfo() const override {
        return cfg::TableManager::Tables().TbSimLevel().GetOrDefault(101);
    }
    bool HasLevelRecord(int levelId) const override { return levelRecords.count(levelId) > 0; }
    bool IsGuideRunning(const std::string &id) const override { return running.count(id) > 0; }
    bool IsGuideCompleted(const std::string &id) const override { return completed.count(id) > 0; }
    bool HasAnyTenantSigned() const override { return tenantSigned; }
    void ShowNoTenantTips() override { ++noTenantTips; }
    bool TryCallAdEvent(cfg::Hearthold::AdEventId, std::function<void()> reward) override {
        // Counted before the readiness check, so refused requests are included; a test expecting 0
        // proves no ad was even requested.
        ++adsAsked;
        if (!adReady) return false;
        if (adPays) reward();
        return true;
    }
    void ClosePage(int) override { ++closed; }
    void OpenQuickDiamondPage(std::int64_t amount) override { quickDiamonds.push_back(amount); }
    std::optional<int> BattlePassLevel() const override { return passLevel; }
    double BattlePassRewardGrantTime() const override { return grantTime; }
    void SetBattlePassRewardGrantTime(double t) override { grantTime = t; }
    void SetBattlePassAutoPick(bool on) override { autoPick = on; }
};

// Counts the state events of each offer.
struct OfferEvents {
    // Declared ahead of the subscriptions, so it is destroyed after them. Their handlers capture
    // this, so the object must stay where it was built.
    std::vector<std::pair<GameAdditionalFeatureId, GameAdditionalFeatureState>> seen;
    Nerith::Framework::ScopedSubscription ready = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GameAdditionalFeatureReadyEvent>(
        [this](AppLogic::GameAdditionalFeatureReadyEvent &e) { seen.emplace_back(e.FeatureId, GameAdditionalFeatureState::WaitingTrigger); });
    Nerith::Framework::ScopedSubscription cool = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GameAdditionalFeatureCoolDownEvent>(
        [this](AppLogic::GameAdditionalFeatureCoolDownEvent &e) { seen.emplace_back(e.FeatureId, GameAdditionalFeatureState::CoolingDown); });
    Nerith::Framework::ScopedSubscription locked = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GameAdditionalFeatureLockedEvent>(
        [this](AppLogic::GameAdditionalFeatureLockedEvent &e) { seen.emplace_back(e.FeatureId, GameAdditionalFeatureState::Locked); });
    int count(GameAdditionalFeatureId id, GameAdditionalFeatureState s) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), std::make_pair(id, s)));
    }
};

// The single settings row, changed by a test and put back after it.
inline cfg::Hearthold::GlobalSystemConfig &mutableSettings() {
    // Returns the live row, not a copy: an edit shows at once through settings() and to other
    // readers of the table.
    return const_cast<cfg::Hearthold::GlobalSystemConfig &>(cfg::TableManager::Tables().TbGlobalSystemConfig().Data());
}

class OffersTest : public AccountTest {
public:
    // The row is copied in the initialiser list, before a derived fixture or test body can change
    // it.
    explicit OffersTest(int playerLevel = 2) : saved(mutableSettings()) {
        AppLogic::FeatureServices::Install(&services);
        account.GlobalPlayerLevel = playerLevel;
    }
    ~OffersTest() override {
        mutableSettings() = saved;
        // Runs while services still exists, as members are destroyed only after this body.
        AppLogic::FeatureServices::Install(nullptr);
    }
    void Start() {
        offers.Init();
        // Only extra cash is ticked here; tests tick the other controllers themselves once their
        // conditions are set.
        offers.ExtraCashController()->Tick();
    }
    const cfg::Hearthold::GlobalSystemConfig &settings() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }
    std::int64_t Amount(GameCurrencyType type) { return account.GetCurrencyLong(type); }
    // One frame of the given scaled seconds.
    void Frame(double seconds) {
        engine::time().maxDeltaTime = 10;
        h.step(1, seconds);
        // Updated after the step, so the offers see the time already advanced.
        offers.Update();
    }

    cfg::Hearthold::GlobalSystemConfig saved;
    RecordingServices services;
    GameAdditionalFeatureManager offers;
};

} // namespace offerstest
