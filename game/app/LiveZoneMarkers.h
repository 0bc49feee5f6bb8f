#pragma once
namespace NxGame::GameApp {
// The room marks' pages and click sound.
void installZoneMarkerServices();
} // namespace NxGame::GameApp
