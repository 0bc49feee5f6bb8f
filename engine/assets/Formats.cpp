/*
 * Turns content files into engine objects and holds the data side of those objects: described
 * fields, binary mesh decoding, material keywords and texture pixels. readJsonFile parses a file,
 * and loadDocument picks a loader by the document's "format", which fills objects through the read
 * context and returns them with their local ids. The loader table is shared by the whole process
 * under a mutex. Texture pixels are written in raw_ and copied or moved to uploaded_ by apply and
 * applyRegion; both are zero-filled buffers that, when large, take memory only for the pages
 * written.
 */
#include "engine/assets/Formats.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/JsonParse.h"
#include "engine/data/SettingsAsset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace engine {

void Texture2D::describe(data::Describe<Texture2D>& d) {
    d.field("width", &Texture2D::width)
        .field("height", &Texture2D::height)
        .field("format", &Texture2D::format)
        .field("filter", &Texture2D::filter)
        .field("wrap", &Texture2D::wrap)
        .field("pixels", &Texture2D::pixels);
}
// The texture is not described as a field: loadTextureFormat points each sprite at the texture of
// its own document.
void Sprite::describe(data::Describe<Sprite>& d) {
    d.field("rect", &Sprite::rect)
        .field("pivot", &Sprite::pivot)
        .field("border", &Sprite::border)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}
void TextAsset::describe(data::Describe<TextAsset>& d) { d.field("text", &TextAsset::text).field("bytes", &TextAsset::bytes); }
void Mesh::describe(data::Describe<Mesh>& d) {
    d.field("vertices", &Mesh::vertices)
        .field("normals", &Mesh::normals)
        .field("colors", &Mesh::colors)
        .field("uv", &Mesh::uv)
        .field("subMeshes", &Mesh::subMeshes)
        .field("data", &Mesh::data);
}

// The packed form, when present, replaces the arrays read as fields. If it does not decode, those
// arrays stay as they were and a warning is logged. The packed bytes are released either way.
void Mesh::onAfterLoad() {
    if (!data.data.empty()) {
        std::string error;
        if (!decodeMeshBin(data.data, *this, error)) log(LogLevel::Warning, "mesh " + name + ": " + error);
        data.data = {};
    }
    recalculateBounds();
}

// Reads little-endian words: five of header, then positions, the optional channels and the
// sub-meshes, each a count followed by its indices. Example: 3 vertices with uv only and one
// triangle take 20 + 36 + 24 + 4 + 12 = 96 bytes. Everything is decoded into a local mesh first,
// so on failure the arrays of out are untouched and error holds the reason.
bool decodeMeshBin(std::span<const std::uint8_t> bytes, Mesh& out, std::string& error) {
    std::size_t at = 0;
    auto u32 = [&](std::uint32_t& v) {
        // The offset never passes the end, so this subtraction cannot wrap.
        if (bytes.size() - at < 4) return false;
        v = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
            static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        at += 4;
        return true;
    };
    auto floats = [&](float* dst, std::size_t count) {
        // Dividing the bytes left, instead of multiplying the count by 4, keeps the test free of
        // overflow. After it the u32 calls below cannot fail.
        if ((bytes.size() - at) / 4 < count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t v = 0;
            u32(v);
            std::memcpy(&dst[i], &v, 4);
        }
        return true;
    };
    std::uint32_t magic = 0, version = 0, n = 0, channels = 0, subs = 0;
    // The comma expression stores the reason and then returns false; the other checks use the same
    // form.
    if (!u32(magic) || magic != 0x48534D48u /* "HMSH" */) return error = "not a .mesh.bin", false;
    if (!u32(version) || version != 1) return error = "unknown .mesh.bin version", false;
    if (!u32(n) || !u32(channels) || !u32(subs)) return error = "truncated header", false;
    // Every vertex takes at least 12 bytes and every sub-mesh 4: a count beyond the file is a bad file.
    if (n > bytes.size() / 12 || subs > bytes.size() / 4) return error = "counts larger than the file", false;
    Mesh m;
    m.vertices.resize(n);
    if (!floats(&m.vertices.data()->x, 3u * n)) return error = "truncated positions", false;
    // Bit 1 is normals, bit 2 colours, bit 4 uv, stored in that order. A channel whose bit is not
    // set stays empty.
    if (channels & 1) {
        m.normals.resize(n);
        if (!floats(&m.normals.data()->x, 3u * n)) return error = "truncated normals", false;
    }
    if (channels & 2) {
        m.colors.resize(n);
        if (!floats(&m.colors.data()->x, 4u * n)) return error = "truncated colours", false;
    }
    if (channels & 4) {
        m.uv.resize(n);
        if (!floats(&m.uv.data()->x, 2u * n)) return error = "truncated uv", false;
    }
    m.subMeshes.resize(subs);
    for (auto& s : m.subMeshes) {
        std::uint32_t count = 0;
        // The count is checked against the bytes left before resize, so a damaged count fails here
        // instead of asking for a huge allocation.
        if (!u32(count) || (bytes.size() - at) / 4 < count) return error = "truncated indices", false;
        s.resize(count);
        for (auto& i : s) {
            u32(i);
            if (i >= n) return error = "index beyond the vertices", false;
        }
    }
    if (at != bytes.size()) return error = "bytes after the last sub-mesh", false;
    // Moved array by array because out may be a live object: its name, uv2 and uv3 are kept.
    out.vertices = std::move(m.vertices);
    out.normals = std::move(m.normals);
    out.colors = std::move(m.colors);
    out.uv = std::move(m.uv);
    out.subMeshes = std::move(m.subMeshes);
    out.recalculateBounds();
    return true;
}

