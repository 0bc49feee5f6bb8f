/*
 * Routes every Get to the installed services, or to a built-in default object while none is
 * installed.
 */
#include "game/pet/pages/PetPageServices.h"

#include "game/framework/audio/AudioManager.h"
#include "game/messages/GameMessageManager.h"

namespace AppLogic::Pet {

namespace {
PetPageServices *g_installed = nullptr;
}

PetPageServices &PetPageServices::Get() {
    static PetPageServices cautious;
    return g_installed ? *g_installed : cautious;
}

// Keeps the bare pointer without owning it: the object must outlive its use, or be replaced first.
// Null brings back the defaults.
void PetPageServices::Install(PetPageServices *services) {
    g_installed = services;
}

void PetPageServices::HintToast(const std::string &localised) {
    IHintToastView::Info info;
    info.Description = localised;
    GameMessageManager::AddHintToast(info);
}

void PetPageServices::PlaySound(Nerith::Framework::Audio::AudioClipName clip) {
    Nerith::Framework::Audio::AudioManager::PlaySound(clip);
}

} // namespace AppLogic::Pet
