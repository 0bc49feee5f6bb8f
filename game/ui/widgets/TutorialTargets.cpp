#include "game/ui/widgets/TutorialTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace AppLogic {

namespace {
std::string targetError(const char* pattern, std::initializer_list<std::string> args) {
    std::string out = pattern;
    int i = 0;
    for (const auto& a : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        if (auto p = out.find(key); p != std::string::npos) out.replace(p, key.size(), a);
    }
    return out;
}
} // namespace

// ---- TutorialUiRef ------------------------------------------------------------------------------------------

std::map<std::string, engine::Ref<engine::GameObject>>& TutorialUiRef::UiRefs() {
    static std::map<std::string, engine::Ref<engine::GameObject>> refs;
    return refs;
}
std::function<std::string()>& TutorialUiRef::RunningGuideId() {
    static std::function<std::string()> f;
    return f;
}
std::function<int()>& TutorialUiRef::TargetLevelId() {
    static std::function<int()> f;
    return f;
}

void TutorialUiRef::onEnable() {
    if (!IsDynamic) RegisterId();
}

void TutorialUiRef::RegisterId(const std::string& id) {
    if (!id.empty()) Id = id;
    if (!Id.empty()) UiRefs()[Id] = engine::Ref<engine::GameObject>(&gameObject());
}

void TutorialUiRef::RegisterObject(engine::GameObject& obj, const std::string& id) {
    auto* ref = obj.getComponent<TutorialUiRef>();
    if (!ref) {
        ref = obj.addComponent<TutorialUiRef>();
        ref->IsDynamic = true;
    }
    ref->RegisterId(id);
}

void TutorialUiRef::UnRegisterId(const std::string& id) {
    auto it = UiRefs().find(id);
    if (it == UiRefs().end()) return;
    if (auto* g = it->second.get())
        if (auto* m = g->getComponent<TutorialUiRef>()) m->Id.clear();
    UiRefs().erase(it);
}

engine::Ref<engine::GameObject> TutorialUiRef::Find(const std::string& id) {
    auto it = UiRefs().find(id);
    if (it != UiRefs().end()) return it->second;
    const std::string guide = RunningGuideId() ? RunningGuideId()() : std::string();
    const int level = TargetLevelId() ? TargetLevelId()() : 0;
    throw std::runtime_error(
        targetError("新手引导'{0}',找不到UI引用[{1}],其他信息：当前关卡={2}", {guide, id, std::to_string(level)}));
}

engine::Bounds TutorialBounds::GetBounds() const {
    engine::Bounds b;
    b.center = transform().position();
    b.extents = transform().localScale() * 0.5f;
    return b;
}

// ---- Lists --------------------------------------------------------------------------------------------------

engine::GameObject* TutorialListUiRef::child(int index, const char* idLabel) const {
    auto& t = transform();
    if (index < 0 || index >= t.childCount())
        throw std::out_of_range(std::string("TutorialListUiRef.FindElement超出列表范围，") + idLabel + "=" + Id +
                                "，index=" + std::to_string(index));
    return &t.child(index)->gameObject();
}

engine::GameObject* TutorialListUiRef::FindElement(int index) const { return child(index, "列表id"); }

engine::GameObject* TutorialListUiRef::FindElement(int index, const std::string& elementId) const {
    auto* c = child(index, "id");
    if (elementId.empty()) return c;
    auto markers = c->getComponentsInChildren<TutorialListUiElementRef>(true);
    if (markers.empty())
        throw std::runtime_error(targetError("TutorialListUiRef.FindElement没有找到指定子元素，index={0}，子元素ID={1}",
                                      {std::to_string(index), elementId}));
    for (auto* m : markers)
        if (m->Id == elementId) return &m->gameObject();
    throw std::runtime_error(targetError("TutorialListUiRef.FindElement没有找到任何子元素，index={0}，子元素ID={1}",
                                  {std::to_string(index), elementId}));
}