void Mesh::clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    uv2.clear();
    uv3.clear();
    // The sub-meshes are emptied but their number stays, so existing sub-mesh indices remain
    // valid.
    for (auto& s : subMeshes) s.clear();
    bounds = {};
    ++changes_;
}

// Leaves bounds as they were; recalculateBounds, or setTriangles with calculateBounds, brings them
// up to date.
void Mesh::setVertices(std::span<const vec3> v) {
    vertices.assign(v.begin(), v.end());
    ++changes_;
}

void Mesh::setUVs(std::span<const vec2> v) {
    uv.assign(v.begin(), v.end());
    ++changes_;
}

void Mesh::setTriangles(std::span<const std::uint32_t> indices, int index, bool calculateBounds) {
    if (index < 0) return;
    // Grows the list up to the index asked for: index 2 on a mesh without sub-meshes makes three,
    // the first two empty. A negative index has already returned.
    if (static_cast<int>(subMeshes.size()) <= index) subMeshes.resize(static_cast<std::size_t>(index) + 1);
    subMeshes[static_cast<std::size_t>(index)].assign(indices.begin(), indices.end());
    if (calculateBounds) recalculateBounds();
    ++changes_;
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box when the mesh
    // lies elsewhere. An empty mesh gets default bounds.
    vec3 lo = vertices.front(), hi = lo;
    for (const vec3& p : vertices) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.setMinMax(lo, hi);
}

int Mesh::indexCount() const {
    std::size_t n = 0;
    for (auto& s : subMeshes) n += s.size();
    return static_cast<int>(n);
}
void Material::describe(data::Describe<Material>& d) {
    d.field("shader", &Material::shader).field("mainTextureOffset", &Material::mainTextureOffset)
        .field("mainTextureScale", &Material::mainTextureScale).field("enableInstancing", &Material::enableInstancing)
        .field("renderQueue", &Material::renderQueue).field("keywords", &Material::keywords)
        .field("floats", &Material::floats);
}

// Keeps each keyword at most once and counts a change only when the list really changes, as
// disableKeyword does.
void Material::enableKeyword(std::string_view k) {
    if (isKeywordEnabled(k)) return;
    keywords.emplace_back(k);
    ++changes_;
}
void Material::disableKeyword(std::string_view k) {
    if (std::erase_if(keywords, [k](const std::string& e) { return e == k; }) > 0) ++changes_;
}
bool Material::isKeywordEnabled(std::string_view k) const {
    for (const auto& e : keywords)
        if (e == k) return true;
    return false;
}

// An id that was not set reads as 0; getVector and getTexture likewise give a zero vector and
// nullptr.
float ShaderProperties::getFloat(int id) const {
    auto it = floats.find(id);
    return it == floats.end() ? 0.0f : it->second;
}
glm::vec4 ShaderProperties::getVector(int id) const {
    auto it = vectors.find(id);
    return it == vectors.end() ? glm::vec4(0) : it->second;
}
Texture2D* ShaderProperties::getTexture(int id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.get();
}
void ShaderProperties::clear() {
    floats.clear();
    vectors.clear();
    textures.clear();
}

