#pragma once
// The tooltips' view of the tenants, pets and the current country's zones, and the roads that open them.
namespace NxGame::GameApp {
class App;
void InstallItemTipsSources(App &app);
// The buff tooltip of a tenant, as its rental listing opens it.
void OpenTenantBuffPage(int tenantId);
} // namespace NxGame::GameApp