engine::GameObject* TutorialListUiRef::FindElementButton(int index) const {
    auto* c = child(index, "列表id");
    if (auto* b = c->getComponentInChildren<engine::Button>(false)) return &b->gameObject();
    throw std::runtime_error(targetError("TutorialListUiRef.FindElement没有找到指定类型子元素，列表id={0}，index={1}，子元素类型={2}",
                                  {Id, std::to_string(index), "Button"}));
}

engine::GameObject* TutorialListUiElementRefConfig::Find() const {
    auto list = TutorialUiRef::Find(TargetId);
    if (!list) throw std::runtime_error("没有找到列表ID：" + TargetId + "，检查是否打开过所在页面，或者ID是否正确");
    auto* ref = list->getComponent<TutorialListUiRef>();
    if (!ref) throw std::runtime_error("列表ID：" + TargetId + " 没有 TutorialListUiRef 组件");
    switch (ListElementFindMode) {
    case FindListElementMode::Root: return ref->FindElement(SelectIndex);
    case FindListElementMode::Button: return ref->FindElementButton(SelectIndex);
    case FindListElementMode::Id: return ref->FindElement(SelectIndex, ListElementId);
    }
    return nullptr;
}

// ---- Dynamic objects ----------------------------------------------------------------------------------------

std::map<std::string, engine::Ref<engine::GameObject>>& TutorialDynamicObjectRef::Refs() {
    static std::map<std::string, engine::Ref<engine::GameObject>> refs;
    return refs;
}

void TutorialDynamicObjectRef::AddDynamicObjectRef(engine::GameObject& target, const std::string& id) {
    if (Refs().count(id)) throw std::runtime_error(id + " 已经注册了");
    target.addComponent<TutorialDynamicObjectRef>()->Id = id;
    Refs()[id] = engine::Ref<engine::GameObject>(&target);
}

engine::GameObject* TutorialDynamicObjectRef::Find(const std::string& id) {
    auto it = Refs().find(id);
    if (it == Refs().end()) throw std::runtime_error("找不到DynamicObject引用[" + id + "]");
    return it->second.get();
}

void TutorialDynamicObjectRef::onDisable() { Refs().erase(Id); }

// ---- Rectangles ---------------------------------------------------------------------------------------------

