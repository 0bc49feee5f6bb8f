/*
 * Resolves a renderer's mesh through the filter beside it, derives world bounds from it, and joins
 * or leaves the render system's list as the component is enabled or disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Mesh* MeshRenderer::mesh() const {
    auto* filter = getComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const { return bounds(transform().localToWorld()); }

Bounds MeshRenderer::bounds(const mat4& localToWorld) const {
    Mesh* m = mesh();
    if (!m) return {};
    return mathx::transformBounds(localToWorld, m->bounds);
}

void MeshRenderer::onEnable() {
    render::renderSystem().addRenderer(this);
}

void MeshRenderer::onDisable() {
    // This lookup may give null, as when no engine exists; there is then no list to leave.
    if (auto* r = render::findRenderSystem()) r->removeRenderer(this);
}

} // namespace engine
