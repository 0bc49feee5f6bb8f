#pragma once
// The world-space bubbles over a zone: the upgrade countdown, the player-level frame of a locked zone, a
// special shop's buff, the floating income of a settlement and the apartment's star level. Each keeps the
// zone or value it shows and whether it is shown.
#include "game/ui/framework/WorldUIElement.h"

#include <cstdint>

namespace AppLogic {

class DevZoneModel;

class DevZoneWorldElement : public Nerith::LightWeightUI::WorldUIElement {
public:
    DevZoneModel *Model = nullptr;
    bool Visible = true;
    void SetData(DevZoneModel &zone) { Model = &zone; }
    void SetVisible(bool visible);
    static void describe(engine::data::Describe<DevZoneWorldElement> &d);
};

class DevZoneUpgradeTime : public DevZoneWorldElement {
public:
    static void describe(engine::data::Describe<DevZoneUpgradeTime> &d);
};

class DevZoneFrameCondition : public DevZoneWorldElement {
public:
    static void describe(engine::data::Describe<DevZoneFrameCondition> &d);
};

class DevZoneSpecialTypeBuff : public DevZoneWorldElement {
public:
    static void describe(engine::data::Describe<DevZoneSpecialTypeBuff> &d);
};

class DevZoneApartmentStarLevelBubble : public DevZoneWorldElement {
public:
    static void describe(engine::data::Describe<DevZoneApartmentStarLevelBubble> &d);
};

class DevZoneInComeFloating : public Nerith::LightWeightUI::WorldUIElement {
public:
    std::uint64_t Value = 0;
    bool Visible = true;
    int ShowCount = 0;
    void SetData(std::uint64_t value) { Value = value; }
    void SetVisible(bool visible);
    static void describe(engine::data::Describe<DevZoneInComeFloating> &d);
};

void RegisterSimWorldElementTypes();

} // namespace AppLogic
