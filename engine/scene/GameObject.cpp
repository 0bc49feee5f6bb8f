/*
 * Keeps a game object's components, active state and slash path consistent with its place in the
 * transform tree. Parent links live in the transforms, so questions about ancestors, scene or path
 * walk up from transform_. Changes to activity, components or the transform report to the world
 * through structureChanged, and awake and activation run only while the world is not holding
 * activation.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/TreeWatch.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string n, bool rect) : world_(&world) {
    name = std::move(n);
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->gameObject_ = this;
    // transform_ and rect_ are plain pointers into components_[0], which owns the transform;
    // replaceTransform must keep all three in step.
    transform_ = t.get();
    rect_ = dynamic_cast<RectTransform*>(transform_);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object so their Refs die first; the transform last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    if (!isAlive()) return false;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag flips: under an inactive parent both readings are false, so only the
    // flag changes and no subtree is activated or deactivated.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_->structureChanged();
    scene::treeChanging(*transform_, scene::TreeChange::Activated);
    bool now = activeInHierarchy();
    if (was == now || world_->activationHeld()) return;
    if (now)
        world_->activateSubtree(*this);
    else
        world_->deactivateSubtree(*this);
}

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

// Sized once: the draw lists ask it of every item they build.
std::string GameObject::path() const {
    std::size_t size = 0;
    // Each name counts one slash too many, dropped below: "UI" and "Button" give 3 + 7 - 1 = 9,
    // the length of "UI/Button".
    for (const Transform* t = transform_; t; t = t->parent()) size += t->gameObject().name.size() + 1;
    std::string path(size - 1, '/');
    std::size_t end = path.size();
    for (const Transform* t = transform_; t; t = t->parent()) {
        const std::string& n = t->gameObject().name;
        end -= n.size();
        path.replace(end, n.size(), n);
        // Steps over the slash already filled in; at the root end is 0 and must not wrap.
        if (end) --end;
    }
    return path;
}

bool GameObject::hasPath(std::string_view p) const {
    std::size_t end = p.size();
    for (const Transform* t = transform_; t; t = t->parent()) {
        const std::string& n = t->gameObject().name;
        if (n.size() > end || p.compare(end - n.size(), n.size(), n) != 0) return false;
        end -= n.size();
        if (t->parent()) {
            if (end == 0 || p[end - 1] != '/') return false;
            --end;
        }
    }
    // Leftover text means p has more in front than the root's name.
    return end == 0;
}

int GameObject::componentIndex(const Component* c) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

Component* GameObject::addComponentObject(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->structureChanged();
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && activeInHierarchy() && !world_->activationHeld()) {
        // Set before the call, so awoken() is already true inside awake, which runs before the
        // caller gets the pointer back.
        b->awoken_ = true;
        world_->call(*b, "awake", [b] { b->awake(); });
        world_->refresh(*b);
    }
    return raw;
}

void GameObject::replaceTransform(std::unique_ptr<Transform> t) {
    world_->structureChanged();
    Transform* old = transform_;
    t->gameObject_ = this;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    for (Transform* c : t->children_) c->parent_ = t.get();
    auto swapIn = [&](std::vector<Transform*>& list) { std::replace(list.begin(), list.end(), old, t.get()); };
    if (old->parent_)
        swapIn(old->parent_->children_);
    else if (scene_)
        swapIn(scene_->roots_);
    // Read now, because storing the new transform in components_[0] destroys the old one;
    // Transform pointers held elsewhere dangle from then on.
    vec3 lp = old->localPosition();
    Transform* raw = t.get();
    transform_ = raw;
    rect_ = dynamic_cast<RectTransform*>(raw);
    components_[0] = std::move(t);
    raw->setLocalPosition(lp);
    scene::treeChanging(*raw);
}

} // namespace engine
