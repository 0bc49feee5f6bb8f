#pragma once
// Installs the game's live answers to every page's neighbours (each feature's in its own Live* file); the
// scene root calls it once it is the running app.
namespace NxGame::GameApp {

void InstallLiveServices();

} // namespace NxGame::GameApp
