/*
 * Runs a real BattlePassManager against in-memory neighbours, so a test sets the time, the player
 * level and the settings directly. The manager asks FakeGame for its surroundings and sends
 * purchases and star effects back to it, where they are noted in a journal. Pass connects the two
 * and goes through SetNeighbours, Load and Init in that order; tests that need something between
 * those steps build the pieces themselves.
 */
#pragma once
// The battle pass on a fake game with a stepped clock: two seasons of three levels, an hour a state.
#include "cfg/rows/CommonRewardInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassStar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battlepass {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
namespace RH = Nerith::Framework::RecordHelper;
using State = BattlePassState;

inline std::shared_ptr<CommonRewardInfo> cash(std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Cash, n);
    return r;
}

struct FakeGame final : BattlePassNeighbours {
    BattlePassSettings settings;
    int level = 2;
    bool mapUnlocked = true;
    double clock = 1'000'000;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<engine::GameObject>> owned;
    engine::Transform *endPoint = nullptr;
    bool mainPage = true;

    FakeGame() {
        settings.Enable = true;
        // Matches the one id that IsSimLevelUnlocked accepts, and the default level of 2 just
        // meets the unlock level, so a plain Pass starts unlocked.
        settings.UnlockMap = 101;
        settings.StarDropPreviewLevel = settings.StarDropUnlockLevel = 2;
        settings.OpenHours = settings.ClosingHours = settings.ReopenHours = 1;
        settings.StarExp = 2;
        settings.StarDropLimitPerDevZone = 3;
        settings.StarDropProbability = 1;
        settings.AutoCollectInterval = 5;
        for (int id = 1; id <= 2; ++id) {
            BattlePassSettings::Season s{id, 4, {}};
            // Each level takes 10 experience, so 25 points give level 2 with 5 left over. The
            // season's 4 is the goods id passed to the store.
            for (int l = 0; l < 3; ++l)
                s.Levels.push_back({10, 5, false, false, cash(100 * (l + 1)), cash(1000)});
            settings.Seasons.push_back(std::move(s));
        }
    }
    BattlePassSettings Settings() const override { return settings; }
    int GlobalPlayerLevel() const override { return level; }
    bool IsSimLevelUnlocked(int id) const override { return mapUnlocked && id == 101; }
    bool IsPassGuideDoneOrRunning() const override { return true; }
    double Now() const override { return clock; }
    // Reports success before returning but grants nothing: a test must call
    // UnlockCurrBattlePassPremium itself to deliver the premium.
    bool StartPurchaseGoodsItem(int goodsId, std::function<void()> onSuccess) override {
        journal.push_back("buy " + std::to_string(goodsId));
        if (onSuccess)
            onSuccess();
        return true;
    }
    BattlePassStar *OpenStar(engine::Transform *, engine::vec3) override {
        auto *go = engine::world().createObject("Star");
        return go->addComponent<BattlePassStar>();
    }
    void CloseStar(BattlePassStar &star, bool anim) override {
        journal.push_back("close " + std::to_string(star.DevZoneId) + (anim ? " anim" : ""));
    }
    engine::Transform *StarEffectEndPoint() const override { return endPoint; }
    bool IsInMainPage() const override { return mainPage; }
    void FlyStar(engine::vec3, engine::Transform &) override { journal.push_back("fly"); }
};

// Members are destroyed in reverse order, so the manager goes before the game it points to, and
// both go before the harness.
struct Pass {
    engine::Harness h;
    FakeGame game;
    BattlePassManager manager;
    explicit Pass(const RH::GameRecord &record = {}) {
        manager.SetNeighbours(&game);
        manager.Load(record);
        manager.Init();
    }
    BattlePassModel &current() { return *manager.CurrBattlePass(); }
    // Moves only the wall clock that the season states follow. The tick gets a zero delta, so
    // timers counting frame time, such as automatic collection, do not advance.
    void advance(double seconds) {
        game.clock += seconds;
        manager.Tick(0);
    }
};

} // namespace battlepass
