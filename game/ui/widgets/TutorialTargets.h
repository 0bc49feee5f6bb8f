#pragma once
// Where guides and finger hints point: marker components that register their object under a text id, the
// registries they fill, and the rectangle helpers that turn a target into the screen rectangle a mask hole,
// a click area or a finger covers. Registries hold Refs: a destroyed target reads empty.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Camera;
} // namespace engine

namespace AppLogic {

class TutorialUiRef : public engine::Behaviour {
public:
    std::string Id;
    bool IsDynamic = false;

    void onEnable() override;
    void RegisterId(const std::string& id = {});
    static void UnRegisterId(const std::string& id);
    // The registered object; an unknown id raises an error naming the running guide and the level. The
    // object may read empty when it was destroyed since.
    static engine::Ref<engine::GameObject> Find(const std::string& id);
    static std::map<std::string, engine::Ref<engine::GameObject>>& UiRefs();
    // Registers obj under id through a dynamic marker on it (added when missing): for cells that compute ids.
    static void RegisterObject(engine::GameObject& obj, const std::string& id);
    // The running guide and the level for the error text; installed by the game.
    static std::function<std::string()>& RunningGuideId();
    static std::function<int()>& TargetLevelId();

    static void describe(engine::data::Describe<TutorialUiRef>& d) {
        d.base<engine::Behaviour>().field("Id", &TutorialUiRef::Id).field("IsDynamic", &TutorialUiRef::IsDynamic);
    }
};

// A box in the scene: centre at the object's position, size its local scale.
class TutorialBounds : public TutorialUiRef {
public:
    engine::Bounds GetBounds() const;
    static void describe(engine::data::Describe<TutorialBounds>& d) { d.base<TutorialUiRef>(); }
};

class TutorialListUiElementRef : public engine::Behaviour {
public:
    std::string Id;
    static void describe(engine::data::Describe<TutorialListUiElementRef>& d) {
        d.base<engine::Behaviour>().field("Id", &TutorialListUiElementRef::Id);
    }
};

// On the parent of a list's items; the items are its children in sibling order.
class TutorialListUiRef : public TutorialUiRef {
public:
    engine::GameObject* FindElement(int index) const;
    engine::GameObject* FindElement(int index, const std::string& elementId) const;
    // The first active button on the child at index or below it.
    engine::GameObject* FindElementButton(int index) const;
    static void describe(engine::data::Describe<TutorialListUiRef>& d) { d.base<TutorialUiRef>(); }

private:
    engine::GameObject* child(int index, const char* idLabel) const;
};

enum class FindListElementMode : int { Root = 0, Button = 1, Id = 2 };

struct TutorialListUiElementRefConfig {
    std::string TargetId;
    int SelectIndex = 0;
    FindListElementMode ListElementFindMode = FindListElementMode::Root;
    std::string ListElementId;
    engine::GameObject* Find() const;
    static void describe(engine::data::Describe<TutorialListUiElementRefConfig>& d) {
        d.field("TargetId", &TutorialListUiElementRefConfig::TargetId)
            .field("SelectIndex", &TutorialListUiElementRefConfig::SelectIndex)
            .field("ListElementFindMode", &TutorialListUiElementRefConfig::ListElementFindMode)
            .field("ListElementId", &TutorialListUiElementRefConfig::ListElementId);
    }
};

class TutorialDynamicObjectRef : public engine::Behaviour {
public:
    std::string Id;
    void onDisable() override;
    static void AddDynamicObjectRef(engine::GameObject& target, const std::string& id);
    static engine::GameObject* Find(const std::string& id);
    static std::map<std::string, engine::Ref<engine::GameObject>>& Refs();
    static void describe(engine::data::Describe<TutorialDynamicObjectRef>& d) {
        d.base<engine::Behaviour>().field("Id", &TutorialDynamicObjectRef::Id);
    }
};

namespace TutorialUtility {
engine::Rect GetWorldRect(const engine::RectTransform& rect);
void SetWorldRect(engine::RectTransform& rect, const engine::Rect& worldRect);
engine::Bounds GetBounds(const engine::RectTransform& rect);
// The screen rectangle around the box's eight corners as the main camera sees them.
engine::Rect ToWorldRect(const engine::Bounds& bounds);
engine::Rect ToWorldRect(const engine::Bounds& bounds, const engine::Camera& camera);
// The camera ToWorldRect projects through; the game installs the app's main camera.
std::function<engine::Camera*()>& MainCamera();
} // namespace TutorialUtility

// An element whose canvas group a guide changed; no feature makes one yet, a graph's end releases them all.
class TutorialUiControl {
public:
    engine::Ref<engine::GameObject> TargetUI;
    engine::Ref<engine::CanvasGroup> Group;
    bool HadGroup = false;
    float Alpha = 1;
    bool IgnoreParentGroups = false;
    bool PageBlocksRaycasts = true;
    void Release();
    static std::vector<TutorialUiControl>& AllControls();
    static void Clear() { AllControls().clear(); }
};

// Finger-hint targets: one object per id.
class WeakGuideUiRef : public engine::Behaviour {
public:
    std::string Id;
    bool IsDynamic = false;
    void awake() override;
    void RegisterId(const std::string& id = {});
    void UnRegisterId();
    static bool TryFind(const std::string& id, engine::GameObject*& out);
    // Warns and answers null for an id nobody registered (or whose object is gone).
    static engine::GameObject* Find(const std::string& id);
    static std::map<std::string, engine::Ref<engine::GameObject>>& UiRefs();
    // Registers obj under id through a dynamic marker on it (added when missing): for cells that compute ids.
    static void RegisterObject(engine::GameObject& obj, const std::string& id);
    static void describe(engine::data::Describe<WeakGuideUiRef>& d) {
        d.base<engine::Behaviour>().field("Id", &WeakGuideUiRef::Id).field("IsDynamic", &WeakGuideUiRef::IsDynamic);
    }
};

// Several objects per id; the first active one answers.
class WeakGuideUIRefGroup : public engine::Behaviour {
public:
    std::string GroupId;
    bool IsDynamic = false;
    void awake() override;
    void onDestroy() override { UnregisterSelf(); }
    void RegisterId(const std::string& id = {});
    void UnregisterSelf();
    static bool TryFind(const std::string& id, engine::GameObject*& out);
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>& GroupRefs();
    static void describe(engine::data::Describe<WeakGuideUIRefGroup>& d) {
        d.base<engine::Behaviour>()
            .field("GroupId", &WeakGuideUIRefGroup::GroupId)
            .field("IsDynamic", &WeakGuideUIRefGroup::IsDynamic);
    }
};

class FingerWeakGuide : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    static void describe(engine::data::Describe<FingerWeakGuide>& d) {
        d.base<engine::Behaviour>().field("_canvasGroup", &FingerWeakGuide::_canvasGroup);
    }
};

void RegisterTutorialTargetTypes(engine::data::TypeRegistry& r);

} // namespace AppLogic
