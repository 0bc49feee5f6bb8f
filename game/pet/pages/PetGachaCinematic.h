#pragma once
// The level scene's pod show: a timeline per pod, particle layers for one and ten openings, the stage where
// a pooled pet mesh steps out as a silhouette, its shadow and reveal particles, and the two cameras that draw
// it all (render layer 11) into the result page's picture.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class Director;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic::Pet {

enum class PetBoxType : std::int32_t;

class PetGachaCinematic final : public engine::Behaviour {
public:
    static constexpr int kShowLayer = 11, kSceneLayer = 6;
    static constexpr const char *kShowClip = "Pet3DGachaShow";

    engine::Ref<engine::Director> _adPlayableDirector, _normalPlayableDirector, _advancePlayableDirector;
    engine::Ref<engine::ParticleSystem> _normalOneLayer, _normalTenLayer, _advanceOneLayer, _advanceTenLayer;
    engine::Ref<engine::Transform> _petRoot;
    engine::Ref<Nerith::Framework::SimpleAnimation> _petAnimation;
    engine::Ref<engine::GameObject> _petShadow;
    engine::Ref<engine::ParticleSystem> _petShowParticle;
    engine::Ref<engine::Camera> _camera1, _camera2;

    // The scene shading's black mode (pets show as silhouettes); the composition root installs it.
    static std::function<void(bool)> &BlackMode();

    void PlayOpenGacha(PetBoxType type, bool isTen);
    // False when the address holds no mesh template.
    bool ShowPetModel(const std::string &path, const std::string &animationName);
    void ResetPet();
    void PlayShowPetEffect();
    void SetPetNormalMaterial();
    void CloseCamera();
    bool CamerasActive() const;
    Nerith::Engine::FastSkin::FastSkinMesh *Pet() const { return _pet.get(); }
    const std::string &AnimationName() const { return _aniName; }

    void awake() override;
    static void describe(engine::data::Describe<PetGachaCinematic> &d);

private:
    engine::Ref<Nerith::Engine::FastSkin::FastSkinMesh> _pet;
    std::string _aniName;
};

} // namespace AppLogic::Pet