namespace TutorialUtility {

std::function<engine::Camera*()>& MainCamera() {
    static std::function<engine::Camera*()> f;
    return f;
}

engine::Rect GetWorldRect(const engine::RectTransform& rect) {
    std::array<engine::vec3, 4> c;
    rect.getWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void SetWorldRect(engine::RectTransform& rect, const engine::Rect& r) {
    rect.anchoredPosition = {0, 0};
    const engine::vec3 lo = rect.inverseTransformPoint({r.xMin(), r.yMin(), 0});
    const engine::vec3 hi = rect.inverseTransformPoint({r.xMax(), r.yMax(), 0});
    const engine::vec2 size{std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    rect.sizeDelta = size;
    rect.anchoredPosition = engine::vec2{lo.x, lo.y} + size * rect.pivot;
}

engine::Bounds GetBounds(const engine::RectTransform& rect) {
    std::array<engine::vec3, 4> c;
    rect.getWorldCorners(c);
    engine::Bounds b;
    b.center = (c[0] + c[2]) * 0.5f;
    b.extents = (c[2] - c[0]) * 0.5f;
    return b;
}

engine::Rect ToWorldRect(const engine::Bounds& b, const engine::Camera& camera) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int i = 0; i < 8; ++i) {
        const engine::vec3 corner = b.center + engine::vec3{i & 1 ? b.extents.x : -b.extents.x,
                                                            i & 2 ? b.extents.y : -b.extents.y,
                                                            i & 4 ? b.extents.z : -b.extents.z};
        const engine::vec3 s = camera.worldToScreenPoint(corner);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect ToWorldRect(const engine::Bounds& b) {
    engine::Camera* camera = MainCamera() ? MainCamera()() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {b.min().x, b.min().y, b.size().x, b.size().y};
    return ToWorldRect(b, *camera);
}

} // namespace TutorialUtility

std::vector<TutorialUiControl>& TutorialUiControl::AllControls() {
    static std::vector<TutorialUiControl> list;
    return list;
}

void TutorialUiControl::Release() {
    auto* g = Group.get();
    if (!g) return;
    if (HadGroup) {
        g->alpha = Alpha;
        g->blocksRaycasts = PageBlocksRaycasts;
        g->ignoreParentGroups = IgnoreParentGroups;
    } else {
        engine::world().destroy(g);
    }
}

// ---- Weak-guide targets -------------------------------------------------------------------------------------

std::map<std::string, engine::Ref<engine::GameObject>>& WeakGuideUiRef::UiRefs() {
    static std::map<std::string, engine::Ref<engine::GameObject>> refs;
    return refs;
}

void WeakGuideUiRef::awake() {
    if (!IsDynamic) RegisterId(Id);
}

void WeakGuideUiRef::RegisterId(const std::string& id) {
    if (!id.empty()) Id = id;
    if (!Id.empty()) UiRefs()[Id] = engine::Ref<engine::GameObject>(&gameObject());
}

void WeakGuideUiRef::UnRegisterId() {
    if (!Id.empty()) UiRefs().erase(Id);
}

void WeakGuideUiRef::RegisterObject(engine::GameObject& obj, const std::string& id) {
    auto* ref = obj.getComponent<WeakGuideUiRef>();
    if (!ref) {
        ref = obj.addComponent<WeakGuideUiRef>();
        ref->IsDynamic = true;
    }
    if (ref->Id != id) ref->UnRegisterId();
    ref->RegisterId(id);
}

bool WeakGuideUiRef::TryFind(const std::string& id, engine::GameObject*& out) {
    auto it = UiRefs().find(id);
    out = it == UiRefs().end() ? nullptr : it->second.get();
    return out != nullptr;
}

engine::GameObject* WeakGuideUiRef::Find(const std::string& id) {
    engine::GameObject* g = nullptr;
    if (TryFind(id, g)) return g;
    engine::logWarning("找不到弱引导UI引用[" + id + "]，可能是页面从来没打开过，导致没有注册，或者是ID写错了。请检查。");
    return nullptr;
}

std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>& WeakGuideUIRefGroup::GroupRefs() {
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> refs;
    return refs;
}

void WeakGuideUIRefGroup::awake() {
    if (!IsDynamic) RegisterId(GroupId);
}

void WeakGuideUIRefGroup::RegisterId(const std::string& id) {
    if (!id.empty()) GroupId = id;
    if (!GroupId.empty()) GroupRefs()[GroupId].emplace_back(&gameObject());
}

void WeakGuideUIRefGroup::UnregisterSelf() {
    if (GroupId.empty()) return;
    auto it = GroupRefs().find(GroupId);
    if (it == GroupRefs().end()) return;
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& r) { return !r || r.get() == &gameObject(); }),
            v.end());
}

bool WeakGuideUIRefGroup::TryFind(const std::string& id, engine::GameObject*& out) {
    out = nullptr;
    auto it = GroupRefs().find(id);
    if (it == GroupRefs().end()) return false;
    for (const auto& r : it->second)
        if (auto* g = r.get(); g && g->activeInHierarchy()) {
            out = g;
            return true;
        }
    return false;
}

void RegisterTutorialTargetTypes(engine::data::TypeRegistry& r) {
    r.addEnum<FindListElementMode>(
        {{"Root", FindListElementMode::Root}, {"Button", FindListElementMode::Button}, {"Id", FindListElementMode::Id}});
    r.add<TutorialUiRef>("TutorialUiRef");
    r.add<TutorialBounds>("TutorialBounds");
    r.add<TutorialListUiRef>("TutorialListUiRef");
    r.add<TutorialListUiElementRef>("TutorialListUiElementRef");
    r.add<TutorialDynamicObjectRef>("TutorialDynamicObjectRef");
    r.add<WeakGuideUiRef>("WeakGuideUiRef");
    r.add<WeakGuideUIRefGroup>("WeakGuideUIRefGroup");
    r.add<FingerWeakGuide>("FingerWeakGuide");
}

} // namespace AppLogic
