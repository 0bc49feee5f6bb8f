#pragma once
// Asset types of the engine that bundles and resources hand out. Pixels and materials are placeholders:
// their sizes and names are kept, nothing is decoded. A mesh holds its geometry.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D : public Object {
public:
    int width = 0, height = 0;
    std::string format = "RGBA32", filter = "Bilinear", wrap = "Clamp";
    data::Bytes pixels;   // the encoded image when the file has one
    static void describe(data::Describe<Texture2D>& d);
};

class Sprite : public Object {
public:
    Ref<Texture2D> texture;
    glm::vec4 rect{0, 0, 0, 0};     // x, y, width, height in texture pixels
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0, 0, 0, 0};   // left, bottom, right, top
    float pixelsPerUnit = 100;
    static void describe(data::Describe<Sprite>& d);
};

class TextAsset : public Object {
public:
    std::string text;
    data::Bytes bytes;
    static void describe(data::Describe<TextAsset>& d);
};

// Geometry: positions, uv channel 0 and index lists (one per sub-mesh), with the bounds of the positions.
// Meshes filled each frame keep their arrays' capacity across clear(), so refilling allocates nothing once
// the largest frame was seen.
class Mesh : public Object {
public:
    std::vector<vec3> vertices;
    std::vector<vec2> uv;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    Bounds bounds;

    // Empties the arrays and the bounds (capacity kept).
    void clear();
    // The first n entries of a buffer.
    void setVertices(std::span<const vec3> v);
    void setUVs(std::span<const vec2> v);
    // Sub-mesh `index` (made when missing); the bounds follow the positions when asked.
    void setTriangles(std::span<const std::uint32_t> indices, int index, bool calculateBounds = true);
    void recalculateBounds();
    int indexCount() const;
    // Grows on every change, so a recording can tell a refilled mesh from an untouched one.
    std::uint32_t changeCount() const { return changes_; }

    static void describe(data::Describe<Mesh>& d);
    void onAfterLoad() { recalculateBounds(); }

private:
    std::uint32_t changes_ = 0;
};

class Material : public Object {
public:
    std::string shader;
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};
    // A copy of the shader and properties, for a component that animates its own material.
    void copyFrom(const Material& other) {
        name = other.name;
        shader = other.shader;
        mainTextureOffset = other.mainTextureOffset;
        mainTextureScale = other.mainTextureScale;
    }
    static void describe(data::Describe<Material>& d);
};

} // namespace engine
