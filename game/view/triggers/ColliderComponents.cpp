/*
 * Ties scene components to the trigger pass: an enabled box and a registered target each own a
 * heap record and lend SimColliderManager a raw pointer to it. The pass calls the callbacks in the
 * box's record, which go through the virtual OnObj methods to the component's listeners, among
 * them the arrival sound. A record must be unregistered before it is freed, and Dispose and
 * UnregisterTarget keep that order.
 */
#include "game/view/triggers/ColliderComponents.h"

#include "game/framework/audio/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/math/MathData.h"
#include "engine/data/TypeRegistry.h"

namespace AppLogic {

void ColliderBase::describe(engine::data::Describe<ColliderBase> &d) {
    d.base<engine::Behaviour>().field("ColliderTags", &ColliderBase::ColliderTags);
}

void SimBoxCollier::Init() {
    SimColliderManager *manager = SimColliderManager::Current();
    // An existing record means the box is already registered. With no manager nothing is made, and
    // the next onEnable tries again.
    if (!manager || _colliderDataBox) return;
    Type = ColliderType::Box;
    // Tags and size are copied here, so a later change to either reaches the pass only after
    // Dispose and a new Init; the position is read live through the transform.
    _colliderDataBox = std::make_unique<ColliderDataBox>(
        manager->GetCurrentColliderIdAndRefreshNext(), std::set<ColliderTag>(ColliderTags.begin(), ColliderTags.end()),
        &transform(), size);
    _colliderDataBox->ObjEnter = [this] { OnObjEnter(); };
    _colliderDataBox->ObjExit = [this] { OnObjExit(); };
    _colliderDataBox->ObjStay = [this] { OnObjStay(); };
    manager->RegisterCollider(_colliderDataBox.get());
}

void SimBoxCollier::Dispose() {
    if (!_colliderDataBox) return;
    if (SimColliderManager *manager = SimColliderManager::Current()) manager->UnregisterCollider(_colliderDataBox.get());
    _colliderDataBox.reset();
}

void SimBoxCollier::describe(engine::data::Describe<SimBoxCollier> &d) {
    d.base<ColliderBase>().field("size", &SimBoxCollier::size).field("gizmoColor", &SimBoxCollier::gizmoColor);
}

void ColliderTarget::RegisterTarget() {
    SimColliderManager *manager = SimColliderManager::Current();
    if (!manager) return;
    // Drops any earlier record first, so a repeat call leaves one target, filed under the present
    // Tag.
    UnregisterTarget();
    _colliderTargetData = std::make_unique<ColliderTargetData>(ColliderTargetData{Tag, &transform()});
    manager->RegisterTarget(_colliderTargetData.get());
}

void ColliderTarget::UnregisterTarget() {
    if (!_colliderTargetData) return;
    if (SimColliderManager *manager = SimColliderManager::Current()) manager->UnregisterTarget(_colliderTargetData.get());
    _colliderTargetData.reset();
}

void ColliderTarget::describe(engine::data::Describe<ColliderTarget> &d) {
    d.base<engine::Behaviour>().field("ColliderTag", &ColliderTarget::Tag);
}

void VehicleArriveSoundPlayer::onEnable() {
    AppLogic::ColliderBase *collider = ColliderBase.get();
    if (!collider || _listening) return;
    _listening = true;
    engine::Ref<VehicleArriveSoundPlayer> self(this);
    // The collider offers no way to remove a listener, so this one keeps a Ref and checks what it
    // resolves to before playing. _listening stops a second onEnable from adding it again and
    // doubling the sound.
    collider->ObjEnter.add([self] {
        if (VehicleArriveSoundPlayer *p = self.get()) p->PlayVehicleStopSound();
    });
}

void VehicleArriveSoundPlayer::PlayVehicleStopSound() {
    ++PlayedCount;
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_env_tenant_vehicle_arrive,
                                                      std::nullopt, false, true);
}

void VehicleArriveSoundPlayer::describe(engine::data::Describe<VehicleArriveSoundPlayer> &d) {
    d.base<engine::Behaviour>().field("ColliderBase", &VehicleArriveSoundPlayer::ColliderBase);
}

void RegisterTriggerTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // Reached from both the static initialiser and the startup hook below; finding the first type
    // means the set is already there.
    if (r.find("SimBoxCollier")) return;
    r.addEnum<ColliderTag>({{"Default", ColliderTag::Default}, {"Car", ColliderTag::Car}, {"People", ColliderTag::People}});
    r.add<SimBoxCollier>("SimBoxCollier");
    r.add<ColliderTarget>("ColliderTarget");
    r.add<VehicleArriveSoundPlayer>("VehicleArriveSoundPlayer");
}

} // namespace AppLogic

extern "C" void hh_game_view_triggers_register() { AppLogic::RegisterTriggerTypes(); }

namespace {
const bool s_types = (hh_game_view_triggers_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "trigger types",
                                         &hh_game_view_triggers_register);
} // namespace
