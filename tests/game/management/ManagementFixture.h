/*
 * Drives a GameManager against scripted surroundings and records what it asks of them. A test
 * fills the zones, wallet and player levels of FakeSim, calls World::enter to start the manager,
 * then changes state or publishes an event and reads the dots, the zones or the recorded calls.
 * Each recorded call ends with the frame and clock of the harness, so a test can check the pacing
 * of a run as well as its order. Events travel over a global bus that outlives each World, which
 * is why the subscriptions are held as tokens and disposed.
 */
#pragma once
// A small world for the management panel: entered levels of hand-made zones behind a fake sim, a wallet the
// fake's one-key operations pay from, the red-dot tree and a stepped clock for the one-key run.
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/account/UpgradeConsumeTracker.h"
#include "game/framework/events/EventBus.h"
#include "game/management/GameManager.h"
#include "game/management/ManagementEvents.h"
#include "game/ui/framework/RedDotSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace mgmt_test {

using namespace AppLogic;
using cfg::Hearthold::DevZoneType;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;

// One event type per red-dot listener, so a test publishes exactly the one it means.
template <ManagementDotEvent E> struct DotEvent : Nerith::Framework::IEvent { std::int32_t zoneLevel = 0; };

inline UpgradeCost cash(std::int64_t n) {
    return {GameCurrencyNum(GameCurrencyType::Cash, n)};
}
inline UpgradeCost gems(std::int64_t n) {
    return {GameCurrencyNum(GameCurrencyType::Diamond, n)};
}

// A zone of the given type with the sim's predicates for it.
inline ManagedZone zone(std::int32_t id, DevZoneType type, std::int32_t level = 0, std::int32_t maxLevel = 3) {
    ManagedZone z;
    z.Id = id;
    z.Name = "zone" + std::to_string(id);
    z.Type = type;
    using T = DevZoneType;
    const std::vector<T> rooms = {T::SimpleRoom,   T::LuxuryRoom,  T::Level2RoomA,   T::Level3RoomA,
                                  T::Level3RoomB,  T::Level3RoomC, T::Level3RoomIAP, T::Level4Masstige,
                                  T::Level4Luxury, T::Level4RoomA, T::Level4RoomB,   T::Level4RoomC};
    auto in = [&](std::initializer_list<T> list) { return std::find(list.begin(), list.end(), type) != list.end(); };
    // The four flags are worked out separately from these lists, so a type that stands in none of
    // them gets a zone with all four false.
    z.IsRoomType = std::find(rooms.begin(), rooms.end(), type) != rooms.end();
    z.IsPublicType = in({T::LaundryRoom, T::Gym, T::Lounge});
    z.IsManagerType =
        in({T::PropertyOffice, T::ManagerOffice, T::PowerRoom, T::ClerksRoom, T::CleanRoom, T::SecurityRoom});
    z.IsSpecialType = in({T::Level1Shop, T::Level1Market, T::Level2Market, T::Level2Coffee, T::Level2Hotdog});
    z.Level = level;
    z.MaxLevel = maxLevel;
    // One free, instant step per missing level: level 0 of 3 gives three steps, and a zone already
    // at its maximum gets none. A test that needs a price or a build time overwrites the steps
    // afterwards.
    for (int l = level; l < maxLevel; ++l)
        z.LevelSteps.push_back({cash(0), 0});
    return z;
}

// The list of costs fixes the maximum level: two costs at level 1 give a MaxLevel of 3. With no
// costs the facility is at its maximum and cannot be upgraded.
inline ManagedFacility facility(std::int32_t id, std::vector<UpgradeCost> levels, std::int32_t level = 0) {
    ManagedFacility f;
    f.Id = id;
    f.Name = "facility" + std::to_string(id);
    f.Level = level;
    // The size has to be read before the next line moves the vector away.
    f.MaxLevel = level + static_cast<std::int32_t>(levels.size());
    f.LevelCosts = std::move(levels);
    f.CanUpgradeNow = !f.LevelCosts.empty();
    return f;
}

