#pragma once
// The buff badge of a tenant given as a reward item: the buff's icon on the background of its quality.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace cfg::Hearthold {
class GameItemTenant;
}

namespace AppLogic {

class TenantModel;

// The icon address of the tenant's first buff type; empty without a buff or a row for its type.
std::string TenantBuffIconAddress(const TenantModel &tenant);
// 1 blue, 2 purple, 3 gold of that buff type; 0 without one.
int TenantBuffQualityOf(const TenantModel &tenant);

class TenantBuffRoot : public engine::Behaviour {
public:
    // Found below the badge on first use.
    engine::Image *m_imgBuffIcon();
    engine::GameObject *m_imgBuffIconBg(int quality); // 1..3

    // A tenant without a buff (or unknown) leaves the badge unchanged.
    void SetData(const cfg::Hearthold::GameItemTenant &gameItemTenant);
    void SetData(const TenantModel &tenant);

    static void describe(engine::data::Describe<TenantBuffRoot> &d);

private:
    engine::Ref<engine::GameObject> _icon, _bg[3];
};

} // namespace AppLogic
