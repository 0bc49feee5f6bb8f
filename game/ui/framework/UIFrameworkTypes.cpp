/*
 * Tells the data system which fields and enum names of the page framework content may use. The
 * describe methods list the fields type by type and chain to their base, so a page also gets the
 * animation fields of UIObject. RegisterUIFrameworkTypes adds the enums, two components and the
 * animator state behaviours to the registry.
 */
#include "game/ui/framework/UIFrameworkTypes.h"

#include "game/ui/framework/PinchScale.h"
#include "game/ui/framework/UIAnimControllers.h"
#include "game/ui/framework/UIInputs.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"
#include "game/ui/framework/WorldUIElement.h"

#include "engine/anim/scene/Director.h"
#include "engine/data/Describe.h"

namespace Nerith::LightWeightUI {

void UIObject::describe(engine::data::Describe<UIObject>& d) {
    d.base<engine::Behaviour>()
        .field("OpenAnimType", &UIObject::OpenAnimType)
        .field("CloseAnimType", &UIObject::CloseAnimType)
        .field("InTimelineDirector", &UIObject::InTimelineDirector)
        .field("OutTimelineDirector", &UIObject::OutTimelineDirector)
        .field("OpenAnimName", &UIObject::OpenAnimName)
        .field("CloseAnimName", &UIObject::CloseAnimName);
}

// The base call brings in the fields of UIObject, so only the page's own are listed here.
void UIPage::describe(engine::data::Describe<UIPage>& d) {
    d.base<UIObject>()
        .field("VFXPlayedWhenOpen", &UIPage::VFXPlayedWhenOpen)
        .field("IsPlayCloseSound", &UIPage::IsPlayCloseSound)
        .field("LayerName", &UIPage::LayerName)
        .field("PageTags", &UIPage::PageTags);
}

void WorldUIElement::describe(engine::data::Describe<WorldUIElement>& d) {
    d.base<UIObject>()
        .field("IsScaleWithCamera", &WorldUIElement::IsScaleWithCamera)
        .field("ScaleHardness", &WorldUIElement::ScaleHardness);
}

void RegisterUIFrameworkTypes(engine::data::TypeRegistry& r) {
    r.addEnum<UIAnimControllType>({{"None", UIAnimControllType::None},
                                   {"Animator", UIAnimControllType::Animator},
                                   {"Timeline", UIAnimControllType::Timeline},
                                   {"SimpleAnimation", UIAnimControllType::SimpleAnimation},
                                   {"TweenSequence", UIAnimControllType::TweenSequence}});
    r.addEnum<UIPageTag>({{"MainPage", UIPageTag::MainPage}});
    std::vector<std::pair<std::string, UIPageId>> pages;
    // Collects the page names by probing the values 0 to 999 and skipping those whose name is
    // empty, so gaps in the numbering do no harm. A page id of 1000 or more would stay unknown to
    // the registry until this limit is raised.
    for (int v = 0; v < 1000; ++v) {
        auto id = static_cast<UIPageId>(v);
        if (auto name = UIPageIdName(id); !name.empty()) pages.emplace_back(std::string(name), id);
    }
    r.addEnum<UIPageId>(std::move(pages));
    std::vector<std::pair<std::string, WorldUIId>> kinds;
    // The same probe for world markers stops at 99, so a larger id needs a higher limit.
    for (int v = 0; v < 100; ++v) {
        auto id = static_cast<WorldUIId>(v);
        if (auto name = WorldUIIdName(id); !name.empty()) kinds.emplace_back(std::string(name), id);
    }
    r.addEnum<WorldUIId>(std::move(kinds));
    r.add<AppLogic::UI::UIInputs>("UIInputs");
    r.add<Nerith::Ugui::PinchScale>("PinchScale");
    // Lets animator content name the open and close states before any controller has run its Init,
    // whose own call then returns at once.
    RegisterPageStateBehaviours();
}

} // namespace Nerith::LightWeightUI
