#pragma once
// A tenant's localised name with its quality badge following the name's width.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace AppLogic {

class TenantModel;

class TenantNameQualityItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TalentName;
    engine::Ref<engine::Image> Quality;
    engine::Ref<engine::GameObject> NameRoot;

    // No tenant leaves the label as it was.
    void SetData(const TenantModel *tenant);

    static void describe(engine::data::Describe<TenantNameQualityItem> &d);
};

} // namespace AppLogic
