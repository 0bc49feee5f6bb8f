#pragma once
// Marks on screens whose visibility the hint manager decides: a component carries its hint id and registers
// with the manager while it is enabled.
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class UIHintController : public engine::Behaviour {
public:
    int HintId = 0;

    void onEnable() override;
    void onDisable() override;
    // The hint ids of the table rows of this component's kind, in table order (for authoring).
    virtual std::vector<int> GetUIHintId() const = 0;

    static void describe(engine::data::Describe<UIHintController> &d);
};

// A permanent hint: ObjControlled shows while the hint is on.
class UIHintPermanent : public UIHintController {
public:
    engine::Ref<engine::GameObject> ObjControlled;

    void onEnable() override;
    std::vector<int> GetUIHintId() const override;
    void UpdateState();
    // Bypasses the manager.
    void SetActive(bool isActive);

    static void describe(engine::data::Describe<UIHintPermanent> &d);
};

class UIHintOneTime : public UIHintController {
public:
    std::vector<int> GetUIHintId() const override;
    virtual void Trigger(const std::string &text) = 0;
};

// A one-time hint's text bubble; it starts hidden.
class UIHintBubble : public UIHintOneTime {
public:
    engine::Ref<engine::RectTransform> RectAllContent;
    engine::Ref<engine::RectTransform> RectBubble;
    engine::Ref<engine::Text> TextHint;

    void awake() override;
    void Trigger(const std::string &text) override { UpdateText(text); }
    void SetContentActive(bool bValue);
    void UpdateText(const std::string &text);
    void PlayPopAnim() {}

    static void describe(engine::data::Describe<UIHintBubble> &d);
};

void RegisterUIHintTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