int Texture2D::bytesPerTexel(TextureFormat f) {
    switch (f) {
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::RGBAHalf: return 8;
    case TextureFormat::RGBAFloat: return 16;
    }
    // Reached only by a value outside the enum, which is sized like RGBA32.
    return 4;
}

namespace {
// Below this a buffer comes from the heap: mapping pages of its own pays only for large ones.
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;
// The step in which assignSparse scans; discard rounds to it because madvise needs a page-aligned
// start.
constexpr std::size_t kPage = 4096;

// Every byte equal to the first, and the first zero: memcmp's speed for the scan.
bool allZero(const std::byte* p, std::size_t n) { return n == 0 || (p[0] == std::byte{0} && std::memcmp(p, p + 1, n - 1) == 0); }
} // namespace

// Both ways give zeroed memory, and size 0 allocates nothing. A 512 x 512 RGBA32 texture is
// 1048576 bytes, exactly the threshold, and is mapped; 256 x 256 comes from the heap. Mapped pages
// take memory only once written.
ZeroedBytes::ZeroedBytes(std::size_t size) : size_(size) {
    if (size == 0) return;
    if (size >= kMappedFrom) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        // Small pages: a huge one would make a few written texels cost 2 MiB.
        ::madvise(p, size, MADV_NOHUGEPAGE);
        data_ = static_cast<std::byte*>(p);
        // release() needs this to choose between munmap and free.
        mapped_ = true;
    } else {
        data_ = static_cast<std::byte*>(std::calloc(size, 1));
        if (!data_) throw std::bad_alloc();
    }
}

// Frees the current buffer before taking the other one, hence the self-assignment test. The source
// is left empty, so its destructor has nothing to free.
ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& o) noexcept {
    if (this != &o) {
        release();
        data_ = o.data_, size_ = o.size_, mapped_ = o.mapped_;
        o.data_ = nullptr, o.size_ = 0;
    }
    return *this;
}

// munmap gets size_, so size_ must stay the length that was mapped. A second call does nothing,
// because the pointer is cleared.
void ZeroedBytes::release() {
    if (!data_) return;
    if (mapped_) ::munmap(data_, size_);
    else std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

// Makes this buffer equal to o, reallocating only when the sizes differ.
void ZeroedBytes::assignSparse(const ZeroedBytes& o) {
    if (size_ != o.size_) *this = ZeroedBytes(o.size_);
    // Reading a page never written maps nothing: only pages with bytes on either side become resident.
    for (std::size_t at = 0; at < size_; at += kPage) {
        // The last step may be short: 10000 bytes go as 4096, 4096 and 1808.
        const std::size_t n = std::min(kPage, size_ - at);
        // A zero page in the source is not copied, since writing zeros would make the page
        // resident here. It is cleared only when this side still holds old bytes.
        if (!allZero(o.data_ + at, n)) std::memcpy(data_ + at, o.data_ + at, n);
        else if (!allZero(data_ + at, n)) std::memset(data_ + at, 0, n);
    }
}

// Zeroes the bytes from begin up to end, with end cut to the size; an empty range does nothing.
void ZeroedBytes::discard(std::size_t begin, std::size_t end) {
    end = std::min(end, size_);
    if (begin >= end) return;
    if (!mapped_) {
        std::memset(data_ + begin, 0, end - begin);
        return;
    }
    // In a mapped buffer the range grows outward to whole pages, so bytes next to it are zeroed
    // too: 5000 to 9000 clears 4096 up to 12288. A heap buffer clears exactly the range.
    begin -= begin % kPage;
    end = std::min(size_, (end + kPage - 1) / kPage * kPage);
    // A private anonymous page given back reads as zero again.
    ::madvise(data_ + begin, end - begin, MADV_DONTNEED);
}

// The texture starts readable-side only, with every texel zero. Throws when a dimension is not
// positive.
std::unique_ptr<Texture2D> Texture2D::create(int w, int h, TextureFormat f, bool mipmaps, bool linear) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("Texture2D: size must be positive");
    auto t = std::make_unique<Texture2D>();
    t->width = w;
    t->height = h;
    t->textureFormat_ = f;
    t->format = f == TextureFormat::RGBAHalf ? "RGBAHalf" : f == TextureFormat::RGBAFloat ? "RGBAFloat" : "RGBA32";
    t->filter = "Point";
    t->wrap = "Clamp";
    t->mipmaps_ = mipmaps;
    t->linear_ = linear;
    // The casts come before the product, so it is computed in size_t: 1024 x 1024 RGBAHalf is 8
    // MiB.
    t->raw_ = ZeroedBytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * bytesPerTexel(f));
    return t;
}

