/*
 * Turns floor triangles tagged with areas into the bytes of a tiled navigation mesh. bakeFloorFile
 * reads a JSON file, parseFloorFile fills a NavFloorInput from it through addRect and addTriangle,
 * and bakeNavMesh checks the input, lays a square tile grid over the floor and runs buildTile on
 * each square. buildTile takes the triangles through Recast's stages and has Detour pack the
 * polygons; bakeNavMesh then writes header, area names, grid parameters and tiles. Errors travel
 * up as text, and area numbers are shifted up by one while Recast holds them.
 */
#include "engine/nav/bake/NavBake.h"

#include "engine/nav/NavFormat.h"
#include "engine/nav/NavMesh.h"

#include <nlohmann/json.hpp>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine::nav {

// Swapping two corners reverses the normal, so callers may list corners either way round. For a =
// (0,0,0), b = (1,0,0), c = (0,0,1) the cross product's y is -1, and b and c change places. Each
// call adds three vertices and one area, the 3:1 ratio that bakeNavMesh checks.
void NavFloorInput::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
    // Recast walks on triangles whose normal (b - a) x (c - a) points up.
    if (glm::cross(b - a, c - a).y < 0)
        std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
    triangleAreas.push_back(area);
}

// Both triangles share the diagonal from (x0, z0) to (x1, z1). Reversed bounds, such as x0 > x1,
// only flip the winding, which addTriangle puts right.
void NavFloorInput::addRect(float x0, float z0, float x1, float z1, float y, int area) {
    addTriangle({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, area);
    addTriangle({x0, y, z0}, {x1, y, z1}, {x1, y, z0}, area);
}

namespace {

// One overload for each Recast type, so that RcPtr releases whatever buildTile has allocated on
// every early return.
struct RcFree {
    void operator()(rcHeightfield *p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield *p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet *p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh *p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail *p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RcFree>;

// Copies the value's memory as it is, so numbers land in the byte order of the baking machine.
void put(std::vector<std::byte> &out, const void *p, std::size_t n) {
    auto *b = static_cast<const std::byte *>(p);
    out.insert(out.end(), b, b + n);
}
void putU32(std::vector<std::byte> &out, std::uint32_t v) {
    put(out, &v, 4);
}
void putF32(std::vector<std::byte> &out, float v) {
    put(out, &v, 4);
}

// Smallest power of two not below v: 6 gives 8, and 0 or 1 gives 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
// Rounds up: 8 gives 3, 6 would give 3 as well, and 1 gives 0. Exact for the powers of two that
// nextPow2 returns.
int log2u(unsigned v) {
    int r = 0;
    while ((1u << r) < v)
        ++r;
    return r;
}

// Builds one tile; an empty result (and no error) when the square holds no walkable ground.
bool buildTile(rcContext &ctx, const NavFloorInput &in, const std::vector<float> &soup,
               const std::vector<unsigned char> &rcAreas, const float *meshMin, const float *meshMax, int tx, int ty,
               std::vector<std::byte> &tileData, int &polys, std::string &error) {
    const NavAgentSettings &a = in.agent;
    rcConfig cfg{};
    cfg.cs = a.cellSize;
    cfg.ch = a.cellHeight;
    cfg.walkableSlopeAngle = a.maxSlope;
    // Recast counts in whole cells. Height and radius round up and climb rounds down, so rounding
    // never lets the agent through where its real size would not fit. With cellHeight 0.25, a
    // height of 1.7 becomes 7 cells and a climb of 0.6 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(a.height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(a.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(a.radius / cfg.cs));
    // 12 world units expressed in cells: 48 for a cellSize of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: isolated regions under 64 cells are dropped, and those
    // under 400 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = a.tileSize;
    // The tile is built with a margin of neighbouring ground, so that erosion by the agent's
    // radius does not eat into the seam between tiles. A radius of 2 cells gives a border of 5,
    // and a tileSize of 64 then a field 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // The tile's own square grown by the border on each side. With meshMin 0, cellSize 0.25,
    // tileSize 64 and a border of 5, tile 1 owns 16 to 32 and its field spans 14.75 to 33.25,
    // which is the 74 cells of cfg.width.
    cfg.bmin[0] = meshMin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = meshMin[1];
    cfg.bmin[2] = meshMin[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = meshMin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = meshMax[1];
    cfg.bmax[2] = meshMin[2] + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

    // Only the triangles that reach into this tile.
    std::vector<float> tris;
    // Runs parallel to tris: one area for every nine floats.
    std::vector<unsigned char> areas;
    const std::size_t n = rcAreas.size();
    for (std::size_t t = 0; t < n; ++t) {
        const float *v = &soup[t * 9];
        // Index 0 is x and index 1 is z; height plays no part in the tile grid. The test uses the
        // bordered bounds, so a triangle near a seam goes into the tiles on both sides.
        float lo[2] = {std::min({v[0], v[3], v[6]}), std::min({v[2], v[5], v[8]})};
        float hi[2] = {std::max({v[0], v[3], v[6]}), std::max({v[2], v[5], v[8]})};
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), v, v + 9);
        areas.push_back(rcAreas[t]);
    }
    if (areas.empty())
        return true;

    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, tris.data(), areas.data(), static_cast<int>(areas.size()), *hf,
                              cfg.walkableClimb)) {
        error = "rasterising the floor failed";
        return false;
    }
    // The order matters: the first filter can make low obstacles walkable again, which would undo
    // the ledge filter if it ran second. All three only change span areas, so they must come
    // before the compact field is built from them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The || chain also fixes the order: erosion shrinks the walkable area before distances are
    // measured, and the regions grow from that distance field.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building the walkable regions failed";
        return false;
    }
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "building the floor outlines failed";
        return false;
    }
    // Ground can vanish through filtering and erosion. That is not a failure: tileData stays empty
    // and bakeNavMesh skips the square.
    if (cset->nconts == 0)
        return true;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) || !dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "building the polygons failed";
        return false;
    }
    if (pmesh->npolys == 0)
        return true;
    // Polygons refer to vertices by 16-bit index with 0xffff reserved as "none", and Detour
    // refuses a tile that reaches that count.
    if (pmesh->nverts >= 0xffff) {
        error = "a tile has too many vertices; use a smaller tileSize";
        return false;
    }
    // Recast area k + 1 is our area k (Recast keeps 0 for "not walkable").
    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh->npolys));
    // Recast area 3 becomes our area 2 with flag 1 << 2 = 4, which is the bit a NavFilter's
    // areaMask tests. The shift happens before Detour copies the areas into the tile.
    for (int i = 0; i < pmesh->npolys; ++i) {
        unsigned char area = pmesh->areas[i] == RC_NULL_AREA ? 1 : pmesh->areas[i];
        pmesh->areas[i] = static_cast<unsigned char>(area - 1);
        flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << (area - 1));
    }
    // The params only borrow the arrays of pmesh, dmesh and flags, so these must outlive
    // dtCreateNavMeshData.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = flags.data();
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    p.walkableHeight = a.height;
    p.walkableRadius = a.radius;
    p.walkableClimb = a.maxClimb;
    p.tileX = tx;
    p.tileY = ty;
    // Recast puts the walkable surface at the top of its spans, one cell above a floor that lies on a cell
    // boundary (the bake lowers the field's bottom by a cell so every floor does); lower it back onto the floor.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.bmin[1] -= cfg.ch;
    p.bmax[1] -= cfg.ch;
    // Detail vertices are world coordinates and need their own shift; polygon vertices are cell
    // offsets from bmin and move with it.
    for (int i = 0; i < dmesh->nverts; ++i)
        dmesh->verts[i * 3 + 1] -= cfg.ch;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char *data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "Detour could not make tile data";
        return false;
    }
    // Detour allocated the block, so it is copied out and released with dtFree, not delete.
    tileData.assign(reinterpret_cast<std::byte *>(data), reinterpret_cast<std::byte *>(data) + size);
    dtFree(data);
    polys = pmesh->npolys;
    return true;
}

} // namespace

