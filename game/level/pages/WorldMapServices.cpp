/*
 * Keeps the services object that the map's pages reach through Get, and gives the base class its
 * real answers: page queries go to the UI manager, sounds and music to the audio manager. Until
 * Install is given an object, Get returns the base instance s_cautious.
 */
#include "game/level/pages/WorldMapServices.h"

#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic {

namespace {
WorldMapServices s_cautious;
WorldMapServices *s_installed = nullptr;
} // namespace

WorldMapServices &WorldMapServices::Get() {
    return s_installed ? *s_installed : s_cautious;
}
bool WorldMapServices::IsPageOpen(UIPageId id) const {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    // With no UI manager yet, a page counts as closed.
    return ui && ui->IsPageOpen(id);
}
WorldMapServices::UIPage *WorldMapServices::GetPage(UIPageId id) const {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? ui->GetPage(id) : nullptr;
}
void WorldMapServices::PlaySound(Nerith::Framework::Audio::AudioClipName clip) {
    Nerith::Framework::Audio::AudioManager::PlaySound(clip);
}
void WorldMapServices::SetBgmLayer(Nerith::Framework::Audio::AudioBgmLayerId layer,
                                   Nerith::Framework::Audio::AudioClipName clip, float fadeTime, float otherVolume) {
    using namespace Nerith::Framework::Audio;
    // Without an AudioConfig the layer plays at volume 1.
    const float volume = AudioConfig::Instance() ? AudioConfig::Instance()->MainBGMVolume : 1.f;
    AudioManager::SetBgmLayer(layer, clip, std::nullopt, fadeTime, volume, otherVolume);
}
void WorldMapServices::MuteBGM(Nerith::Framework::Audio::AudioBgmLayerId layer, float fadeTime) {
    Nerith::Framework::Audio::AudioManager::MuteBGM(layer, fadeTime);
}
void WorldMapServices::Install(WorldMapServices *services) {
    // Only the pointer is kept, so the installed object must outlive its use; null brings
    // s_cautious back.
    s_installed = services;
}

} // namespace AppLogic