// Plays the sim for the manager. The public fields are the whole game state: tests write them
// directly, the const queries read them, and the two upgrade operations change them and append to
// calls.
struct FakeSim final : GameManagerNeighbours {
    std::int32_t playerLevel = 2, openLevel = 2, target = 101;
    std::vector<std::int32_t> entered = {101};
    std::map<std::int32_t, std::vector<ManagedZone>> levels; // the levels whose zones the sim holds
    std::map<GameCurrencyType, std::int64_t> wallet;
    bool petsUnlocked = false;
    bool inOneLevelupState = false, pageOpen = false;
    engine::RectTransform *focusArea = nullptr;
    std::vector<std::string> calls; // one-key operations and pages, in order, with the frame or time

    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::int32_t GameManagerOpenLevel() const override { return openLevel; }
    // A currency that was never set counts as 0, and asking for it adds no entry to the wallet.
    std::int64_t GetCurrency(GameCurrencyType t) const override {
        auto it = wallet.find(t);
        return it == wallet.end() ? 0 : it->second;
    }
    std::int32_t TargetLevelId() const override { return target; }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
    // Ids 101 to 199 map to 1 to 99, and other ids give 0, the answer for no such level.
    std::int32_t LevelNumber(std::int32_t id) const override { return id > 100 && id < 200 ? id - 100 : 0; }
    // Keeps two cases apart: a level missing from the map gives nullopt, while a level entered
    // with no zones gives an empty list. The zones are copies, so a caller cannot change the sim
    // through them.
    std::optional<std::vector<ManagedZone>> LevelZones(std::int32_t id) const override {
        auto it = levels.find(id);
        return it == levels.end() ? std::nullopt : std::optional<std::vector<ManagedZone>>(it->second);
    }
    std::vector<ManagedZone> CurrentLevelZones() const override {
        return LevelZones(target).value_or(std::vector<ManagedZone>{});
    }
    // Returns the stored zone itself, which the upgrade operations need in order to change it. The
    // index operator adds an empty entry when the target level is missing, so LevelZones then
    // answers with an empty list instead of nullopt.
    ManagedZone *Find(std::int32_t id) {
        for (auto &z : levels[target])
            if (z.Id == id)
                return &z;
        return nullptr;
    }
    std::optional<ManagedZone> Zone(std::int32_t id) const override {
        for (const auto &z : CurrentLevelZones())
            if (z.Id == id)
                return z;
        return std::nullopt;
    }
    // Checks each line of the cost before taking anything, so a refused payment leaves the wallet
    // untouched. A cost of 0 passes even with an empty wallet.
    bool Pay(const UpgradeCost &cost) {
        for (const auto &c : cost)
            if (GetCurrency(c.Type) < c.Num)
                return false;
        for (const auto &c : cost)
            wallet[c.Type] -= c.Num;
        return true;
    }
    // Gives for example " f12 t200" for frame 12 at 0.2 seconds. The time is rounded to whole
    // milliseconds so that float noise does not reach the expected strings.
    static std::string Stamp() {
        const auto &t = engine::time();
        return " f" + std::to_string(t.frameCount) + " t" +
               std::to_string(static_cast<int>(std::lround(t.time * 1000)));
    }
    // Makes one move on a zone. A step with a build time takes two successful calls: the first
    // pays the step and starts the build, the second pays gems for the time left and raises the
    // level. A step without one pays and raises the level in a single call. A refusal changes
    // nothing and records nothing.
    bool TryStartUpgradeDevZoneOneLeveUp(std::int32_t id, UpgradeConsumeTracker &) override {
        ManagedZone *z = Find(id);
        if (!z || z->Level >= z->MaxLevel || z->LevelSteps.empty())
            return false;
        if (z->IsUpgrading) {
            if (!Pay(gems(EvaluateDevZoneUpgradeCompleteAtOnceCost(z->UpgradeTimeRemain))))
                return false;
            z->IsUpgrading = false;
        } else {
            if (!Pay(z->LevelSteps.front().Cost))
                return false;
            // The step stays at the front of the list while it is being built, and only the
            // finishing call removes it. A build time below one second counts as instant and falls
            // through to the level-up.
            if (z->LevelSteps.front().BuildSeconds >= 1) {
                z->IsUpgrading = true;
                z->UpgradeTimeRemain = z->LevelSteps.front().BuildSeconds;
                calls.push_back("start " + std::to_string(id) + Stamp());
                return true;
            }
        }
        ++z->Level;
        // Removing the used step keeps the front of the list as the price of the next level.
        z->LevelSteps.erase(z->LevelSteps.begin());
        calls.push_back("level " + std::to_string(id) + " " + std::to_string(z->Level) + Stamp());
        return true;
    }
    // Searches the zones of the target level only. The front cost is spent and removed with each
    // level, and CanUpgradeNow turns false once the last one is gone.
    bool TryUpgradeFacilityOneLvlUp(std::int32_t id, UpgradeConsumeTracker &) override {
        for (auto &z : levels[target])
            for (auto &f : z.Facilities)
                if (f.Id == id) {
                    if (f.LevelCosts.empty() || !Pay(f.LevelCosts.front()))
                        return false;
                    ++f.Level;
                    f.LevelCosts.erase(f.LevelCosts.begin());
                    f.CanUpgradeNow = !f.LevelCosts.empty();
                    calls.push_back("facility " + std::to_string(id) + " " + std::to_string(f.Level) + Stamp());
                    return true;
                }
        return false;
    }
    void FocusCameraAtSimObject(std::int32_t id, engine::RectTransform *) override {
        calls.push_back("focus " + std::to_string(id) + Stamp());
    }
    // One gem per started minute and at least one: 0 or 60 seconds cost 1, and 61 seconds cost 2.
    std::int32_t EvaluateDevZoneUpgradeCompleteAtOnceCost(float seconds) const override {
        return std::max(1, static_cast<int>(std::ceil(seconds / 60.0f)));
    }
    bool PetIsUnlock() const override { return petsUnlocked; }

