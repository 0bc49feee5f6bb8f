#pragma once
// The building, trouble, pet and feature answers the guide nodes ask for, as a fake that records what the
// nodes did to it; installed beside the tutorial fixture's neighbours.
#include "TutorialFixture.h"

#include "game/framework/events/EventBus.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"
#include "cfg/rows/GameItem.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tutorialtest {

struct FakeNodeServices : TutorialNodeServices {
    std::vector<Zone> zones;    // the level's rooms in load order; tenant rooms are those with a tenant
    std::vector<std::string> calls;
    bool anySigned = false;

    std::optional<Zone> DevZone(int id) const override {
        for (const auto& z : zones)
            if (z.Id == id) return z;
        return std::nullopt;
    }
    std::vector<Zone> RoomZones() const override { return zones; }
    std::vector<Zone> TenantZones() const override {
        std::vector<Zone> out;
        for (const auto& z : zones)
            if (z.HasTenant) out.push_back(z);
        return out;
    }
    bool HasAnyTenantSigned() const override { return anySigned; }
    bool FocusCameraAtDevZone(int id, float) override {
        calls.push_back("focus " + std::to_string(id));
        return true;
    }
    Zone* zone(int id) {
        for (auto& z : zones)
            if (z.Id == id) return &z;
        return nullptr;
    }

    void StartPowerOutage(int zoneId, int troubleId) override {
        calls.push_back("outage " + std::to_string(zoneId) + " " + std::to_string(troubleId));
        if (auto* z = zone(zoneId)) z->PowerOutage = z->InTrouble = true;
    }
    void ApplyTroubleMaintains(int zoneId) override { calls.push_back("repair " + std::to_string(zoneId)); }
    void ApplyRoomGarbageTrouble(int zoneId) override { calls.push_back("garbage " + std::to_string(zoneId)); }

    // Trouble ends go through the bus under event types of the fake's own, so live subscriptions can be counted.
    Nerith::Framework::EventBus& bus = Nerith::Framework::EventBus::Global();
    struct PowerEnd : Nerith::Framework::IEvent {};
    struct GarbageEnd : Nerith::Framework::IEvent {};
    Nerith::Framework::SubscriptionToken OnTroubleFinish(TroubleEnd kind, std::function<void()> fn) override {
        if (kind == TroubleEnd::PowerOutage) return bus.Subscribe<PowerEnd>([fn](const PowerEnd&) { fn(); });
        return bus.Subscribe<GarbageEnd>([fn](const GarbageEnd&) { fn(); });
    }
    // The repair of a room ends: its trouble goes and the end is published.
    void finishRepair(int zoneId) {
        if (auto* z = zone(zoneId)) z->PowerOutage = z->InTrouble = false;
        bus.Publish(PowerEnd{});
    }
    int liveSubscriptions() const { return bus.SubscriberCount<PowerEnd>() + bus.SubscriberCount<GarbageEnd>(); }

    ActorHandle manager{100, 1};
    std::map<int, glm::vec3> positions;   // by actor index; absent: the actor is gone
    ActorHandle ManagerActor() const override { return manager; }
    std::optional<glm::vec3> ActorPosition(ActorHandle h) const override {
        auto it = positions.find(h.Index());
        if (it == positions.end()) return std::nullopt;
        return it->second;
    }

    void SetHideSceneProxy(ActorHandle h, bool hide) override {
        calls.push_back(std::string(hide ? "hide " : "show ") + std::to_string(h.Index()));
    }
    std::vector<std::string> bubbleRows{"Bubble_Hello"};
    bool HasTextBubble(const std::string& id) const override {
        return std::find(bubbleRows.begin(), bubbleRows.end(), id) != bubbleRows.end();
    }
    void ShowActorBubble(ActorHandle h, const std::string& id, float, float) override {
        calls.push_back("bubble " + std::to_string(h.Index()) + " " + id);
    }

    std::vector<std::pair<double, std::string>> sounds;   // real time, clip
    double now = 0;
    void PlaySound(const std::string& clip) override { sounds.emplace_back(now, clip); }

    int cameraLocks = 0;
    void PetGuideEnd() override { ++cameraLocks; }
    int CameraMoveLocks() const override { return cameraLocks; }
    void ReleaseCameraMove() override {
        if (cameraLocks > 0) --cameraLocks;
    }
    bool PetSelectSignFirst() override {
        calls.push_back("sign first pet");
        return true;
    }
    bool PetSickPageAddKits(int count) override {
        calls.push_back("kits " + std::to_string(count));
        return true;
    }

    void AddCurrency(cfg::Hearthold::GameCurrencyType t, std::int64_t n) override {
        calls.push_back("add " + std::string(cfg::Hearthold::EnumName(t)) + " " + std::to_string(n));
    }
    void OnCashGet(const std::string& source, std::int64_t n) override {
        calls.push_back("cash event " + source + " " + std::to_string(n));
    }
    void OnGemGet(const std::string& source, std::int64_t n) override {
        calls.push_back("gem event " + source + " " + std::to_string(n));
    }
    std::vector<TenantExpProcess> AddItem(cfg::Hearthold::GameItem& item) override {
        calls.push_back("add item " + item.ToString());
        return itemExp;
    }
    void OpenMultiRewards(const std::vector<ShownCurrency>& shown,
                          const std::vector<std::shared_ptr<const cfg::Hearthold::GameItem>>& items,
                          const std::vector<TenantExpProcess>& tenantExp) override {
        calls.push_back("reward pages " + std::to_string(shown.size()) + " " + std::to_string(items.size()) + " " +
                        std::to_string(tenantExp.size()));
    }
    std::vector<TenantExpProcess> itemExp;   // what each item grant answers

    // One car: moving while `carMoving`, at `carAt`.
    bool hasCar = false, carMoving = false;
    glm::vec3 carAt{0};
    std::optional<int> FirstVehicle() const override { return hasCar ? std::optional<int>(7) : std::nullopt; }
    bool IsVehicleMoving(int) const override { return carMoving; }
    std::optional<glm::vec3> VehiclePosition(int) const override {
        return hasCar ? std::optional<glm::vec3>(carAt) : std::nullopt;
    }

    bool MainPageOnlyShow(const std::vector<int>& entries) override {
        calls.push_back("only show " + std::to_string(entries.size()));
        return true;
    }
};

// The tutorial fixture with the fake services installed.
struct NodeTutorial : Tutorial {
    FakeNodeServices s;
    NodeTutorial() {
        m->SetNodeServices(&s);
        init();
    }
    ~NodeTutorial() { m->SetNodeServices(nullptr); }
    // Runs a graph beside any guide; true once it has ended.
    std::shared_ptr<bool> start(Graph& g) {
        auto done = std::make_shared<bool>(false);
        m->StartFlowGraph(g.model.get(), [done] { *done = true; });
        return done;
    }
    int runToEnd(Graph& g, int max = 6000) {
        auto done = start(g);
        return framesUntil([&] { return *done; }, max);
    }
};

// A chain of nodes after an entry, linked in the order given.
template <class... N> void chain(Graph& g, std::shared_ptr<N>... nodes) {
    auto entry = g.add<TutorialEntryNode>();
    std::vector<std::shared_ptr<TutorialOutputNode>> list{nodes...};
    entry->Output = list.front();
    for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i]->Output = list[i + 1];
}

} // namespace tutorialtest