// Checks come first and writing last: result.bytes is filled only after every tile has been built,
// so a failed bake returns an error and no bytes.
NavBakeResult bakeNavMesh(const NavFloorInput &in) {
    NavBakeResult result;
    const auto &a = in.agent;
    if (in.areas.empty() || in.areas.size() > static_cast<std::size_t>(kMaxAreas)) {
        result.error = "between 1 and " + std::to_string(kMaxAreas) + " areas are needed";
        return result;
    }
    if (in.triangleAreas.empty() || in.triangles.size() != in.triangleAreas.size() * 3) {
        result.error = "no walkable triangles";
        return result;
    }
    // Written as negated comparisons so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(a.cellSize > 0) || !(a.cellHeight > 0) || !(a.radius >= 0) || !(a.height > 0) || !(a.maxClimb >= 0) ||
        a.tileSize < 16 || a.tileSize > 1024) {
        result.error = "agent settings out of range";
        return result;
    }
    // Nine floats per triangle in input order, so soup[t * 9] and rcAreas[t] describe the same
    // triangle.
    std::vector<float> soup;
    soup.reserve(in.triangles.size() * 3);
    float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const glm::vec3 &v : in.triangles) {
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], v[k]);
            bmax[k] = std::max(bmax[k], v[k]);
        }
        soup.insert(soup.end(), {v.x, v.y, v.z});
    }
    // One cell below the lowest floor, so that a floor's spans end at its own height and the polygons lie on
    // the floor rather than a cell above it.
    bmin[1] -= a.cellHeight;
    bmax[1] += a.height; // room above the highest floor
    // Comparing cosines spares an acos per triangle: a maxSlope of 45 degrees gives about 0.707,
    // and a steeper face has a smaller nrm.y / len.
    const float cosSlope = std::cos(a.maxSlope / 180.0f * 3.14159265f);
    std::vector<unsigned char> rcAreas(in.triangleAreas.size());
    for (std::size_t t = 0; t < rcAreas.size(); ++t) {
        int area = in.triangleAreas[t];
        if (area < 0 || area >= static_cast<int>(in.areas.size())) {
            result.error = "a triangle names an area past the area table";
            return result;
        }
        glm::vec3 nrm =
            glm::cross(in.triangles[t * 3 + 1] - in.triangles[t * 3], in.triangles[t * 3 + 2] - in.triangles[t * 3]);
        float len = glm::length(nrm);
        // Areas move up by one because 0 means not walkable to Recast. A triangle that is too
        // steep or has no surface (len 0) gets 0 but stays in the list, so it is still rasterised
        // as an obstacle.
        rcAreas[t] = len > 0 && nrm.y / len > cosSlope ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
    }

    const float tileWorld = static_cast<float>(a.tileSize) * a.cellSize;
    // Rounds up so the last tile covers the remainder: a floor 40 wide with tiles of 16 needs 3. A
    // floor with no extent along an axis still gets one tile.
    const int tw = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
    const int th = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));
    // Tile and polygon indices share 22 bits of a 32-bit reference. A 3 by 2 grid has 6 squares,
    // rounds up to 8 and takes 3 bits, leaving 19 for polygons (524288 a tile). At the limit of 14
    // tile bits only 256 polygons remain.
    const int tileBits = log2u(nextPow2(static_cast<unsigned>(tw * th)));
    if (tileBits > 14) {
        result.error = "the floor needs too many tiles; use a larger tileSize";
        return result;
    }
    const unsigned maxPolys = 1u << (22 - tileBits); // leaves Detour its 10 salt bits

    // false turns off Recast's logging and timers.
    rcContext ctx(false);
    std::vector<std::vector<std::byte>> tiles;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            std::vector<std::byte> tile;
            int polys = 0;
            if (!buildTile(ctx, in, soup, rcAreas, bmin, bmax, tx, ty, tile, polys, result.error))
                return result;
            // Each tile carries its own tileX and tileY, so leaving out empty squares does not
            // shift the others.
            if (tile.empty())
                continue;
            if (static_cast<unsigned>(polys) > maxPolys) {
                result.error = "a tile has too many polygons; use a smaller tileSize";
                return result;
            }
            result.polygons += polys;
            tiles.push_back(std::move(tile));
        }
    if (tiles.empty()) {
        result.error = "the floor gives no walkable ground for this agent";
        return result;
    }

    std::vector<std::byte> &out = result.bytes;
    put(out, format::kMagic, sizeof format::kMagic);
    putU32(out, format::kVersion);
    putU32(out, 0); // checksum, filled in below
    putU32(out, static_cast<std::uint32_t>(in.areas.size()));
    for (const auto &name : in.areas) {
        // Names are stored as a 16-bit length and then the characters, without a terminator; a
        // name over 65535 bytes is cut there.
        auto len = static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), 0xffff));
        put(out, &len, 2);
        put(out, name.data(), len);
    }
    // The origin, the two tile sides and the two limits follow the order of dtNavMeshParams. The
    // origin must be the lowered bmin that buildTile placed the tiles from, or they would not line
    // up with Detour's grid.
    for (int k = 0; k < 3; ++k)
        putF32(out, bmin[k]);
    putF32(out, tileWorld);
    putF32(out, tileWorld);
    putU32(out, 1u << tileBits);
    putU32(out, maxPolys);
    putU32(out, static_cast<std::uint32_t>(tiles.size()));
    for (const auto &t : tiles) {
        putU32(out, static_cast<std::uint32_t>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    // Computed last because it covers everything from kHeaderSize to the end. The patch at offset
    // 12 lands on the zero written earlier only while magic and version together take 12 bytes.
    std::uint32_t sum = format::checksum(std::span(out).subspan(format::kHeaderSize));
    std::memcpy(out.data() + 12, &sum, 4);
    result.tiles = static_cast<int>(tiles.size());
    return result;
}

namespace {

// Components are written as they are read, so v may be half filled when this returns false; the
// callers give up in that case.
bool readPoint(const nlohmann::json &j, glm::vec3 &v) {
    if (!j.is_array() || j.size() != 3)
        return false;
    for (int k = 0; k < 3; ++k) {
        if (!j[static_cast<std::size_t>(k)].is_number())
            return false;
        v[k] = j[static_cast<std::size_t>(k)].get<float>();
    }
    return true;
}

} // namespace

// Stops at the first problem, with the source name in front of the message. out is reset once the
// text has parsed as an object, so after a later failure it holds only what was read up to then.
bool parseFloorFile(std::string_view text, const std::string &source, NavFloorInput &out, std::string &error) {
    auto fail = [&](const std::string &why) {
        error = source + ": " + why;
        return false;
    };
    // The last two arguments make bad JSON come back as a discarded value instead of an exception,
    // and allow comments in the file.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    out = {};
    if (doc.contains("agent")) {
        const auto &ag = doc["agent"];
        if (!ag.is_object())
            return fail("\"agent\" is not an object");
        // An absent key keeps the field's default and counts as success; only a value of the wrong
        // type fails. The contains test must come first, since reading a missing key through a
        // const reference is undefined.
        auto num = [&](const char *key, auto &field) {
            if (!ag.contains(key))
                return true;
            if (!ag[key].is_number())
                return false;
            field = ag[key].get<std::remove_reference_t<decltype(field)>>();
            return true;
        };
        auto &s = out.agent;
        if (!num("radius", s.radius) || !num("height", s.height) || !num("maxClimb", s.maxClimb) ||
            !num("maxSlope", s.maxSlope) || !num("cellSize", s.cellSize) || !num("cellHeight", s.cellHeight) ||
            !num("tileSize", s.tileSize))
            return fail("an agent setting is not a number");
    }
    if (!doc.contains("areas") || !doc["areas"].is_array() || doc["areas"].empty())
        return fail("no \"areas\" list");
    // The order of this list sets the area numbers: the second name is area 1 and gets polygon
    // flag 2.
    for (const auto &a : doc["areas"]) {
        if (!a.is_string())
            return fail("an area name is not text");
        out.areas.push_back(a.get<std::string>());
    }
    if (out.areas.size() > static_cast<std::size_t>(kMaxAreas))
        return fail("more than " + std::to_string(kMaxAreas) + " areas");
    // A missing "floors" reads as an empty list and ends in the "no walkable triangles" failure
    // below.
    const auto floors = doc.value("floors", nlohmann::json::array());
    if (!floors.is_array())
        return fail("\"floors\" is not a list");
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const auto &f = floors[i];
        std::string label = "floor " + std::to_string(i);
        if (f.is_object() && f.contains("name") && f["name"].is_string())
            label += " (" + f["name"].get<std::string>() + ")";
        if (!f.is_object() || !f.contains("area") || !f["area"].is_string())
            return fail(label + " names no area");
        std::string areaName = f["area"].get<std::string>();
        // Finds the first match, so floors naming a duplicated area all get the lower index.
        auto it = std::find(out.areas.begin(), out.areas.end(), areaName);
        if (it == out.areas.end())
            return fail(label + " names the unknown area \"" + areaName + "\"");
        int area = static_cast<int>(it - out.areas.begin());
        // Only one shape is read per floor: "rect" wins over "quad", and "quad" over "triangles".
        if (f.contains("rect")) {
            const auto &r = f["rect"];
            if (!r.is_array() || r.size() != 4 ||
                !std::all_of(r.begin(), r.end(), [](auto &x) { return x.is_number(); }))
                return fail(label + ": \"rect\" is not [x0, z0, x1, z1]");
            float y = f.value("y", 0.0f);
            out.addRect(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(), y, area);
        } else if (f.contains("quad")) {
            const auto &q = f["quad"];
            glm::vec3 v[4];
            if (!q.is_array() || q.size() != 4)
                return fail(label + ": \"quad\" needs four corners");
            for (int k = 0; k < 4; ++k)
                if (!readPoint(q[static_cast<std::size_t>(k)], v[k]))
                    return fail(label + ": a corner is not [x, y, z]");
            // Splits the quad along the diagonal from corner 0 to corner 2, so corners must follow
            // the outline, in either direction.
            out.addTriangle(v[0], v[1], v[2], area);
            out.addTriangle(v[0], v[2], v[3], area);
        } else if (f.contains("triangles")) {
            const auto &ts = f["triangles"];
            if (!ts.is_array())
                return fail(label + ": \"triangles\" is not a list");
            for (const auto &t : ts) {
                glm::vec3 v[3];
                if (!t.is_array() || t.size() != 3)
                    return fail(label + ": a triangle needs three corners");
                for (int k = 0; k < 3; ++k)
                    if (!readPoint(t[static_cast<std::size_t>(k)], v[k]))
                        return fail(label + ": a corner is not [x, y, z]");
                out.addTriangle(v[0], v[1], v[2], area);
            }
        } else {
            return fail(label + " has no \"rect\", \"quad\" or \"triangles\"");
        }
    }
    // Reached when there are no floors or when their "triangles" lists are all empty.
    if (out.triangleAreas.empty())
        return fail("no walkable triangles");
    return true;
}

NavBakeResult bakeFloorFile(const std::filesystem::path &file) {
    NavBakeResult result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = file.string() + ": cannot be read";
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    NavFloorInput input;
    if (!parseFloorFile(text.str(), file.string(), input, result.error))
        return result;
    result = bakeNavMesh(input);
    // Bake errors do not name the file, so it is added here; parseFloorFile has already put it in
    // its own.
    if (!result.ok())
        result.error = file.string() + ": " + result.error;
    return result;
}

} // namespace engine::nav
