#pragma once
// The street's ambience as the sim drives it: the passer spawners spawn through the sim, draw from the
// actors' generator and wait for the core guide; night is the day-night manager's state.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/view/traffic/Vehicle.h"

#include "engine/object/Object.h"

#include <vector>

namespace AppLogic {
class PasserActorSpawn;
}

namespace NxGame::GameApp {

class App;

class AppAmbience final : public AppLogic::AmbienceHost, public AppLogic::VehicleHost {
public:
    explicit AppAmbience(App &app);
    ~AppAmbience() override;
    AppLogic::ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &path) override;
    void Despawn(AppLogic::ActorHandle actor) override;
    bool IsCoreGameplayGuideCompleted() const override;
    float Range(float min, float max) override;
    int Range(int min, int maxExclusive) override;
    AppLogic::ActorHandle SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &templ, glm::vec3 at,
                                                        float speed) override;
    int SimHour() const override;
    int SimMinute() const override;
    int AddSimTimeAlarm(int hour, int minute, std::function<void()> onAlarm) override;
    void RemoveSimTimeAlarm(int hour, int minute, int handle) override;
    float PasserActorDefaultAnimSpeed() const override;
    Nerith::Framework::SubscriptionToken SubscribeSimMinute(std::function<void()> onMinute) override;

    // The tenants' cars: SimConfig's templates, under the sim's actor root.
    std::vector<const engine::Object *> TenantCarTemplates() const override;
    // The decorative cars: SimConfig's templates, under the sim's decorative vehicle root.
    std::vector<const engine::Object *> DecorationCarTemplates() const override;
    engine::Transform *AIRoot() const override;
    engine::Transform *DecorateVehicleRoot() const override;
    bool IsFirstEntryGuideRunning() const override;
    bool IsGuideRunning() const override;
    // The sim frame's vehicle step.
    void VehicleTick();
    // "roads: <w> way points, <r> roads, <c> cars driving" for --print-ui.
    std::string RoadsLine() const;
    // "traffic: <d> decorative, <t> tenant cars, parking next <i>" for --print-ui.
    std::string TrafficLine() const;

    // DayNightManager.CurState.
    bool IsNight() const override;
    void InitPasserSpawners();
    void TickPasserSpawners(float deltaTime, bool isNight);
    // "ambience: <p> passers, …" for --print-ui.
    std::string Line() const;

private:
    App &app_;
    // The spawners a tick walks, kept between ticks for its room.
    std::vector<engine::Ref<AppLogic::PasserActorSpawn>> spawnerScratch_;
};

} // namespace NxGame::GameApp