    // Ties each kind of dot event to its own type on the bus and hands the zone level on to the
    // handler. The player level change uses the real game event, which passes no zone level here,
    // so its handler gets 0.
    Nerith::Framework::SubscriptionToken Subscribe(ManagementDotEvent which,
                                                   std::function<void(std::int32_t)> handler) override {
        using E = ManagementDotEvent;
        // The event kind is a template argument that cannot be deduced from a call, hence the
        // explicit operator() calls below.
        auto on = [&]<E W>() {
            return EventBus::Global().Subscribe<DotEvent<W>>([handler](const DotEvent<W> &e) { handler(e.zoneLevel); });
        };
        switch (which) {
        case E::GlobalPlayerLevelChange:
            return EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
                [handler](const GlobalPlayerLevelChangeEvent &) { handler(0); });
        case E::SignTenantContract:
            return on.template operator()<E::SignTenantContract>();
        case E::UnSignTenantContract:
            return on.template operator()<E::UnSignTenantContract>();
        case E::TenantContractReNew:
            return on.template operator()<E::TenantContractReNew>();
        case E::TenantLevelChange:
            return on.template operator()<E::TenantLevelChange>();
        case E::DevZoneStatusChanged:
            return on.template operator()<E::DevZoneStatusChanged>();
        case E::DevZoneUpgrade:
            return on.template operator()<E::DevZoneUpgrade>();
        case E::PetSign:
            return on.template operator()<E::PetSign>();
        case E::PetUnSign:
            return on.template operator()<E::PetUnSign>();
        case E::PetLevelUp:
            return on.template operator()<E::PetLevelUp>();
        case E::DevZonePetSickTrouble:
            return on.template operator()<E::DevZonePetSickTrouble>();
        case E::DevZonePetSickTroubleFinish:
            return on.template operator()<E::DevZonePetSickTroubleFinish>();
        }
        return {};
    }

    // No page is built, the request is only recorded. The one-key page alone has an open state
    // here, because IsPageOpen and OneLevelupFocusArea answer from it.
    bool OpenPage(UIPageId id, bool) override {
        calls.push_back("open " + std::to_string(static_cast<int>(id)) + Stamp());
        if (id == UIPageId::OneLevelupPage)
            pageOpen = true;
        return true;
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + std::to_string(static_cast<int>(id)) + Stamp());
        if (id == UIPageId::OneLevelupPage)
            pageOpen = false;
    }
    bool IsPageOpen(UIPageId id) const override { return id == UIPageId::OneLevelupPage && pageOpen; }
    bool IsInOneLevelupState() const override { return inOneLevelupState; }
    // The area exists only while its page is open, as it would with a real page, so a test has to
    // set focusArea and have the page opened.
    engine::RectTransform *OneLevelupFocusArea() const override { return pageOpen ? focusArea : nullptr; }

    // The calls that start with a word, without their stamps.
    std::vector<std::string> only(const std::string &word) const {
        // The space after the word makes it match as a whole word. Cutting at the first " f" drops
        // the stamp: "open 300 f12 t200" becomes "open 300".
        std::vector<std::string> out;
        for (const auto &c : calls)
            if (c.rfind(word + " ", 0) == 0)
                out.push_back(c.substr(0, c.find(" f")));
        return out;
    }
};

// The order of the members matters: the manager is declared after the dots and the sim it works
// with, so it is destroyed before them.
struct World {
    engine::Harness h;
    Hearthold::RedDotSystem dots;
    FakeSim sim;
    GameManager manager;
    int unlockEvents = 0, flyDone = 0;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;

    // The counters are raised by handlers that capture this, so the tokens must be kept for the
    // destructor to dispose.
    World() {
        dots.Init();
        manager.SetNeighbours(&sim);
        tokens.push_back(EventBus::Global().Subscribe<GameManagerSystemUnlockEventData>(
            [this](const GameManagerSystemUnlockEventData &) { ++unlockEvents; }));
        tokens.push_back(EventBus::Global().Subscribe<GlobalPlayerLevelEffectFlyDone>(
            [this](const GlobalPlayerLevelEffectFlyDone &) { ++flyDone; }));
    }
    // Without this the bus would go on calling handlers that point into a destroyed World.
    ~World() {
        for (auto &t : tokens)
            t.Dispose();
    }
    // Takes the path below the panel's entry, such as "Tenant.Level1".
    int dot(const std::string &tail) const { return dots.GetRedDotCount("Root.Main.GameManagerEntry." + tail); }
    // Init, then the sim's post-entry step.
    void enter() {
        manager.Init();
        manager.InitGameManagerRedPoint();
    }
    // Reaches the handlers registered through FakeSim::Subscribe. GlobalPlayerLevelChange is the
    // exception: it listens to its own event type, so a test must publish that event directly.
    template <ManagementDotEvent E> void publish(std::int32_t zoneLevel = 0) {
        DotEvent<E> e;
        e.zoneLevel = zoneLevel;
        EventBus::Global().Publish(e);
    }
    // Runs the one-key upgrade to its end.
    bool runToEnd(int maxFrames = 2000) {
        // The upgrade spreads over frames, so the harness steps until the manager reports that it
        // is done. The frame limit keeps a run that never finishes from hanging the test.
        manager.OneLevelUp();
        return h.stepUntil([this] { return !manager.IsUpgrading(); }, maxFrames);
    }
};

} // namespace mgmt_test
