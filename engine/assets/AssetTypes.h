#pragma once
// Asset types of the engine that bundles and resources hand out. Pixels and materials are placeholders:
// their sizes and names are kept, nothing is decoded. A mesh holds its geometry.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Zeroed bytes whose pages the system maps only when first written: a large texture that holds little
// costs only the pages it holds.
class ZeroedBytes {
public:
    ZeroedBytes() = default;
    explicit ZeroedBytes(std::size_t size);
    ZeroedBytes(ZeroedBytes&& o) noexcept : data_(o.data_), size_(o.size_), mapped_(o.mapped_) { o.data_ = nullptr, o.size_ = 0; }
    ZeroedBytes& operator=(ZeroedBytes&& o) noexcept;
    ~ZeroedBytes() { release(); }
    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Copies o's bytes, writing only the pages where either side holds something.
    void assignSparse(const ZeroedBytes& o);
    // Zeroes the pages [begin, end) lies on, giving them back to the system.
    void discard(std::size_t begin, std::size_t end);

private:
    void release();
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

enum class TextureFormat { RGBA32, RGBAHalf, RGBAFloat };

class Texture2D : public Object {
public:
    int width = 0, height = 0;
    std::string format = "RGBA32", filter = "Bilinear", wrap = "Clamp";
    data::Bytes pixels;   // the encoded image when the file has one
    static void describe(data::Describe<Texture2D>& d);

    // A run-time texture with a CPU copy of width x height texels (zeroed), point-filtered, clamped at the
    // edges, without mipmaps: the animation data textures.
    static std::unique_ptr<Texture2D> create(int width, int height, TextureFormat format, bool mipmaps, bool linear);
    TextureFormat textureFormat() const { return textureFormat_; }
    static int bytesPerTexel(TextureFormat f);
    bool mipmaps() const { return mipmaps_; }
    bool linear() const { return linear_; }
    // The CPU copy, row-major from the first row; empty once the texture is no longer readable.
    std::span<std::byte> rawData() { return {raw_.data(), raw_.size()}; }
    // Hands the CPU copy to the GPU; makeNoLongerReadable drops the copy (rawData is empty afterwards).
    void apply(bool updateMipmaps = false, bool makeNoLongerReadable = false);
    // Hands bytes [begin, end) of the CPU copy to the GPU, which keeps the rest as last handed, and drops them
    // from the copy: the pages they lie on read as zero again. For a texture written once a region, each
    // region past the ones handed before.
    void applyRegion(std::size_t begin, std::size_t end, bool makeNoLongerReadable = false);
    bool isReadable() const { return readable_; }
    int uploadCount() const { return uploads_; }
    // What the last apply handed over, for the GPU back end (empty before the first).
    std::span<const std::byte> uploadedData() const { return {uploaded_.data(), uploaded_.size()}; }
    // The engine's plain white texture (1x1).
    static Texture2D* white();

private:
    TextureFormat textureFormat_ = TextureFormat::RGBA32;
    bool mipmaps_ = false, linear_ = false, readable_ = true;
    int uploads_ = 0;
    ZeroedBytes raw_, uploaded_;
};

// Values by property id, kept sorted in one array: a block holds a handful, and renderers copy theirs every
// frame, which for an array reuses its storage instead of rebuilding a tree.
template <class V>
class PropertyIdMap {
public:
    using value_type = std::pair<int, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    V& operator[](int id) {
        auto it = lower(id);
        if (it == items_.end() || it->first != id) it = items_.insert(it, value_type{id, V{}});
        return it->second;
    }
    const_iterator find(int id) const {
        auto it = lower(id);
        return it != items_.end() && it->first == id ? const_iterator(it) : items_.end();
    }
    std::size_t count(int id) const { return find(id) != items_.end() ? 1 : 0; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }

private:
    typename std::vector<value_type>::iterator lower(int id) {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const value_type& e, int k) { return e.first < k; });
    }
    typename std::vector<value_type>::const_iterator lower(int id) const {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const value_type& e, int k) { return e.first < k; });
    }
    std::vector<value_type> items_;
};

