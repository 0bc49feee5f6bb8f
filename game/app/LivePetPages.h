#pragma once
// Installs the game's answers to the pet pages: page roads, zone names, the sickness events and the shop.
void installPetPageServices();

#include "game/ui/framework/UIPageId.h"

namespace AppLogic {
class DevZoneModel;
}
namespace NxGame::GameApp {
// The roads into the pet pages from a zone: its pet's page, the picker for it, and its two trouble pages.
void OpenPetDetailPageFor(AppLogic::DevZoneModel &zone);
void OpenPetSelectPageFor(AppLogic::DevZoneModel &zone, bool isNormalSign);
void OpenPetDevZonePageFor(int zoneId);
// A zone's pet page by id: the picker (without the sign show), the pet's page, the room's pet page, the trouble pages.
void OpenPetPageForZone(Nerith::LightWeightUI::UIPageId id, int zoneId);
// The sign show's seal card.
void OpenPetSignSealPage(int zoneId);
void ClosePetSignSealPage();
} // namespace NxGame::GameApp
