/*
 * Builds mesh files byte by byte and decodes them, checking that a good file fills the mesh and
 * that a bad one returns false with the mesh as it was.
 */
#include "engine/assets/AssetTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Writer {
    std::vector<std::uint8_t> b;
    void u32(std::uint32_t v) {
        // Writes the lowest byte first whatever the machine's own order: 3 becomes 03 00 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f(float v) {
        std::uint32_t u;
        // Copies the float's bit pattern; a cast would convert the value instead.
        std::memcpy(&u, &v, 4);
        u32(u);
    }
};

// A triangle with normals and colours, one sub-mesh.
Writer triangle(std::uint32_t lastIndex = 2) {
    Writer w;
    // Of these five header words the third is the vertex count, the fourth flags the normals and
    // colours, and the last is the number of sub-meshes.
    for (std::uint32_t v : {0x48534D48u, 1u, 3u, 1u | 2u, 1u}) w.u32(v);
    for (float v : {0.f, 0.f, 0.f, 2.f, 0.f, 0.f, 0.f, 4.f, 1.f}) w.f(v);
    for (int i = 0; i < 3; ++i)
        for (float v : {0.f, 0.f, -1.f}) w.f(v);
    for (int i = 0; i < 3; ++i)
        for (float v : {1.f, 0.5f, 0.25f, 1.f}) w.f(v);
    w.u32(3);
    for (std::uint32_t i : {0u, 1u, lastIndex}) w.u32(i);
    return w;
}

TEST(MeshBin, ChannelsAndBoundsComeFromTheFileAndBadFilesLeaveTheMesh) {
    Mesh m;
    std::string error;
    ASSERT_TRUE(decodeMeshBin(triangle().b, m, error)) << error;
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.normals[1], vec3(0, 0, -1));
    EXPECT_EQ(m.colors[2], vec4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(m.uv.empty());
    EXPECT_EQ(m.subMeshes.at(0), (std::vector<std::uint32_t>{0, 1, 2}));
    // Largest value per axis over the three positions: x 2, y 4, z 1.
    EXPECT_EQ(m.bounds.max(), vec3(2, 4, 1));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } bad[] = {{"an index past the vertices", triangle(3).b},
               {"truncated", [] {
                    auto b = triangle().b;
                    // Leaves 154 of 156 bytes, so the cut falls inside the last index.
                    b.resize(b.size() - 2);
                    return b;
                }()},
               {"another format", std::vector<std::uint8_t>(24, 0)},
               {"a count beyond the file", [] {
                    Writer w;
                    // At 12 bytes a position, 0x40000000 vertices need 3 * 2^32 bytes, which wraps
                    // to 0 in 32 bits; a size check must be done in wider arithmetic or by
                    // division.
                    for (std::uint32_t v : {0x48534D48u, 1u, 0x40000000u, 0u, 0u}) w.u32(v);
                    return w.b;
                }()}};
    for (const Case& c : bad) {
        Mesh kept;
        // One known vertex marks the mesh, so a partial decode or a clear would show in the count.
        kept.setVertices(std::vector<vec3>{{9, 9, 9}});
        EXPECT_FALSE(decodeMeshBin(c.bytes, kept, error)) << c.what;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept.vertices.size(), 1u) << c.what << ": the mesh is untouched";
    }
}

} // namespace
