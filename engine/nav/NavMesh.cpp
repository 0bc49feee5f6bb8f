/*
 * Turns the bytes of a navigation mesh file into a Detour mesh, and makes that loader known to the
 * asset system. Loading goes from the outside in: magic, version and checksum, then area names and
 * mesh parameters, then each tile, which is validated before Detour sees it. The first failure
 * ends the load with a message and no mesh. The asset loader feeds it the document's data and logs
 * what went wrong. The current default mesh is kept as a service of the engine.
 */
#include "engine/nav/NavMesh.h"

#include "engine/assets/Formats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Codec.h"
#include "engine/data/Json.h"
#include "engine/nav/NavFormat.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>

namespace engine {

// The mesh comes from dtAllocNavMesh, so it has to go back through dtFreeNavMesh and not delete.
// That also frees the tile data added with DT_TILE_FREE_DATA.
void NavMesh::Free::operator()(dtNavMesh *m) const {
    dtFreeNavMesh(m);
}

NavMesh::~NavMesh() = default;

// The index returned is the area number the polygons carry, since names are kept in file order.
// The match is exact, the first of two equal names wins, and -1 means no such area.
int NavMesh::areaFromName(std::string_view name) const {
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i] == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Reads the file front to back; every read is bounds-checked, so a short or damaged file ends as an error.
class Reader {
public:
    explicit Reader(std::span<const std::byte> b) : b_(b) {}
    bool u16(std::uint16_t &v) { return raw(&v, 2); }
    bool u32(std::uint32_t &v) { return raw(&v, 4); }
    bool f32(float &v) { return raw(&v, 4); }
    // Hands out a view into the input rather than a copy, so it is valid only as long as the
    // caller's bytes are.
    bool bytes(std::size_t n, std::span<const std::byte> &out) {
        if (n > b_.size() - pos_)
            return false;
        out = b_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == b_.size(); }

private:
    bool raw(void *v, std::size_t n) {
        // pos_ never passes the end, so the subtraction can't wrap. Writing it as pos_ + n > size
        // could overflow for a huge n.
        if (n > b_.size() - pos_)
            return false;
        std::memcpy(v, b_.data() + pos_, n); // the build machine and every target are little-endian
        pos_ += n;
        return true;
    }
    std::span<const std::byte> b_;
    std::size_t pos_ = 0;
};

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
constexpr std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t(3);
}

