/*
 * Passes each step of the pet draw show to whatever plays it: the result page, the level scene's
 * PetGachaCinematic or the audio manager. Page and cinematic are looked up anew on every call, so
 * a forwarded step quietly does nothing while its target is absent; only the render texture is
 * kept between calls. OpenResultPage has to come first, because it opens the page and binds the
 * texture to both cameras and to the page's picture. CloseCamera later hides that picture.
 * MeshPath and IdleAnimation answer from the config tables which model and animation to show.
 */
#include "game/app/AppPetShowWiring.h"

#include "cfg/TbActorAnim.h"
#include "cfg/TbActorAnimLibrary.h"
#include "cfg/TbAi.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/ActorAnim.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "cfg/rows/AiInfo.h"
#include "cfg/rows/AnimLibrary.h"
#include "cfg/rows/PetInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetGachaCinematic.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/ui/framework/UIManager.h"

namespace NxGame::GameApp {

using AppLogic::Pet::PetGachaCinematic;
using AppLogic::Pet::PetGachaResultPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Null covers three cases at once: no UI manager, no such page, or a page of another type.
PetGachaResultPage *Page() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? dynamic_cast<PetGachaResultPage *>(ui->GetPage(UIPageId::PetGachaResultPage)) : nullptr;
}

// The level scene's show; none outside a level.
PetGachaCinematic *Cinematic() {
    auto *go = engine::world().find("PetGachaCinematic");
    return go ? go->getComponent<PetGachaCinematic>() : nullptr;
}

} // namespace

AppPetShowWiring::AppPetShowWiring() = default;

// The cameras were handed the bare pointer from texture_.get(), so they are detached before the
// texture is released and freed. The body lives here because the header only forward-declares
// RenderTexture, and unique_ptr needs the full type to delete it.
AppPetShowWiring::~AppPetShowWiring() {
    if (auto *c = Cinematic())
        for (auto *camera : {c->_camera1.get(), c->_camera2.get()})
            if (camera)
                camera->targetTexture = nullptr;
    if (texture_)
        texture_->release();
}

void AppPetShowWiring::OpenResultPage(const AppLogic::Pet::GachaResult &result) {
    auto *page = Page();
    // An existing page is reused; the state machine opens one only when the lookup finds none.
    if (!page)
        page = dynamic_cast<PetGachaResultPage *>(UIStateMachine::OpenPage(UIPageId::PetGachaResultPage, true));
    if (!page)
        return;
    // The show cameras draw into the page's picture.
    auto *c = Cinematic();
    auto *raw = page->_gachaRawImage.get();
    if (c && raw) {
        // Created on the first show and reused afterwards. The binding below is repeated for every
        // show, since the cinematic and its cameras are looked up afresh each time.
        if (!texture_) {
            texture_ = std::make_unique<engine::RenderTexture>(1024, 1024, 24, engine::RenderTextureFormat::ARGB32);
            texture_->name = "RT_PetGachaShow";
            texture_->create();
        }
        for (auto *camera : {c->_camera1.get(), c->_camera2.get()})
            if (camera)
                camera->targetTexture = texture_.get();
        raw->texture = texture_.get();
        // Brings back the picture that CloseCamera hid at the end of an earlier show.
        raw->gameObject().setActive(true);
    }
    // Runs even without a cinematic or picture, so the page still gets the draw's result.
    page->SetData(result);
}

void AppPetShowWiring::FadeBoxLayer() {
    if (auto *p = Page())
        p->FadeBoxLayer();
}
void AppPetShowWiring::ResetPetProperty() {
    if (auto *p = Page())
        p->ResetPetProperty();
}
void AppPetShowWiring::ShowPetProperty(const AppLogic::Pet::PetModel &pet) {
    if (auto *p = Page())
        p->ShowPetProperty(pet);
}
void AppPetShowWiring::ShowResult() {
    if (auto *p = Page())
        p->ShowResult();
}
void AppPetShowWiring::ResetPet() {
    if (auto *c = Cinematic())
        c->ResetPet();
}
void AppPetShowWiring::PlayOpenGacha(AppLogic::Pet::PetBoxType type, bool isTen) {
    if (auto *c = Cinematic())
        c->PlayOpenGacha(type, isTen);
}
void AppPetShowWiring::ShowPetModel(const std::string &path, const std::string &animationName) {
    if (auto *c = Cinematic())
        c->ShowPetModel(path, animationName);
}
void AppPetShowWiring::PlayShowPetEffect() {
    if (auto *c = Cinematic())
        c->PlayShowPetEffect();
}
void AppPetShowWiring::SetPetNormalMaterial() {
    if (auto *c = Cinematic())
        c->SetPetNormalMaterial();
}
void AppPetShowWiring::CloseCamera() {
    if (auto *c = Cinematic())
        c->CloseCamera();
    // The texture keeps the cameras' last frame: the cards show without it.
    if (auto *p = Page())
        if (auto *raw = p->_gachaRawImage.get())
            raw->gameObject().setActive(false);
}
void AppPetShowWiring::SetBlack(bool black) {
    // The hook is static and may be unset, hence the test; it needs no cinematic in the scene.
    if (auto &mode = PetGachaCinematic::BlackMode())
        mode(black);
}

std::string AppPetShowWiring::MeshPath(const AppLogic::Pet::PetModel &pet) const {
    const auto &tables = cfg::TableManager::Tables();
    // A pet whose Ai has no row gets the prefix alone as its path.
    const auto *ai = tables.TbAi().GetOrDefault(pet.Info.Ai);
    return std::string(tables.TbAiGlobalConfig().Data().MeshPrefabPathPrefix) +
           (ai ? std::string(ai->MeshPrefabPath) : std::string());
}

std::string AppPetShowWiring::IdleAnimation(const AppLogic::Pet::PetModel &pet) const {
    const auto &tables = cfg::TableManager::Tables();
    const auto *ai = tables.TbAi().GetOrDefault(pet.Info.Ai);
    // Stays empty when the Ai row or its animation library is missing, so PetShowIdleAnimation is
    // then called with no groups. The callback turns an actor animation's name into its AnimName,
    // or into an empty string when the table has no such row.
    std::vector<std::string> groups;
    if (const auto *library = ai ? ai->AnimLibrary_Ref : nullptr)
        for (const auto &entry : library->ActorAnimGroupMap)
            groups.push_back(std::string(entry.first));
    return AppLogic::Pet::PetShowIdleAnimation(groups, [&tables](const std::string &name) {
        const auto *row = tables.TbActorAnim().GetOrDefault(name);
        return row ? std::string(row->AnimName) : std::string();
    });
}

void AppPetShowWiring::PlaySound(Nerith::Framework::Audio::AudioClipName clip) {
    Nerith::Framework::Audio::AudioManager::PlaySound(clip);
}

} // namespace NxGame::GameApp