// Shader property values by shader::propertyToId id: a material's and a renderer's property block.
struct ShaderProperties {
    PropertyIdMap<float> floats;
    PropertyIdMap<glm::vec4> vectors;
    PropertyIdMap<Ref<Texture2D>> textures;
    void setFloat(int id, float v) { floats[id] = v; }
    void setVector(int id, glm::vec4 v) { vectors[id] = v; }
    void setTexture(int id, Texture2D* t) { textures[id] = t; }
    float getFloat(int id) const;
    glm::vec4 getVector(int id) const;
    Texture2D* getTexture(int id) const;
    bool hasProperty(int id) const { return floats.count(id) || vectors.count(id) || textures.count(id); }
    bool isEmpty() const { return floats.empty() && vectors.empty() && textures.empty(); }
    void clear();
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

// Geometry: positions, normals, colours, uv channel 0 and index lists (one per sub-mesh), with the bounds of
// the positions. A content mesh holds its arrays or a ".mesh.bin" ({"data": {"$file": "x.mesh.bin"}}),
// read at load (layout in decodeMeshBin).
// Meshes filled each frame keep their arrays' capacity across clear(), so refilling allocates nothing once
// the largest frame was seen.
class Mesh : public Object {
public:
    std::vector<vec3> vertices;
    std::vector<vec3> normals;
    std::vector<vec4> colors;
    std::vector<vec2> uv;
    // Two more four-float channels; the crowd's meshes keep their bone influences there.
    std::vector<vec4> uv2, uv3;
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
    // Reads the binary form when there is one (dropping the bytes), then the bounds.
    void onAfterLoad();
    data::Bytes data;

private:
    std::uint32_t changes_ = 0;
};

// A ".mesh.bin", little-endian: "HMSH", u32 version 1, u32 vertex count n, u32 channel bits (1 normals,
// 2 colours, 4 uv0), u32 sub-mesh count; positions (3 floats × n), then each present channel in that order
// (3, 4, 2 floats × n); then per sub-mesh u32 index count and its u32 indices. False (mesh untouched) with
// the reason on a short, foreign or out-of-range file.
bool decodeMeshBin(std::span<const std::uint8_t> bytes, Mesh& out, std::string& error);

constexpr int kTranslucentQueue = 3000;

class Material : public Object {
public:
    std::string shader;
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};
    bool enableInstancing = false;
    // Draw order of a mesh renderer's material: below kTranslucentQueue opaque, else blended after the
    // opaque scene, back to front.
    int renderQueue = 2000;
    // Set these two through the functions below, which count each change (changeCount).
    std::vector<std::string> keywords;   // enabled shader keywords, in the order enabled
    ShaderProperties properties;
    // Authored float values by name ("floats" in content), read by the back end where no run-time value is set.
    std::map<std::string, float> floats;
    // A copy of the shader, keywords and properties, for a component that animates its own material.
    void copyFrom(const Material& other) {
        name = other.name;
        shader = other.shader;
        mainTextureOffset = other.mainTextureOffset;
        mainTextureScale = other.mainTextureScale;
        enableInstancing = other.enableInstancing;
        renderQueue = other.renderQueue;
        keywords = other.keywords;
        properties = other.properties;
        floats = other.floats;
        ++changes_;
    }
    void enableKeyword(std::string_view k);
    void disableKeyword(std::string_view k);
    bool isKeywordEnabled(std::string_view k) const;
    void setFloat(int id, float v) {
        properties.setFloat(id, v);
        ++changes_;
    }
    void setVector(int id, glm::vec4 v) {
        properties.setVector(id, v);
        ++changes_;
    }
    void setTexture(int id, Texture2D* t) {
        properties.setTexture(id, t);
        ++changes_;
    }
    // Grows with every change of the keywords, the values or the authored floats made above: a recording
    // keeps what it copied of them, and a back end what it signed, while the count stands.
    std::uint32_t changeCount() const { return changes_; }
    float getFloat(int id) const { return properties.getFloat(id); }
    glm::vec4 getVector(int id) const { return properties.getVector(id); }
    Texture2D* getTexture(int id) const { return properties.getTexture(id); }
    static void describe(data::Describe<Material>& d);

private:
    std::uint32_t changes_ = 0;
};

} // namespace engine