// Detour trusts a tile's counts and indices; check them all so that a damaged tile is refused here rather
// than read out of bounds later.
bool validTile(std::span<const std::byte> data, int areaCount, std::string &why) {
    if (data.size() < sizeof(dtMeshHeader)) {
        why = "a tile is shorter than its header";
        return false;
    }
    dtMeshHeader h;
    // Copied out instead of cast in place: a tile starts wherever the file puts it, which need not
    // be aligned for the struct.
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        why = "a tile is not Detour tile data of this version";
        return false;
    }
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Negative counts would turn into huge sizes below, and the upper bound keeps the size
    // products and their sum far from overflow.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) {
            why = "a tile has an impossible element count";
            return false;
        }
    // The parts in the order Detour lays them out in a tile. The numbers given to at() below, and
    // offsets[6], index this list, so the order must not change on one side only.
    const std::size_t sizes[] = {align4(sizeof(dtMeshHeader)),
                                 align4(sizeof(float) * 3 * h.vertCount),
                                 align4(sizeof(dtPoly) * h.polyCount),
                                 align4(sizeof(dtLink) * h.maxLinkCount),
                                 align4(sizeof(dtPolyDetail) * h.detailMeshCount),
                                 align4(sizeof(float) * 3 * h.detailVertCount),
                                 align4(4 * static_cast<std::size_t>(h.detailTriCount)),
                                 align4(sizeof(dtBVNode) * h.bvNodeCount),
                                 align4(sizeof(dtOffMeshConnection) * h.offMeshConCount)};
    std::size_t offsets[9];
    std::size_t total = 0;
    for (int i = 0; i < 9; ++i) {
        offsets[i] = total;
        total += sizes[i];
    }
    // With an exact match, any element whose index is below its count lies inside data, which the
    // reads below rely on.
    if (total != data.size()) {
        why = "a tile's size does not match its counts";
        return false;
    }
    if (h.detailMeshCount != 0 && h.detailMeshCount != h.polyCount) {
        why = "a tile's detail meshes do not match its polygons";
        return false;
    }
    // Off-mesh polygons sit at the end of the polygon list: with 10 polygons and 2 links, the base
    // must be 8.
    if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount) {
        why = "a tile's off-mesh links are out of range";
        return false;
    }
    auto at = [&](int part, std::size_t index, auto *out) {
        std::memcpy(out, data.data() + offsets[part] + index * sizeof(*out), sizeof(*out));
    };
    for (int p = 0; p < h.polyCount; ++p) {
        dtPoly poly;
        at(2, static_cast<std::size_t>(p), &poly);
        // The area number must have a name in the file's area table, so it is checked against
        // areaCount as well.
        if (poly.vertCount < 1 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getArea() >= areaCount) {
            why = "a tile has a malformed polygon";
            return false;
        }
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) {
                why = "a polygon names a vertex past the tile's vertices";
                return false;
            }
            // Neighbours are stored as index + 1, with 0 for a plain border: 5 means polygon 4.
            // Values with DT_EXT_LINK set describe an edge to another tile and aren't polygon
            // indices.
            unsigned short nei = poly.neis[v];
            if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= h.polyCount) {
                why = "a polygon names a neighbour past the tile's polygons";
                return false;
            }
        }
        if (h.detailMeshCount == 0)
            continue;
        dtPolyDetail d;
        at(4, static_cast<std::size_t>(p), &d);
        if (std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
            std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount)) {
            why = "a detail mesh is out of range";
            return false;
        }
        for (unsigned t = 0; t < d.triCount; ++t) {
            unsigned char tri[4];
            std::memcpy(tri, data.data() + offsets[6] + (std::size_t(d.triBase) + t) * 4, 4);
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + d.vertCount) {
                    why = "a detail triangle names a vertex out of range";
                    return false;
                }
        }
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        dtBVNode node;
        at(7, static_cast<std::size_t>(n), &node);
        // A leaf holds a polygon index. An inner node holds a negative skip distance: node 3 with
        // -4 jumps to 7, which may equal the node count, as that ends the walk.
        if (node.i >= 0 ? node.i >= h.polyCount : std::int64_t(n) - node.i > h.bvNodeCount) {
            why = "a tile's bounding-volume tree is out of range";
            return false;
        }
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        dtOffMeshConnection con;
        at(8, static_cast<std::size_t>(c), &con);
        if (con.poly >= h.polyCount) {
            why = "an off-mesh link names a polygon out of range";
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<NavMesh> NavMesh::load(std::span<const std::byte> bytes, std::string &error) {
    namespace f = nav::format;
    // Returning nullptr lets each check below set the message and leave in one statement.
    auto fail = [&](std::string why) {
        error = "navigation mesh: " + why;
        return nullptr;
    };
    if (bytes.size() < f::kHeaderSize || std::memcmp(bytes.data(), f::kMagic, sizeof f::kMagic) != 0)
        return fail("not a navigation mesh file");
    Reader r(bytes.subspan(sizeof f::kMagic));
    std::uint32_t version = 0, sum = 0;
    // These two results can be ignored: the size check above already ensured the 16 header bytes.
    r.u32(version);
    r.u32(sum);
    if (version != f::kVersion)
        return fail("unknown version " + std::to_string(version));
    if (sum != f::checksum(bytes.subspan(f::kHeaderSize)))
        return fail("the file is damaged (checksum)");

    // Owned from the start, so an early return also frees whatever tiles were already added.
    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    std::uint32_t areaCount = 0;
    if (!r.u32(areaCount) || areaCount == 0 || areaCount > nav::kMaxAreas)
        return fail("bad area table");
    for (std::uint32_t i = 0; i < areaCount; ++i) {
        std::uint16_t len = 0;
        std::span<const std::byte> name;
        if (!r.u16(len) || !r.bytes(len, name))
            return fail("bad area table");
        // The name is copied, so the mesh doesn't depend on bytes after loading.
        mesh->areas_.emplace_back(reinterpret_cast<const char *>(name.data()), name.size());
    }
    dtNavMeshParams params{};
    std::uint32_t maxTiles = 0, maxPolys = 0, tileCount = 0;
    // The || chain runs left to right, which keeps these reads in file order; reordering them
    // would change the format.
    if (!r.f32(params.orig[0]) || !r.f32(params.orig[1]) || !r.f32(params.orig[2]) || !r.f32(params.tileWidth) ||
        !r.f32(params.tileHeight) || !r.u32(maxTiles) || !r.u32(maxPolys) || !r.u32(tileCount))
        return fail("truncated mesh parameters");
    // The limits also make the casts to int below lossless.
    if (maxTiles == 0 || maxTiles > (1u << 16) || maxPolys == 0 || maxPolys > (1u << 20) || tileCount > maxTiles)
        return fail("impossible mesh parameters");
    params.maxTiles = static_cast<int>(maxTiles);
    params.maxPolys = static_cast<int>(maxPolys);

    mesh->mesh_.reset(dtAllocNavMesh());
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params)))
        return fail("Detour refused the mesh parameters");
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        std::uint32_t size = 0;
        std::span<const std::byte> tile;
        if (!r.u32(size) || !r.bytes(size, tile))
            return fail("truncated tile " + std::to_string(t));
        std::string why;
        if (!validTile(tile, static_cast<int>(areaCount), why))
            return fail(why);
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        // Detour sizes the polygon part of its references from maxPolys, so a larger tile would
        // have polygons that can't be addressed.
        if (static_cast<std::uint32_t>(h.polyCount) > maxPolys)
            return fail("a tile has more polygons than allowed");
        // Detour keeps using and changes the tile memory it is given, so each tile gets its own
        // copy from Detour's allocator.
        auto *copy = static_cast<unsigned char *>(dtAlloc(size, DT_ALLOC_PERM));
        if (!copy)
            return fail("out of memory");
        std::memcpy(copy, tile.data(), size);
        if (dtStatusFailed(mesh->mesh_->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes to the mesh only when addTile succeeds; after a refusal the copy is
            // still ours to free.
            dtFree(copy);
            return fail("Detour refused tile " + std::to_string(t));
        }
        mesh->polygons_ += h.polyCount;
        ++mesh->tiles_;
    }
    if (!r.atEnd())
        return fail("trailing bytes after the tiles");
    return mesh;
}

