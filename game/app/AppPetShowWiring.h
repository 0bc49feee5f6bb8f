#pragma once
// The pod show's live stage: the result page opened through the UI state machine, the level scene's
// cinematic and its cameras drawing into the page's picture, the pet's actor row and the game's sounds.
#include "game/pet/PetNeighbours.h"

#include <memory>

namespace engine {
class RenderTexture;
}

namespace NxGame::GameApp {

class AppPetShowWiring final : public AppLogic::Pet::PetGachaShowView {
public:
    AppPetShowWiring();
    ~AppPetShowWiring() override;

    void OpenResultPage(const AppLogic::Pet::GachaResult &result) override;
    void FadeBoxLayer() override;
    void ResetPetProperty() override;
    void ShowPetProperty(const AppLogic::Pet::PetModel &pet) override;
    void ShowResult() override;
    void ResetPet() override;
    void PlayOpenGacha(AppLogic::Pet::PetBoxType type, bool isTen) override;
    void ShowPetModel(const std::string &path, const std::string &animationName) override;
    void PlayShowPetEffect() override;
    void SetPetNormalMaterial() override;
    void CloseCamera() override;
    void SetBlack(bool black) override;
    std::string MeshPath(const AppLogic::Pet::PetModel &pet) const override;
    std::string IdleAnimation(const AppLogic::Pet::PetModel &pet) const override;
    void PlaySound(Nerith::Framework::Audio::AudioClipName clip) override;

private:
    std::unique_ptr<engine::RenderTexture> texture_;
};

} // namespace NxGame::GameApp