// Each call counts as an upload, but once the texture is no longer readable no pixels are copied.
void Texture2D::apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++uploads_;
    if (!readable_) return;
    if (makeNoLongerReadable) {
        readable_ = false;
        // The buffer itself changes hands, so giving up readability copies nothing and leaves one
        // buffer instead of two.
        uploaded_ = std::move(raw_);
        raw_ = {};
    } else {
        uploaded_.assignSparse(raw_);
    }
}

// Like apply, but for the bytes from begin up to end. The rest of uploaded_ keeps what earlier
// uploads put there, or zero.
void Texture2D::applyRegion(std::size_t begin, std::size_t end, bool makeNoLongerReadable) {
    ++uploads_;
    if (!readable_) return;
    end = std::min(end, raw_.size());
    if (uploaded_.size() != raw_.size()) uploaded_ = ZeroedBytes(raw_.size());
    if (begin < end) std::memcpy(uploaded_.data() + begin, raw_.data() + begin, end - begin);
    if (makeNoLongerReadable) {
        readable_ = false;
        raw_ = {};
    } else {
        // The copied range is given back from raw_, so it reads as zero there afterwards; apply,
        // by contrast, keeps raw_ whole.
        raw_.discard(begin, end);
    }
}

// Built on the first call and shared by all callers for the life of the program. The static owns
// it, so callers must not delete it.
Texture2D* Texture2D::white() {
    static const std::unique_ptr<Texture2D> white = [] {
        auto t = create(1, 1, TextureFormat::RGBA32, false, false);
        t->name = "white";
        std::memset(t->raw_.data(), 0xFF, t->raw_.size());
        t->apply();
        return t;
    }();
    return white.get();
}

