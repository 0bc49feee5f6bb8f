#pragma once
// Wires what the toasts, bullet bars, reward pages and tenant experience pages read from the features above
// the message service. Each hook looks the running app up when called, so none outlives it.
namespace NxGame::GameApp {

void InstallMessageViewServices();

} // namespace NxGame::GameApp
