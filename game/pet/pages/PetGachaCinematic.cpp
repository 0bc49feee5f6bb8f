/*
 * Runs the pod show in the level scene. PlayOpenGacha switches the cameras on and plays one of
 * three timelines; ShowPetModel then puts a pooled mesh on the stage in black mode, which
 * SetPetNormalMaterial or ResetPet lifts. One pet at most is held in _pet: showing the next gives
 * back the last, and the final one stays out of the pool until ResetPet is called. The cameras
 * stay on until CloseCamera. Stage parts that are not set are skipped.
 */
#include "game/pet/pages/PetGachaCinematic.h"

#include "engine/anim/scene/Director.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/pool/TemplatePool.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneIO.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/pet/PetConfig.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

namespace AppLogic::Pet {

namespace {

// Walks the whole subtree, because a layer belongs to each object and is not passed down from the
// parent.
void setLayer(engine::GameObject &go, int layer) {
    go.layer = layer;
    auto &t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        setLayer(t.child(i)->gameObject(), layer);
}

// Switches the object that carries the component, not just the component; an unset reference is
// ignored.
template <class C> void activate(const engine::Ref<C> &c, bool on) {
    if (auto *p = c.get())
        p->gameObject().setActive(on);
}

} // namespace

// One function shared by all instances, created on first use. It is empty until installed, so each
// caller tests it before the call.
std::function<void(bool)> &PetGachaCinematic::BlackMode() {
    static std::function<void(bool)> black;
    return black;
}

void PetGachaCinematic::awake() {
    CloseCamera();
}

void PetGachaCinematic::CloseCamera() {
    activate(_camera1, false);
    activate(_camera2, false);
}

// Asking the first camera is enough, as this class switches both together.
bool PetGachaCinematic::CamerasActive() const {
    auto *c = _camera1.get();
    return c && c->gameObject().activeSelf();
}

void PetGachaCinematic::PlayOpenGacha(PetBoxType type, bool isTen) {
    activate(_camera1, true);
    activate(_camera2, true);
    // All three go off first, so the timeline of an earlier opening does not stay on beside the
    // new one.
    activate(_adPlayableDirector, false);
    activate(_normalPlayableDirector, false);
    activate(_advancePlayableDirector, false);
    const auto &director = type == PetBoxType::Advance  ? _advancePlayableDirector
                           : type == PetBoxType::Normal ? _normalPlayableDirector
                                                        : _adPlayableDirector;
    activate(director, true);
    if (auto *d = director.get())
        d->play();
    // The ad pod has a timeline but no particle layers for one or ten.
    if (type == PetBoxType::Ad)
        return;
    const auto &one = type == PetBoxType::Advance ? _advanceOneLayer : _normalOneLayer;
    const auto &ten = type == PetBoxType::Advance ? _advanceTenLayer : _normalTenLayer;
    activate(one, !isTen);
    activate(ten, isTen);
    if (auto *layer = (isTen ? ten : one).get())
        layer->play(true);
}

bool PetGachaCinematic::ShowPetModel(const std::string &path, const std::string &animationName) {
    // Comes before the lookup, so even a failed call leaves the stage empty, the shadow hidden and
    // black mode off.
    ResetPet();
    _aniName = animationName;
    auto templ = Nerith::Framework::GameAssetHelper::FindAsset<engine::TemplateAsset>(path);
    if (!templ) {
        engine::logError("PetGachaCinematic: no pet mesh at " + path);
        return false;
    }
    auto *copy = engine::templatePools().take(*templ, _petRoot.get());
    auto *mesh = copy ? copy->getComponent<Nerith::Engine::FastSkin::FastSkinMesh>() : nullptr;
    if (!mesh) {
        engine::logError("PetGachaCinematic: the template at " + path + " has no FastSkinMesh");
        // _pet has not been set yet, so ResetPet could not return this copy later; it has to go
        // back here.
        engine::templatePools().giveBack(copy);
        return false;
    }
    _pet = mesh;
    setLayer(*copy, kShowLayer);
    if (auto &black = BlackMode())
        black(true);
    mesh->Handle.PlayAnim(animationName);
    if (auto *shadow = _petShadow.get())
        shadow->setActive(true);
    if (auto *anim = _petAnimation.get())
        anim->Play(kShowClip);
    return true;
}

void PetGachaCinematic::ResetPet() {
    if (auto *pet = _pet.get()) {
        // The layer is put back before the pool gets the mesh, or its next user would receive a
        // copy still on the show layer.
        setLayer(pet->gameObject(), kSceneLayer);
        engine::templatePools().giveBack(&pet->gameObject());
    }
    // From here on nothing depends on a pet having been there, so a call on an empty stage still
    // hides the shadow and ends black mode.
    _pet = {};
    if (auto *shadow = _petShadow.get())
        shadow->setActive(false);
    if (auto &black = BlackMode())
        black(false);
}

void PetGachaCinematic::PlayShowPetEffect() {
    if (auto *p = _petShowParticle.get())
        p->play(true);
}

// Ends the silhouette only; the mesh, its animation and the shadow carry on.
void PetGachaCinematic::SetPetNormalMaterial() {
    if (auto &black = BlackMode())
        black(false);
}

void PetGachaCinematic::describe(engine::data::Describe<PetGachaCinematic> &d) {
    using T = PetGachaCinematic;
    // _pet and _aniName are left out because ShowPetModel sets them at run time.
    d.base<engine::Behaviour>()
        .field("_adPlayableDirector", &T::_adPlayableDirector)
        .field("_normalPlayableDirector", &T::_normalPlayableDirector)
        .field("_advancePlayableDirector", &T::_advancePlayableDirector)
        .field("_normalOneLayer", &T::_normalOneLayer)
        .field("_normalTenLayer", &T::_normalTenLayer)
        .field("_advanceOneLayer", &T::_advanceOneLayer)
        .field("_advanceTenLayer", &T::_advanceTenLayer)
        .field("_petRoot", &T::_petRoot)
        .field("_petAnimation", &T::_petAnimation)
        .field("_petShadow", &T::_petShadow)
        .field("_petShowParticle", &T::_petShowParticle)
        .field("_camera1", &T::_camera1)
        .field("_camera2", &T::_camera2);
}

} // namespace AppLogic::Pet