namespace assets {
namespace {

using data::Json;

struct Formats {
    // Guards loaders; it is held for a lookup or an insertion, not while a loader runs.
    std::mutex mutex;
    std::map<std::string, FormatLoader, std::less<>> loaders;
};

std::vector<LoadedObject> loadSettingsFormat(const Json& doc, data::ReadContext& ctx) {
    std::vector<LoadedObject> out;
    if (auto a = data::readSettings(doc, ctx)) out.push_back({0, std::move(a)});
    return out;
}

// Builds the one object named by "type". An unknown type, or one that creates no object, gives a
// warning and an empty list.
std::vector<LoadedObject> loadObjectFormat(const Json& doc, data::ReadContext& ctx) {
    std::vector<LoadedObject> out;
    std::string name = doc.value("type", "");
    const data::TypeInfo* type = ctx.registry().find(name);
    auto object = type ? type->createObject() : nullptr;
    if (!object) {
        ctx.warn("unknown object type '" + name + "'");
        return out;
    }
    ctx.addObject(0, type->fromObject(object.get()), *type);
    // Without a "fields" member an empty object is read, so the new object keeps its defaults.
    ctx.readFields(*type, type->fromObject(object.get()), doc.contains("fields") ? doc["fields"] : Json::object());
    ctx.finish();
    out.push_back({0, std::move(object)});
    return out;
}

std::vector<LoadedObject> loadTextureFormat(const Json& doc, data::ReadContext& ctx) {
    std::vector<LoadedObject> out;
    auto& reg = ctx.registry();
    auto texture = std::make_unique<Texture2D>();
    const auto& tt = reg.ensure<Texture2D>();
    Json fields = doc;
    fields.erase("sprites");   // read below, one object each
    ctx.readFields(tt, texture.get(), fields);
    if (doc.contains("sprites")) {
        for (auto& s : doc["sprites"]) {
            auto sprite = std::make_unique<Sprite>();
            sprite->name = s.value("name", "");
            // The pointer stays good when the unique_ptr is moved into the list below, because the
            // texture itself does not move.
            sprite->texture = texture.get();
            Json spriteFields = s;
            // The id and the name are handled here and are not described fields of Sprite.
            spriteFields.erase("local");
            spriteFields.erase("name");
            ctx.readFields(reg.ensure<Sprite>(), sprite.get(), spriteFields);
            out.push_back({s.value("local", std::int64_t(0)), std::move(sprite)});
        }
    }
    ctx.finish();
    // The texture goes in front of the sprites collected above, so the main object comes first.
    out.insert(out.begin(), LoadedObject{0, std::move(texture)});
    return out;
}

std::vector<LoadedObject> loadTextFormat(const Json& doc, data::ReadContext& ctx) {
    auto text = std::make_unique<TextAsset>();
    ctx.readFields(ctx.registry().ensure<TextAsset>(), text.get(), doc);
    ctx.finish();
    std::vector<LoadedObject> out;
    out.push_back({0, std::move(text)});
    return out;
}

// Adds the built-in loaders once, before anyone gets the table. As registerFormat comes through
// here too, its entries land after the built-ins and can replace them.
Formats& formats() {
    static Formats f;
    static std::once_flag builtIn;
    std::call_once(builtIn, [] {
        f.loaders.emplace(data::kSettingsFormat, loadSettingsFormat);
        f.loaders.emplace("engine.object/1", loadObjectFormat);
        f.loaders.emplace("engine.texture/1", loadTextureFormat);
        f.loaders.emplace("engine.text/1", loadTextFormat);
    });
    return f;
}

} // namespace

// A loader registered under an existing name replaces the earlier one.
void registerFormat(std::string format, FormatLoader loader) {
    auto& f = formats();
    std::lock_guard lock(f.mutex);
    f.loaders[std::move(format)] = std::move(loader);
}

std::vector<LoadedObject> loadDocument(const Json& doc, data::ReadContext& ctx) {
    registerTypes(ctx.registry());
    std::string format = doc.is_object() ? doc.value("format", "") : std::string();
    FormatLoader loader;
    {
        auto& f = formats();
        std::lock_guard lock(f.mutex);
        auto it = f.loaders.find(format);
        // Copied so that it can run after the lock is released: a loader may resolve references
        // and so load further documents, which would lock this mutex again.
        if (it != f.loaders.end()) loader = it->second;
    }
    if (!loader) {
        ctx.warn("unknown content format '" + format + "'");
        return {};
    }
    // Format markers at the top of the file are not fields.
    Json body = doc;
    // Texture2D has a field called "format" as well; left in, the marker "engine.texture/1" would
    // be read as its pixel format.
    body.erase("format");
    body.erase("guid");
    // These two formats get the whole document; loadObjectFormat, for one, picks out "type" and
    // "fields" itself and reads no other member as a field.
    if (format != data::kSettingsFormat && format != "engine.object/1") return loader(body, ctx);
    return loader(doc, ctx);
}

// Failure of any kind gives a discarded value, which callers test with is_discarded().
// quietIfMissing silences only a missing file; a refused read or invalid JSON is still logged.
// Files are read up to a fixed size limit.
Json readJsonFile(const std::filesystem::path& file, bool quietIfMissing) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = posixFileSystem()->readAtMost(file, data::kMaxSettingsFileBytes);
    } catch (const FileSystemError& e) {
        if (e.error() != FileError::NotFound)
            log(LogLevel::Warning, std::string("content file refused: ") + e.what());
        else if (!quietIfMissing) log(LogLevel::Warning, "content file not found: " + file.string());
        return Json(Json::value_t::discarded);
    }
    Json doc = data::parseJson(bytes);
    if (doc.is_discarded()) log(LogLevel::Warning, file.string() + ": not valid JSON");
    return doc;
}

// These are the names that the "type" of an engine.object/1 document is looked up by. loadDocument
// calls this each time, for the registry of the context it was given.
void registerTypes(data::TypeRegistry& registry) {
    registry.add<Texture2D>("Texture2D");
    registry.add<Sprite>("Sprite");
    registry.add<TextAsset>("TextAsset");
    registry.add<Mesh>("Mesh");
    registry.add<Material>("Material");
}

} // namespace assets
} // namespace engine