namespace nav {
namespace {
struct DefaultMesh {
    Ref<NavMesh> mesh;
};

std::vector<assets::LoadedObject> loadAsset(const data::Json &doc, data::ReadContext &ctx) {
    std::vector<assets::LoadedObject> out;
    data::Bytes bytes;
    // Without "data" the bytes stay empty, and load then reports that this is not a navigation
    // mesh file.
    if (doc.contains("data"))
        data::readValue(doc["data"], bytes, ctx);
    std::string error;
    auto mesh = NavMesh::load(std::as_bytes(std::span(bytes.data.data(), bytes.data.size())), error);
    if (!mesh) {
        logError(ctx.source + ": " + error);
        // An empty list tells the caller that nothing was loaded.
        return out;
    }
    out.push_back({0, std::move(mesh)});
    return out;
}
} // namespace

NavMesh *defaultMesh() {
    // The service may not exist yet, in which case there is no default mesh and the result is
    // null.
    auto *s = Engine::current().findService<DefaultMesh>();
    return s ? s->mesh.get() : nullptr;
}

void setDefaultMesh(NavMesh *mesh) {
    // The service holds a Ref, while defaultMesh() hands out a plain pointer.
    Engine::current().service<DefaultMesh>().mesh = mesh;
}

void registerContent() {
    assets::registerFormat(kNavMeshFormat, loadAsset);
}

} // namespace nav
} // namespace engine

extern "C" void hh_engine_nav_register() {
    engine::nav::registerContent();
}

namespace {
// Registers the format during static initialisation, and the hook below names the same function
// again, so registering must remain harmless to repeat.
const bool s_registered = (hh_engine_nav_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "navigation mesh format",
                                         &hh_engine_nav_register);
} // namespace
