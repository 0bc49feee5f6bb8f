#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformChain.h"
#include "engine/scene/TreeWatch.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
std::string Component::path() const { return gameObject_ ? gameObject_->path() : std::string("<detached>"); }

scene::TreeWatcher scene::treeWatcher = nullptr;

namespace {
// One clock for every change and clear, so stamps of different transforms compare.
std::uint64_t s_changeClock = 0;
} // namespace

Transform::Transform() : clearedStamp_(++s_changeClock) {}

void Transform::markChanged() {
    changedStamp_ = ++s_changeClock;
    if (noted_) marks::note(this);
}

bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changedStamp_ > clearedStamp_) return true;
    return false;
}

void Transform::setHasChanged(bool changed) {
    if (changed)
        changedStamp_ = ++s_changeClock;
    else
        clearedStamp_ = ++s_changeClock;
}

// Writing the value a field already holds is no change: canvases refit every frame.
void Transform::setLocalPosition(vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    markChanged();
}
void Transform::setLocalRotation(quat q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    markChanged();
}
void Transform::setLocalScale(vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markChanged();
}
vec3 Transform::localEulerAngles() const { return mathx::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(vec3 d) { setLocalRotation(mathx::euler(d)); }

namespace {
// World matrices as last worked out, by transform: the camera, the parents of what moves and the rails are
// asked every frame and seldom move. An entry holds while no transform up its chain has changed since (a
// change, a reparent, a clear or a birth on the clock; a new transform at a freed one's address is born later)
// and the chain still ends at the same root (a destroyed object is cut from its parent without a change).
// Chains that hold a rect transform are never kept: its placement fields are written directly. Only the
// main thread asks for world matrices; each thread keeps its own table all the same.
struct WorldMemo {
    static constexpr std::size_t kSize = 256;
    struct Entry {
        const Transform* key;
        const Transform* root;
        std::uint64_t at;
        mat4 value;
    };
    Entry entries[kSize];
};
thread_local WorldMemo s_worlds;

std::size_t worldSlot(const Transform* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
}

// The kept matrix missed: worked out, and kept when it may be. Apart from the hit, which then needs no registers
// saved.
[[gnu::noinline]] mat4 workOutWorld(const Transform& self) {
    WorldMemo::Entry& e = s_worlds.entries[worldSlot(&self)];
    const Transform* parent = self.parent();
    const mat4 local = mathx::trs(self.localPosition(), self.localRotation(), self.localScale());
    const mat4 world = parent ? parent->localToWorld() * local : local;
    // Kept only when no rect transform is up the chain.
    const Transform* root = &self;
    for (const Transform* t = &self; t; t = t->parent()) {
        if (t->gameObject().rectTransform()) {
            if (e.key == &self) e.key = nullptr;
            return world;
        }
        root = t;
    }
    // The parent's call may have filled this slot for itself.
    WorldMemo::Entry& mine = s_worlds.entries[worldSlot(&self)];
    mine.key = &self;
    mine.root = root;
    mine.at = s_changeClock;
    mine.value = world;
    return world;
}
} // namespace

mat4 Transform::localToWorld() const {
    static_assert(WorldMemo::kSize == 256, "worldSlot keeps the top eight bits");
    const WorldMemo::Entry& e = s_worlds.entries[worldSlot(this)];
    if (e.key == this) {
        const Transform* t = this;
        const Transform* last = this;
        for (; t; t = t->parent_) {
            if (std::max(t->changedStamp_, t->clearedStamp_) > e.at) break;
            last = t;
        }
        if (!t && last == e.root) return e.value;
    }
    return workOutWorld(*this);
}
namespace {
// The inverses of the few world matrices asked for again and again (the parents of what moves every frame,
// the cameras), remembered by the matrix's bits: a hit returns what inverting gives, to the bit. Per thread,
// and plain data, so it needs no lock and no constructor.
struct InverseMemo {
    static constexpr int kSize = 8;
    struct Entry {
        std::uint64_t key[8];   // the matrix's bits
        float value[16];
    };
    alignas(64) Entry entries[kSize];
    int count, next;
};
thread_local InverseMemo s_inverses;

// The translation column first: matrices of different objects seldom share it.
bool sameBits(const std::uint64_t* a, const std::uint64_t* b) {
    if (((a[6] ^ b[6]) | (a[7] ^ b[7])) != 0) return false;
    std::uint64_t d = 0;
    for (int i = 0; i < 6; ++i) d |= a[i] ^ b[i];
    return d == 0;
}

mat4 inverseOf(const mat4& m) {
    static_assert(sizeof(mat4) == sizeof(std::uint64_t[8]));
    std::uint64_t bits[8];
    std::memcpy(bits, &m, sizeof bits);
    InverseMemo& memo = s_inverses;
    for (int i = 0; i < memo.count; ++i)
        if (sameBits(memo.entries[i].key, bits)) {
            mat4 out;
            std::memcpy(&out, memo.entries[i].value, sizeof out);
            return out;
        }
    const mat4 out = glm::inverse(m);
    InverseMemo::Entry& e = memo.entries[memo.next];
    memo.next = (memo.next + 1) % InverseMemo::kSize;
    if (memo.count < InverseMemo::kSize) ++memo.count;
    std::memcpy(e.key, bits, sizeof bits);
    std::memcpy(e.value, &out, sizeof out);
    return out;
}
} // namespace

mat4 Transform::worldToLocal() const { return inverseOf(localToWorld()); }

vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition()) : localPosition(); }
void Transform::setPosition(vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::setRotation(quat world) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}
vec3 Transform::eulerAngles() const { return mathx::eulerAngles(rotation()); }
void Transform::setEulerAngles(vec3 d) { setRotation(mathx::euler(d)); }

vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

vec3 Transform::transformPoint(vec3 p) const { return mathx::multiplyPoint3x4(localToWorld(), p); }
vec3 Transform::inverseTransformPoint(vec3 p) const { return mathx::multiplyPoint3x4(worldToLocal(), p); }
vec3 Transform::transformDirection(vec3 d) const { return rotation() * d; }
vec3 Transform::forward() const { return rotation() * vec3(0, 0, 1); }
vec3 Transform::right() const { return rotation() * vec3(1, 0, 0); }
vec3 Transform::up() const { return rotation() * vec3(0, 1, 0); }
void Transform::lookAt(vec3 target, vec3 worldUp) { setRotation(mathx::lookRotation(target - position(), worldUp)); }
void Transform::translate(vec3 delta) { setPosition(position() + delta); }

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

static std::vector<Transform*>* siblingsOf(Transform& t) {
    if (t.parent()) return nullptr;
    Scene* s = t.gameObject().scene();
    return s ? const_cast<std::vector<Transform*>*>(&s->roots()) : nullptr;
}

int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : siblingsOf(const_cast<Transform&>(*this));
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::setSiblingIndex(int index) {
    std::vector<Transform*>* list = parent_ ? &parent_->children_ : siblingsOf(*this);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    gameObject().world().structureChanged();
    scene::treeChanging(*this);
    markChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == seg) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        logWarning("setParent: '" + path() + "' cannot become a child of its own descendant");
        return;
    }
    GameObject& g = gameObject();
    World& w = g.world();
    vec3 wp = position();
    quat wr = rotation();
    vec3 ws = lossyScale();
    bool wasActive = g.activeInHierarchy();
    Scene* scene = g.scene();

    scene::treeChanging(*this);
    w.structureChanged();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        w.detachRoot(g);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        g.scene_ = nullptr;
    } else {
        if (!scene) scene = w.activeScene();
        w.attachRoot(g, *scene);
    }
    if (worldPositionStays) {
        quat pr = parent ? parent->rotation() : quat(1, 0, 0, 0);
        vec3 ps = parent ? parent->lossyScale() : vec3(1);
        localRotation_ = glm::normalize(glm::inverse(pr) * wr);
        localScale_ = vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        setLocalPosition(parent ? parent->inverseTransformPoint(wp) : wp);
    }
    markChanged();
    scene::treeChanging(*this);
    bool nowActive = g.activeInHierarchy();
    if (wasActive != nowActive && !w.activationHeld()) {
        if (nowActive)
            w.activateSubtree(g);
        else
            w.deactivateSubtree(g);
    }
}

// ---- RectTransform

// The object keeps its rect transform at hand: this runs for every rect of every layout and draw.
const RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p ? p->gameObject().rectTransform() : nullptr;
}

Rect RectTransform::anchorBox() const {
    const RectTransform* p = parentRect();
    if (!p) return {0, 0, 0, 0};
    Rect pr = p->rect();
    vec2 lo = pr.min() + anchorMin * pr.size();
    vec2 hi = pr.min() + anchorMax * pr.size();
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::rect() const {
    // Only the anchor box's size counts here: none when the anchors meet, so no walk up the parents.
    vec2 size = sizeDelta;
    if (anchorMin != anchorMax)
        if (const RectTransform* p = parentRect()) {
            Rect pr = p->rect();
            size += (pr.min() + anchorMax * pr.size()) - (pr.min() + anchorMin * pr.size());
        }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

vec3 RectTransform::localPosition() const {
    Rect box = anchorBox();
    vec2 ref = box.min() + box.size() * pivot;
    return {ref + anchoredPosition, localPosition_.z};
}

void RectTransform::setLocalPosition(vec3 p) {
    Rect box = anchorBox();
    vec2 ref = box.min() + box.size() * pivot;
    vec2 ap = vec2(p) - ref;
    if (ap == anchoredPosition && p.z == localPosition_.z) return;
    anchoredPosition = ap;
    localPosition_.z = p.z;
    markChanged();
}

vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (vec2(1) - pivot); }

void RectTransform::setOffsetMin(vec2 v) {
    vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (vec2(1) - pivot);
}

void RectTransform::setOffsetMax(vec2 v) {
    vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[i] : 0.f;
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::getLocalCorners(std::array<vec3, 4>& c) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::getWorldCorners(std::array<vec3, 4>& c) const {
    getLocalCorners(c);
    mat4 m = localToWorld();
    for (auto& p : c) p = mathx::multiplyPoint3x4(m, p);
}

bool TransformChain::take(const Transform& from) {
    count = 0;
    int n = 0;
    for (const Transform* t = &from; t; t = t->parent()) {
        if (n == kDepth || t->gameObject().rectTransform()) return false;
        nodes[n] = t;
        stamps[n] = t->changeStamp();
        ++n;
    }
    count = n;
    return true;
}

bool TransformChain::sharesNodeWith(const TransformChain& other) const {
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < other.count; ++j)
            if (nodes[i] == other.nodes[j]) return true;
    return false;
}

} // namespace engine
