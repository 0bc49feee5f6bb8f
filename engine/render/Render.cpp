/*
 * Builds the recorded frame in last_, refreshing it in place so that a still scene costs
 * comparisons instead of copies. render() settles the mesh draws first, then the camera passes
 * that index into them, then the draw-group passes, with user callbacks before and after; a window
 * presenter gets the finished result. recordMeshes leaves cullInputsMoved_ to tell cullMeshes
 * whether kept passes can stand. Tables such as meshSlots_, passInputs_ and passPaths_ run
 * parallel to the recorded lists and remember what each entry was made from. A stage that finds a
 * change gives the frame a new sceneVersion.
 */
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WordHash.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine::render {

// The numbers need only be unique, not ordered against other memory, so relaxed order is enough.
// Adding 1 makes the first number 1 and leaves 0 free to mean unknown.
std::uint64_t newItemNumber() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The pointers reach into the shared canvas lists and are valid only while those lists live.
std::vector<const DrawItem*> RecordedFrame::items() const {
    std::vector<const DrawItem*> out;
    for (auto& c : canvases)
        for (auto& i : c->items) out.push_back(&i);
    return out;
}

const DrawItem* RecordedFrame::find(std::string_view suffix) const {
    for (auto& c : canvases)
        for (auto& i : c->items) {
            std::string_view p = i.path;
            // The match must start at a path boundary: "Frame" finds "Top/Frame" but not
            // "Top/BigFrame". The equal-size test comes first because the character before the
            // suffix exists only when the path is longer.
            if (p.size() >= suffix.size() && p.substr(p.size() - suffix.size()) == suffix &&
                (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
                return &i;
        }
    return nullptr;
}

const MeshDraw* RecordedFrame::findMesh(std::string_view suffix) const {
    for (auto& m : meshes) {
        std::string_view p = m.path;
        if (p.size() >= suffix.size() && p.substr(p.size() - suffix.size()) == suffix &&
            (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
            return &m;
    }
    return nullptr;
}

bool RecordedFrame::drawsScene() const {
    for (const auto& pass : groupPasses)
        if (!pass.target && !pass.output.drawCommands.empty()) return true;
    // A camera has a pass even when it sees nothing, so the pass must also hold at least one mesh.
    for (const auto& pass : cameraPasses)
        if (!pass.target && !pass.meshes.empty()) return true;
    return false;
}

// The pass must belong to this frame, since its indices are looked up in this frame's meshes.
bool RecordedFrame::passDraws(const CameraPass& pass, std::string_view suffix) const {
    for (int i : pass.meshes) {
        std::string_view p = meshes[static_cast<std::size_t>(i)].path;
        if (p.size() >= suffix.size() && p.substr(p.size() - suffix.size()) == suffix &&
            (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
            return true;
    }
    return false;
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // A group can outlive the system; with its pointer cleared, its destructor does not call back
    // into an object that is gone.
    for (DrawGroup* g : groups_) g->system_ = nullptr;
}

StepHandle RenderSystem::addCallback(std::vector<Callback>& list, std::function<void()> fn) {
    int id = nextCallbackId_++;
    list.push_back({id, std::move(fn)});
    // The handle finds its callback by id because positions shift when other callbacks are
    // removed.
    return StepHandle([&list, id] { std::erase_if(list, [id](const Callback& c) { return c.id == id; }); });
}

StepHandle RenderSystem::onBeginFrameRendering(std::function<void()> fn) { return addCallback(begin_, std::move(fn)); }
StepHandle RenderSystem::onEndFrameRendering(std::function<void()> fn) { return addCallback(end_, std::move(fn)); }

void RenderSystem::run(const std::vector<Callback>& list) {
    // A callback may remove itself or add another: walk by index over the callbacks present at the start.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        // A throwing callback is logged and the rest still run, so it does not cost the frame.
        try {
            list[i].fn();
        } catch (const std::exception& e) {
            log(LogLevel::Error, std::string("frame rendering callback: ") + e.what());
        }
    }
}

void RenderSystem::addRenderer(MeshRenderer* r) {
    // Adding a renderer twice changes nothing. The version moves only with a real change to the
    // list, which makes meshesHold give up its shortcut.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r), ++renderersVersion_;
}

void RenderSystem::removeRenderer(MeshRenderer* r) {
    if (std::erase(renderers_, r)) ++renderersVersion_;
}

namespace {
// Values are compared by their bits: a NaN equals the same NaN and does not look changed each
// frame, while 0.0 and -0.0 count as different.
bool sameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameValue(const vec4& a, const vec4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameValue(const Ref<Texture2D>& a, const Ref<Texture2D>& b) { return a.get() == b.get(); }
template <class V> bool sameEntries(const PropertyIdMap<V>& a, const PropertyIdMap<V>& b) {
    // Equal sizes are required before the walk, because j advances with i and is not checked
    // against its own end.
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !sameValue(i->second, j->second)) return false;
    return true;
}
bool sameValues(const ShaderProperties& a, const ShaderProperties& b) {
    return sameEntries(a.floats, b.floats) && sameEntries(a.vectors, b.vectors) && sameEntries(a.textures, b.textures);
}
// Of what the same values hold wherever they are drawn from, so a draw list reordered and back signs as before.
std::uint64_t hashOf(const std::vector<std::string>& keywords, const ShaderProperties& v) {
    WordHash s;
    // Each keyword's length goes in before its bytes, so that "ab", "c" and "a", "bc" feed the
    // hash differently.
    for (const auto& k : keywords) s.word(k.size()), s.bytes(k.data(), k.size());
    // A marker closes the keywords, and another the floats, so that entries of one table do not
    // run into the next.
    s.word(~0ull);
    for (const auto& [id, f] : v.floats) s.word(static_cast<std::uint64_t>(id)), s.bytes(&f, sizeof f);
    s.word(~1ull);
    for (const auto& [id, x] : v.vectors) s.word(static_cast<std::uint64_t>(id)), s.bytes(&x, sizeof x);
    return s.h | 1;   // never 0, which reads as not made
}
} // namespace

// Tells whether a full recordMeshes would leave the draws as they are. The cheap whole-list checks
// come first, then each renderer is compared with the draw and slot it filled. Whatever the full
// pass copies into a draw needs a matching check here, or a change to it would go unrecorded while
// all else is still.
bool RenderSystem::meshesHold(std::uint64_t structure, std::uint64_t names) const {
    if (!meshesKept_ || looksAt_ != structure || keptNames_ != names || keptRenderers_ != renderersVersion_ ||
        looks_.size() != renderers_.size() || meshSlots_.size() != last_.meshes.size())
        return false;
    // The refresh below, reading only: each renderer draws where it did, from what it did.
    std::size_t n = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        const MeshRenderer* r = renderers_[i];
        const RendererLook& look = looks_[i];
        if (look.renderer != r) return false;
        if (!look.live) continue;
        const Mesh* m = look.ownMesh ? r->mesh() : look.filter ? look.filter->mesh.get() : nullptr;
        // n counts draws while i counts renderers, and a renderer without vertices takes no draw.
        // If the second of three has an empty mesh, draws 0 and 1 belong to renderers 0 and 2.
        if (!m || m->vertices.empty()) continue;
        // More renderers have something to draw than were recorded.
        if (n == last_.meshes.size()) return false;
        const MeshDraw& d = last_.meshes[n];
        const MeshSlot& slot = meshSlots_[n];
        ++n;
        // Instance ids are compared beside the pointers because a new object can be given the
        // address of a destroyed one.
        if (slot.renderer != r || slot.rendererId != r->instanceId() || d.mesh != m || slot.meshId != m->instanceId() ||
            slot.changes != m->changeCount() || d.vertices.size() != m->vertices.size() || d.indexCount != m->indexCount())
            return false;
        const Material* mat = r->sharedMaterial();
        if (!slot.valued || slot.material != mat || slot.materialId != (mat ? mat->instanceId() : 0) ||
            slot.materialChanges != (mat ? mat->changeCount() : 0) || slot.blockChanges != r->propertyBlockChanges() ||
            d.renderQueue != (mat ? mat->renderQueue : 2000) || d.instancing != (mat && mat->enableInstancing))
            return false;
        // The mesh's bounds are compared by value, apart from its change count.
        if (d.layer != r->gameObject().layer || !slot.bounded || std::memcmp(&m->bounds, &slot.meshBounds, sizeof m->bounds) != 0)
            return false;
        // Where the chain could take the transform last time, it answers whether the placement
        // holds; otherwise the world matrix is fetched and compared bit for bit.
        if (slot.placed) {
            if (!slot.chain.holds(r->transform())) return false;
        } else {
            const mat4 world = r->transform().localToWorld();
            if (std::memcmp(&world, &d.localToWorld, sizeof world) != 0) return false;
        }
    }
    // Fewer draws than recorded also means a change, such as a last renderer whose mesh was
    // emptied.
    return n == last_.meshes.size();
}

void RenderSystem::recordMeshes() {
    const std::uint64_t structure = world().structureVersion(), names = ObjectName::writes();
    if (meshesHold(structure, names)) {
        // The scene version is left alone on this path, and cullMeshes may keep the pass of any
        // camera that also held still.
        cullInputsMoved_ = false;
        return;
    }
    // Each draw is refreshed where it lies when the same renderer drew there last frame: its strings and
    // tables keep their storage, and its vertices are copied again only when its mesh changed.
    meshSlots_.resize(last_.meshes.size());
    const std::size_t drawsBefore = last_.meshes.size();
    bool cullMoved = false;
    std::size_t n = 0;
    // Liveness, type and filter are looked up again only when the world's structure or the number
    // of renderers changed, which spares a component search per renderer each frame.
    if (looksAt_ != structure || looks_.size() != renderers_.size()) {
        looks_.resize(renderers_.size());
        for (std::size_t i = 0; i < renderers_.size(); ++i) {
            const MeshRenderer* r = renderers_[i];
            RendererLook& l = looks_[i];
            l.renderer = r;
            l.live = r->isAlive() && r->gameObject().activeInHierarchy();
            // A type derived from MeshRenderer may override mesh(), so it is asked through the
            // virtual call; a plain one is served from the cached filter.
            l.ownMesh = l.live && typeid(*r) != typeid(MeshRenderer);
            l.filter = l.live && !l.ownMesh ? r->getComponent<MeshFilter>() : nullptr;
        }
        looksAt_ = structure;
    }
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i];
        const RendererLook& look = looks_[i];
        if (look.renderer != r) {
            looksAt_ = 0;   // the list changed under the looks: found again next frame
            if (!r->isAlive() || !r->gameObject().activeInHierarchy()) continue;
        } else if (!look.live) {
            continue;
        }
        // MeshRenderer::mesh() without looking the filter up again.
        Mesh* m = look.renderer == r && !look.ownMesh ? (look.filter ? look.filter->mesh.get() : nullptr) : r->mesh();
        if (!m || m->vertices.empty()) continue;
        // Draws and slots grow together, so slot n keeps describing draw n.
        if (n == last_.meshes.size()) last_.meshes.emplace_back(), meshSlots_.emplace_back();
        MeshDraw& d = last_.meshes[n];
        MeshSlot& slot = meshSlots_[n];
        ++n;
        // This and sameMesh must be worked out before the slot and d.mesh are overwritten below;
        // afterwards they would compare the renderer and mesh with themselves.
        const bool sameRenderer = slot.renderer == r && slot.rendererId == r->instanceId();
        const bool sameMesh = sameRenderer && d.mesh == m && slot.meshId == m->instanceId() && slot.changes == m->changeCount() &&
                              d.vertices.size() == m->vertices.size();
        slot.renderer = r;
        slot.rendererId = r->instanceId();
        slot.meshId = m->instanceId();
        slot.changes = m->changeCount();
        if (!sameRenderer || slot.pathNames != names || slot.pathStructure != structure) {
            // A name write or structure change anywhere leads here, but the path string is built
            // again only if it no longer fits this object.
            if (!r->gameObject().hasPath(d.path)) d.path = r->gameObject().path();
            slot.pathNames = names;
            slot.pathStructure = structure;
        }
        d.mesh = m;
        if (d.meshRef.get() != m) d.meshRef = m;
        if (d.meshName != m->name) d.meshName = m->name;
        Material* mat = r->sharedMaterial();
        if (d.materialRef.get() != mat) d.materialRef = mat;
        const int queue = mat ? mat->renderQueue : 2000;
        // The queue decides whether a draw is listed as opaque or translucent, so a change to it
        // must make the camera passes sort again.
        cullMoved = cullMoved || queue != d.renderQueue;
        d.renderQueue = queue;
        d.instancing = mat && mat->enableInstancing;
        if (!mat) d.material.clear();
        else if (d.material != mat->name) d.material = mat->name;
        // The keywords and values are copied again only when the material or the block counted a change
        // since this draw took them (an idle scene copies none).
        const std::uint32_t materialChanges = mat ? mat->changeCount() : 0, blockChanges = r->propertyBlockChanges();
        if (!sameRenderer || !slot.valued || slot.material != mat || slot.materialId != (mat ? mat->instanceId() : 0) ||
            slot.materialChanges != materialChanges || slot.blockChanges != blockChanges) {
            // The block is laid over a copy of the material's values: if the material has 0.2 for
            // a float id and the block 0.8, the draw gets 0.8, and ids the block lacks keep the
            // material's value.
            std::vector<std::string> keywords = mat ? mat->keywords : std::vector<std::string>{};
            ShaderProperties values = mat ? mat->properties : ShaderProperties{};
            const ShaderProperties& block = r->propertyBlock().values;
            for (const auto& [id, v] : block.floats) values.floats[id] = v;
            for (const auto& [id, v] : block.vectors) values.vectors[id] = v;
            for (const auto& [id, v] : block.textures) values.textures[id] = v;
            // A counted change may leave the contents equal; the old copy and its hash then stay.
            // A hash of 0 marks a draw that has not been filled yet.
            if (d.valuesHash == 0 || keywords != d.keywords || !sameValues(values, d.values)) {
                d.keywords = std::move(keywords);
                d.values = std::move(values);
                d.valuesHash = hashOf(d.keywords, d.values);
            }
            // The counts are noted even when the contents proved equal, so that the next frame
            // does not merge and compare them again.
            slot.material = mat;
            slot.materialId = mat ? mat->instanceId() : 0;
            slot.materialChanges = materialChanges;
            slot.blockChanges = blockChanges;
            slot.valued = true;
        }
        // The layer is tested against each camera's culling mask, so a change to it also calls for
        // new passes.
        cullMoved = cullMoved || d.layer != r->gameObject().layer;
        d.layer = r->gameObject().layer;
        const mat4 world = r->transform().localToWorld();
        slot.placed = slot.chain.take(r->transform());
        d.vertexCount = static_cast<int>(m->vertices.size());
        d.indexCount = m->indexCount();
        // The same matrix over the same mesh bounds, bit for bit, makes the same world bounds (a still scene).
        if (!slot.bounded || std::memcmp(&world, &d.localToWorld, sizeof world) != 0 ||
            std::memcmp(&m->bounds, &slot.meshBounds, sizeof m->bounds) != 0) {
            d.localToWorld = world;
            const Bounds bounds = mathx::transformBounds(world, m->bounds);
            // Culling and sorting read the world bounds and not the matrix, so a changed matrix
            // that yields the same bounds does not by itself force new passes.
            cullMoved = cullMoved || !slot.bounded || std::memcmp(&bounds, &d.bounds, sizeof bounds) != 0;
            d.bounds = bounds;
            slot.meshBounds = m->bounds;
            slot.bounded = true;
        }
        // This comes last and only for a changed mesh, as the vertices are copied whole.
        if (!sameMesh) d.vertices = m->vertices;
    }
    // Draws left over from renderers that no longer draw are cut off, and their slots with them.
    last_.meshes.resize(n);
    meshSlots_.resize(n);
    // A different number of draws is reason enough to cull again, because the passes hold indices
    // into this list.
    cullInputsMoved_ = cullMoved || n != drawsBefore;
    // If the looks were found stale during the walk, looksAt_ was set to 0 and this becomes false,
    // so the next frame takes the full path and finds them again.
    meshesKept_ = looksAt_ == structure;
    keptNames_ = names;
    keptRenderers_ = renderersVersion_;
    last_.sceneVersion = newItemNumber();
}

namespace {
// A box meets the frustum unless it lies wholly outside one plane.
bool meetsFrustum(const Bounds& b, const CullingPlane (&planes)[6]) {
    // The last term is how far the box reaches along the normal, so the sum is the signed distance
    // of its innermost corner. For normal (1, 0, 0) and distance 1, a box centred at x = -3 with
    // extent 1 gives -1 and is out; with extent 2 it gives 0 and stays. A box near a frustum
    // corner can pass every plane and still be out of view, which costs a draw but loses none.
    for (const CullingPlane& p : planes)
        if (glm::dot(p.normal, b.center) + p.distance + glm::dot(glm::abs(p.normal), b.extents) < 0) return false;
    return true;
}
} // namespace

// Reuse has two levels. A camera whose inputs all hold keeps its whole pass; one that changed gets
// its plain fields refreshed, and keeps its index list if the view and the draws are still the
// same.
void RenderSystem::cullMeshes(const std::vector<Camera*>& cams) {
    // Each pass is refreshed where it lies: its path and index lists keep their storage.
    bool moved = last_.cameraPasses.size() != cams.size();
    last_.cameraPasses.resize(cams.size());
    passInputs_.resize(cams.size());
    passPaths_.resize(cams.size());
    const std::uint64_t structure = world().structureVersion(), names = ObjectName::writes();
    for (std::size_t v = 0; v < cams.size(); ++v) {
        const Camera& cam = *cams[v];
        CameraPass& pass = last_.cameraPasses[v];
        PassPath& at = passPaths_[v];
        // The instance id guards against another camera at the same address, and the two versions
        // against a renamed or moved parent.
        if (at.camera != &cam || at.cameraId != cam.instanceId() || at.names != names || at.structure != structure) {
            if (!cam.gameObject().hasPath(pass.camera)) pass.camera = cam.gameObject().path(), moved = true;
            at = {&cam, cam.instanceId(), names, structure};
        }
        // The same draws through a camera whose view and plain fields hold: the pass stands as it is.
        PassInputs& was = passInputs_[v];
        const std::uint64_t stamp = cam.viewStamp();
        const RenderTexture* target = cam.targetTexture.get();
        const int targetId = target ? target->instanceId() : 0, clearFlags = static_cast<int>(cam.clearFlags);
        // Entries are matched by position in the camera order, so a camera that moved to another
        // place finds a different one here and its pass is made anew.
        if (!cullInputsMoved_ && was.valid && was.camera == &cam && was.cameraId == cam.instanceId() && was.viewStamp == stamp &&
            was.cullingMask == cam.cullingMask && was.target == target && was.targetId == targetId &&
            was.clearFlags == clearFlags && std::memcmp(&was.background, &cam.backgroundColor, sizeof(Color)) == 0)
            continue;
        moved = true;
        pass.viewIndex = static_cast<int>(v);
        pass.cullingMask = cam.cullingMask;
        pass.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
        pass.target = cam.targetTexture;
        pass.pixelRect = cam.pixelRect();
        pass.clearColor = cam.clearFlags == CameraClear::SolidColor;
        pass.clearDepth = cam.clearFlags != CameraClear::Nothing;
        pass.background = cam.backgroundColor;
        // The same draws seen through the same camera, bit for bit, cull and sort as they did.
        const vec3 forward = cam.transform().forward();
        // Must be taken before was is overwritten below. A camera whose background colour alone
        // changed comes this far, has its colour refreshed and keeps its list.
        const bool sameCull = !cullInputsMoved_ && was.valid && was.camera == &cam && was.cameraId == cam.instanceId() &&
                              was.cullingMask == pass.cullingMask &&
                              std::memcmp(&was.viewProjection, &pass.viewProjection, sizeof(mat4)) == 0 &&
                              std::memcmp(&was.forward, &forward, sizeof forward) == 0;
        was = {&cam, cam.instanceId(), pass.cullingMask, pass.viewProjection, forward, true, stamp, target, targetId, clearFlags,
               cam.backgroundColor};
        if (sameCull) continue;
        pass.meshes.clear();
        CullingPlane planes[6];
        frustumPlanes(pass.viewProjection, planes);
        std::vector<int>& translucent = translucent_;
        translucent.clear();
        for (std::size_t i = 0; i < last_.meshes.size(); ++i) {
            const MeshDraw& m = last_.meshes[i];
            // The range test comes before the shift, since shifting a 32-bit value by a negative
            // amount or by 32 or more is undefined. Layer 3 tests bit 8 of the mask.
            if (m.layer < 0 || m.layer > 31 || !(cam.cullingMask & (1u << m.layer))) continue;
            if (!meetsFrustum(m.bounds, planes)) continue;
            (m.renderQueue >= kTranslucentQueue ? translucent : pass.meshes).push_back(static_cast<int>(i));
        }
        // Counted before the translucent draws are appended, so it marks the border between the
        // two parts.
        pass.opaqueCount = static_cast<int>(pass.meshes.size());
        // Back to front: the farthest centre along the view direction first.
        auto depth = [&](int i) { return glm::dot(last_.meshes[static_cast<std::size_t>(i)].bounds.center, forward); };
        // A stable insertion sort: a handful of draws, and no buffer to allocate each frame as stable_sort's.
        for (std::size_t i = 1; i < translucent.size(); ++i) {
            const int moving = translucent[i];
            const float d = depth(moving);
            std::size_t j = i;
            // The strict comparison keeps draws of equal depth in enable order. Draws a, b, c at
            // depths 2, 5, 5 become b, a after the first step; then c passes a but stops at b,
            // giving b, c, a.
            for (; j > 0 && d > depth(translucent[j - 1]); --j) translucent[j] = translucent[j - 1];
            translucent[j] = moving;
        }
        pass.meshes.insert(pass.meshes.end(), translucent.begin(), translucent.end());
    }
    // Covers a changed number of cameras, a new path and any refreshed pass with one new number.
    if (moved) last_.sceneVersion = newItemNumber();
}

void RenderSystem::addDrawGroup(DrawGroup* g) {
    if (std::find(groups_.begin(), groups_.end(), g) == groups_.end()) groups_.push_back(g);
}

void RenderSystem::removeDrawGroup(DrawGroup* g) { std::erase(groups_, g); }

std::vector<Camera*> RenderSystem::passCameras() {
    std::vector<Camera*> cams;
    collectPassCameras(cams);
    return cams;
}

// Fills the caller's vector, so render() can use the same storage every frame. A camera's place in
// the result becomes its view index.
void RenderSystem::collectPassCameras(std::vector<Camera*>& cams) {
    cams.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isAlive() && c->gameObject().activeInHierarchy()) cams.push_back(c);
    // Cameras drawing into textures first, so a screen pass may show what they drew; then by depth. A stable
    // insertion sort: a handful of cameras, and no buffer to allocate each frame as stable_sort's.
    auto before = [](const Camera* a, const Camera* b) {
        // The target decides before depth does. A screen camera A at depth 0, a texture camera B
        // at depth 5 and a screen camera C at depth -1 come out as B, C, A.
        const bool ta = static_cast<bool>(a->targetTexture), tb = static_cast<bool>(b->targetTexture);
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    for (std::size_t i = 1; i < cams.size(); ++i) {
        Camera* moving = cams[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, cams[j - 1]); --j) cams[j] = cams[j - 1];
        cams[j] = moving;
    }
}

void RenderSystem::runGroupPasses(const std::vector<Camera*>& cams) {
    // Group passes are made anew each frame and read objects of their own: a frame with any, or the first
    // without, is a new scene.
    if (!last_.groupPasses.empty()) last_.sceneVersion = newItemNumber();
    last_.groupPasses.clear();
    // Each target is refreshed where it lies; its camera's path is found again only when names or structure moved.
    const std::uint64_t structure = world().structureVersion(), names = ObjectName::writes();
    std::size_t n = 0;
    bool targetsMoved = false;
    for (Camera* c : cams) {
        RenderTexture* t = c->targetTexture.get();
        if (!t) continue;
        // The target and its path record are added together and stay parallel; n counts only
        // cameras that have a target.
        if (n == last_.targets.size()) last_.targets.emplace_back(), targetPaths_.emplace_back(), targetsMoved = true;
        TargetDraw& d = last_.targets[n];
        PassPath& at = targetPaths_[n];
        ++n;
        // The size is compared as well, because the same texture object may have been given new
        // dimensions.
        if (d.texture.get() != t || d.width != t->width || d.height != t->height) {
            d.texture = t, d.width = t->width, d.height = t->height;
            targetsMoved = true;
        }
        if (at.camera != c || at.cameraId != c->instanceId() || at.names != names || at.structure != structure) {
            if (!c->gameObject().hasPath(d.camera)) d.camera = c->gameObject().path(), targetsMoved = true;
            at = {c, c->instanceId(), names, structure};
        }
    }
    // The count must be compared before the resize below, which would hide that a target went
    // away.
    if (targetsMoved || n != last_.targets.size()) last_.sceneVersion = newItemNumber();
    last_.targets.resize(n);
    targetPaths_.resize(n);
    // Targets are recorded whether or not there are groups, so this exit has to come after them.
    if (groups_.empty()) return;
    last_.sceneVersion = newItemNumber();
    for (std::size_t v = 0; v < cams.size(); ++v) {
        CullingPlane planes[6];
        const mat4 vp = cams[v]->projectionMatrix() * cams[v]->worldToCameraMatrix();
        frustumPlanes(vp, planes);
        // The context only views the planes array of this loop step, so a callback must not keep
        // it beyond the call.
        CullingContext ctx{planes, cams[v]->cullingMask, static_cast<int>(v)};
        // A callback may add or remove a group: walk a copy.
        const std::vector<DrawGroup*> groups = groups_;
        for (DrawGroup* g : groups) {
            // An earlier callback may have removed this group, and its pointer in the copy may
            // then lead nowhere. A group added by a callback is first seen when the next camera
            // takes its copy.
            if (std::find(groups_.begin(), groups_.end(), g) == groups_.end()) continue;
            GroupPass pass;
            pass.group = g;
            pass.viewIndex = ctx.viewIndex;
            pass.cullingMask = ctx.cullingMask;
            pass.viewProjection = vp;
            pass.target = cams[v]->targetTexture;
            pass.pixelRect = cams[v]->pixelRect();
            try {
                g->cull(ctx, pass.output);
            } catch (const std::exception& e) {
                log(LogLevel::Error, std::string("draw group culling: ") + e.what());
                // A group that throws loses only its pass for this camera; the other groups and
                // cameras go on.
                continue;
            }
            last_.groupPasses.push_back(std::move(pass));
        }
    }
}

void RenderSystem::setBackend(Backend b, std::shared_ptr<Presenter> presenter) {
    backend_ = b;
    presenter_ = std::move(presenter);
    // Switching off drops the frame hook and what was kept from earlier frames, so that a later
    // switch on records and culls from nothing instead of matching against an emptied frame.
    if (b == Backend::Off) {
        hook_.reset();
        pending_.clear();
        last_ = {};
        meshesKept_ = false;
        passInputs_.clear();
        passPaths_.clear();
        targetPaths_.clear();
        cullInputsMoved_ = true;
        return;
    }
    // The hook is added once and stays through a change between the recording and window back
    // ends.
    if (!hook_) hook_ = Engine::current().addSystem(FramePoint::Render, "render", [this] { render(); });
}

std::string RenderSystem::backendName() const {
    if (backend_ == Backend::Off) return "off";
    // A window back end without a presenter does nothing but record, so it gives the same name.
    if (backend_ == Backend::Recording || !presenter_) return "recording";
    return presenter_->name();
}

bool RenderSystem::rendersThisFrame() const {
    if (backend_ == Backend::Off) return false;
    int n = app::renderFrameInterval;
    // With an interval of 3, frames 0, 3 and 6 render. An interval of 1 or less renders every
    // frame, and testing that first keeps a zero out of the remainder.
    return n <= 1 || Engine::current().time().frameCount % n == 0;
}

void RenderSystem::render() {
    if (!rendersThisFrame()) return;
    const Time& t = Engine::current().time();
    const Screen& s = screen();
    last_.frameCount = t.frameCount;
    last_.screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
    // The shared lists are kept, not copied: an unchanged canvas hands over the same one again.
    last_.canvases.assign(pending_.begin(), pending_.end());
    // Begin callbacks run before the meshes and cameras are read, so what they change there shows
    // in this frame; the canvas lists have already been taken.
    run(begin_);
    recordMeshes();
    collectPassCameras(cams_);
    cullMeshes(cams_);
    runGroupPasses(cams_);
    // Writes made since the last rendered frame, the passes' own included.
    last_.uploads = std::move(uploads_);
    // A vector that was moved from has no promised contents, so it is emptied explicitly before
    // new writes gather.
    uploads_.clear();
    // End callbacks see the complete frame. Buffer writes they make fall after the uploads were
    // taken and so belong to the next rendered frame.
    run(end_);
    ++rendered_;
    if (backend_ == Backend::Window && presenter_) presenter_->present(last_);
}

RenderSystem& renderSystem() { return Engine::current().service<RenderSystem>(); }
// For code that may run without an engine, such as destructors and onDisable: it gives null, where
// renderSystem() needs a current engine.
RenderSystem* findRenderSystem() { return Engine::exists() ? Engine::current().findService<RenderSystem>() : nullptr; }

} // namespace engine::render
