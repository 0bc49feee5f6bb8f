/*
 * Highlights objects by building copies of their meshes that share one highlight material, whose
 * alpha a looping tween moves up and down. Init loads the settings and must come first, since Show
 * does nothing without a material. Show collects the meshes that use a listed shader, builds a
 * copy under a common root the first time, and afterwards only reactivates and repositions it.
 * HideAll keeps the copies for reuse, while Resets destroys them. All of this works on one static
 * state, so colour and pulse are common to every copy shown.
 */
#include "game/actor/highlight/ModelHighlightPreview.h"

#include "game/view/render/batch/StaticMeshGroup.h"

#include "engine/anim/Tween.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <map>
#include <set>

namespace AppLogic {

namespace {

// One mesh to copy with its pose in world space. The mesh pointer is meant to live only for the
// duration of Show, which wraps it in a Ref on the new child.
struct CopiedMesh {
    engine::Mesh *mesh = nullptr;
    engine::vec3 position{0};
    engine::quat rotation{1, 0, 0, 0};
    engine::vec3 scale{1};
};

// The GameObject pointers used as map keys and in currentPreview are only compared and looked up,
// never dereferenced; the Ref inside each entry is what reaches the target.
struct HighlightState {
    int highlightColorProperty = engine::shader::propertyToId("_BaseColor");
    engine::Ref<engine::Material> material;
    engine::Tween tween;
    engine::Ref<engine::GameObject> previewRoot;
    std::map<const engine::GameObject *, ModelHighlightPreviewState> previewDict;
    const engine::GameObject *currentPreview = nullptr;
    std::set<std::string> shaderNames;
    bool missingMaterialLogged = false;
};

// Built on first use, so the shader property id is requested then and not during static
// initialisation.
HighlightState &state() {
    static HighlightState s;
    return s;
}

// Both sides go through ShaderKey, so a path in the settings matches a material that uses the bare
// name. A null material is never listed.
bool listedShader(const engine::Material *m) {
    return m && state().shaderNames.count(ModelHighlightPreview::ShaderKey(m->shader)) > 0;
}

// Writes all four channels, alpha included; the tween later changes alpha only. As the copies
// share the material, this recolours every copy already visible.
void setColor(const engine::Color &c) {
    if (engine::Material *m = state().material.get())
        m->setVector(state().highlightColorProperty, engine::vec4(c.r, c.g, c.b, c.a));
}

// Gathers meshes from three sources: skinned renderers, mesh filters and static mesh groups. An
// empty result means that nothing under the target uses a listed shader.
std::vector<CopiedMesh> collect(engine::GameObject &target) {
    std::vector<CopiedMesh> out;
    // Skinned meshes are copied as stored: the copy does not follow the animation.
    for (auto *r : target.getComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        if (listedShader(r->sharedMaterial()) && r->sharedMesh.get())
            out.push_back({r->sharedMesh.get(), r->transform().position(), r->transform().rotation(), r->transform().lossyScale()});
    for (auto *f : target.getComponentsInChildren<engine::MeshFilter>(true)) {
        auto *r = f->gameObject().getComponent<engine::MeshRenderer>();
        // Skinned renderers are excluded here because the loop above has already taken them, and a
        // mesh must not be copied twice.
        if (!r || dynamic_cast<engine::SkinnedMeshRenderer *>(r) || !listedShader(r->sharedMaterial()) || !f->mesh.get())
            continue;
        out.push_back({f->mesh.get(), f->transform().position(), f->transform().rotation(), f->transform().lossyScale()});
    }
    using Nerith::Engine::BatchRenderer::StaticMeshGroup;
    for (auto *group : target.getComponentsInChildren<StaticMeshGroup>(true)) {
        const engine::Transform &gt = group->transform();
        for (const auto &vm : group->AllMeshes) {
            if (!vm || vm->MeshInfoList.empty()) continue;
            // Only the first entry is copied, and one listed material among its materials is
            // enough to take the whole mesh.
            const auto &info = vm->MeshInfoList.front();
            bool listed = false;
            for (const auto &m : info.Materials) listed = listed || listedShader(m.get());
            if (!listed || !info.Mesh.get()) continue;
            if (vm->OwnerTransform)
                out.push_back({info.Mesh.get(), vm->Position(), vm->Rotation(), vm->Scale()});
            else // not awake yet (inactive art): the group's own transform places it
                out.push_back({info.Mesh.get(), gt.transformPoint(vm->LocalPosition), gt.rotation() * vm->LocalRotation,
                               gt.lossyScale() * vm->LocalScale});
        }
    }
    return out;
}

// Puts the copy on its target, shifted against the camera's view direction so that their surfaces
// do not coincide. With a forward of (0,0,1) and an offset of k the copy lies at the target plus
// (0,0,-k); without a camera there is no shift. Only Show calls this, so the copy does not follow
// movement in between.
void place(const ModelHighlightPreviewState &s) {
    if (!s.Preview.get() || !s.PreviewTarget.get()) return;
    engine::vec3 towards(0);
    if (engine::Camera *cam = engine::Camera::main()) towards = -cam->transform().forward() * ModelHighlightPreview::kTowardsCamera;
    s.Preview->transform().setPosition(s.PreviewTarget->transform().position() + towards);
    s.Preview->transform().setRotation(s.PreviewTarget->transform().rotation());
}

} // namespace

// Const because it changes the preview object and not the entry; a preview that no longer exists
// is ignored.
void ModelHighlightPreviewState::SetActive(bool active) const {
    if (engine::GameObject *p = Preview.get()) p->setActive(active);
}

// Returns the shared instance for editing. Material, shader list, alpha and interval are read at
// Init, the colours also at each Show, and the layer only when a copy is built.
ModelHighlightSettings &ModelHighlightPreview::Settings() {
    static ModelHighlightSettings settings;
    return settings;
}

// Cuts the directory first and the extension second: "Shaders/Lit/Rock.shader" becomes "Rock". In
// the other order "v1.2/Rock" would shrink to "v1" instead of giving "Rock".
std::string ModelHighlightPreview::ShaderKey(const std::string &shaderName) {
    std::string name = shaderName;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

void ModelHighlightPreview::Init() {
    HighlightState &s = state();
    const ModelHighlightSettings &cfg = Settings();
    s.material = engine::Ref<engine::Material>(cfg.Material);
    s.shaderNames.clear();
    for (const auto &name : cfg.NeedModelHighlightShaderList) s.shaderNames.insert(ShaderKey(name));
    if (!s.material.get()) {
        engine::logError("[Highlight] ModelHighlightMaterial is missing: nothing is highlighted");
        return;
    }
    setColor(cfg.ModelHighlightColor);
    // A repeated Init has to end the former tween, which would otherwise go on writing alpha to
    // the material it captured.
    s.tween.kill();
    engine::Ref<engine::Material> material = s.material;
    const int id = s.highlightColorProperty;
    // The lambdas hold their own Ref and check it on each call, so they cope with a material that
    // has gone. The setter reads the colour back and replaces only alpha, which preserves the
    // colour chosen by Show.
    s.tween = engine::tw::to<float>(
        [material, id] { return material.get() ? material->getVector(id).a : 0.f; },
        [material, id](float a) {
            if (engine::Material *m = material.get()) {
                engine::vec4 c = m->getVector(id);
                c.a = a;
                m->setVector(id, c);
            }
        },
        cfg.ModelHighlightAlpha, cfg.ModelHighlightBreathInterval);
    // Runs forth and back without end: from alpha 0.2 with a target of 0.8 it rises during one
    // interval and falls during the next. Unscaled time keeps it going when game time is slowed,
    // and without autoKill it can be paused and restarted. It stays paused until Show.
    s.tween.loops(-1, engine::LoopType::Yoyo).unscaled().autoKill(false);
    s.tween.pause();
}

void ModelHighlightPreview::Show(engine::GameObject *previewTarget, bool isHideLast, bool isUnBuildFacility) {
    HighlightState &s = state();
    if (!previewTarget || !s.material.get()) return;
    const ModelHighlightSettings &cfg = Settings();
    setColor(isUnBuildFacility ? cfg.BuildFacilityModelHighlightColor : cfg.ModelHighlightColor);
    auto it = s.previewDict.find(previewTarget);
    if (it == s.previewDict.end()) {
        std::vector<CopiedMesh> meshes = collect(*previewTarget);
        if (meshes.empty()) return; // tried again at the next Show
        // Created only when a copy is really needed and kept across scene loads; if it has been
        // destroyed meanwhile, the next build makes a new one.
        if (!s.previewRoot.get()) {
            engine::GameObject *root = engine::world().createObject("ModelHighlightPreviewRoot");
            engine::world().dontDestroyOnLoad(root);
            s.previewRoot = engine::Ref<engine::GameObject>(root);
        }
        ModelHighlightPreviewState st;
        st.PreviewTarget = engine::Ref<engine::GameObject>(previewTarget);
        st.Preview = engine::Ref<engine::GameObject>(engine::world().createObject(previewTarget->name, &s.previewRoot->transform()));
        const engine::vec3 targetScale = previewTarget->transform().lossyScale();
        // The copy stands exactly on the target while the children get their world poses, which
        // fixes their local offsets. The shift towards the camera comes afterwards in place() and
        // moves them all together.
        st.Preview->transform().setPosition(previewTarget->transform().position());
        st.Preview->transform().setRotation(previewTarget->transform().rotation());
        st.Preview->transform().setLocalScale(targetScale);
        st.Preview->setActive(false);
        st.Preview->layer = cfg.Layer;
        for (const CopiedMesh &m : meshes) {
            engine::GameObject *child =
                engine::world().createObject(m.mesh->name.empty() ? "Mesh" : m.mesh->name, &st.Preview->transform());
            child->addComponent<engine::MeshFilter>()->mesh = engine::Ref<engine::Mesh>(m.mesh);
            child->addComponent<engine::MeshRenderer>()->setSharedMaterial(s.material.get());
            child->transform().setRotation(m.rotation);
            child->transform().setPosition(m.position);
            // Divides out the scale the child inherits from the preview: a mesh of world scale 6
            // under a target of scale 2 gets a local scale of 3, and 2 * 3 is 6 again.
            child->transform().setLocalScale(m.scale / targetScale);
            child->layer = cfg.Layer;
        }
        it = s.previewDict.emplace(previewTarget, st).first;
    }
    // Hides just the most recent target, not all of them: after a, then b without hiding, then c
    // with hiding, both a and c are visible. If the same target is shown again, the line below
    // reactivates it.
    if (isHideLast && s.currentPreview)
        if (auto cur = s.previewDict.find(s.currentPreview); cur != s.previewDict.end()) cur->second.SetActive(false);
    it->second.SetActive(true);
    place(it->second);
    s.currentPreview = previewTarget;
    s.tween.restart();
}

// Hides everything and then shows all art objects side by side, hence false for isHideLast. Zones
// use the build-facility colour in every case, and a null zone just clears the highlight.
void ModelHighlightPreview::HighlightDevZoneCurrentArtModel(const HighlightArtOwner *devZone) {
    HideAll();
    if (!devZone) return;
    std::vector<engine::GameObject *> arts;
    devZone->GetCurrentLevelArtObjs(arts);
    for (engine::GameObject *art : arts) Show(art, false, true);
}

// Like the zone version, but the colour depends on whether the facility is built, and missing
// input is logged. The old highlight is already gone when one of the early returns is taken.
void ModelHighlightPreview::HighlightFacilityCurrentArtModel(const HighlightArtOwner *facility) {
    HideAll();
    if (!facility) {
        engine::logWarning("[Highlight] facilityController is null");
        return;
    }
    std::vector<engine::GameObject *> arts;
    facility->GetCurrentLevelArtObjs(arts);
    if (arts.empty()) {
        engine::logWarning("[Highlight] No art objects found for facility: " + facility->HighlightOwnerName());
        return;
    }
    for (engine::GameObject *art : arts) {
        if (!art) {
            engine::logWarning("[Highlight] art is null in artList");
            continue;
        }
        Show(art, false, !facility->IsHighlightOwnerBuilt());
    }
}

// currentPreview is kept, which does no harm as hiding it once more changes nothing.
void ModelHighlightPreview::HideAll() {
    HighlightState &s = state();
    for (auto &[target, st] : s.previewDict) st.SetActive(false);
    s.tween.pause();
}

// Destroys the copies but leaves root, material, tween and shader list in place, so Show can build
// new copies without another Init.
void ModelHighlightPreview::Resets() {
    HighlightState &s = state();
    if (s.currentPreview)
        if (auto cur = s.previewDict.find(s.currentPreview); cur != s.previewDict.end()) cur->second.SetActive(false);
    // The world is reached only while the engine exists; during shutdown just the entries are
    // dropped.
    if (engine::Engine::exists())
        for (auto &[target, st] : s.previewDict)
            if (engine::GameObject *p = st.Preview.get()) engine::world().destroy(p);
    s.previewDict.clear();
    s.currentPreview = nullptr;
}

int ModelHighlightPreview::CachedCount() { return static_cast<int>(state().previewDict.size()); }

// Counts by the preview's own active flag and skips entries whose preview object is gone, although
// CachedCount still includes those.
int ModelHighlightPreview::ShownCount() {
    int n = 0;
    for (const auto &[target, st] : state().previewDict)
        if (st.Preview.get() && st.Preview->activeSelf()) ++n;
    return n;
}

// The pointer refers into the map. Adding other targets does not invalidate it, but Resets does.
const ModelHighlightPreviewState *ModelHighlightPreview::Find(const engine::GameObject *previewTarget) {
    auto it = state().previewDict.find(previewTarget);
    return it == state().previewDict.end() ? nullptr : &it->second;
}

// Null until a Show has found meshes to copy; Resets leaves it alive.
engine::GameObject *ModelHighlightPreview::PreviewRoot() { return state().previewRoot.get(); }

} // namespace AppLogic
