/*
 * Checks that a baked navigation mesh loads and that broken input is refused with a message giving
 * the reason, for raw mesh bytes, for a JSON asset holding them in base64, and for floor files
 * baked by the library or the command-line tool. Damage is done to copies of one shared bake, at
 * offsets worked out from the file layout. Where a case is meant to reach a check behind the
 * checksum, it mends the sum after the damage.
 */
#include "NavFixture.h"

#include "engine/assets/Formats.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Values.h"
#include "engine/nav/NavFormat.h"
#include "engine/testing/BuildPaths.h"

#include <recastnavigation/DetourNavMesh.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using Bytes = std::vector<std::byte>;

// The sum covers everything after the header and is stored at byte 12, so this has to be the last
// change made to the bytes. The buffer must still hold a full header.
void resum(Bytes &b) {
    std::uint32_t sum = engine::nav::format::checksum(std::span(b).subspan(engine::nav::format::kHeaderSize));
    std::memcpy(b.data() + 12, &sum, 4);
}

// Where the first tile's data starts: after the area table, the mesh parameters and the tile's length.
std::size_t firstTile(const Bytes &b) {
    std::size_t pos = 16;
    std::uint32_t areas;
    std::memcpy(&areas, b.data() + pos, 4);
    pos += 4;
    for (std::uint32_t i = 0; i < areas; ++i) {
        std::uint16_t len;
        // Each entry is a 16-bit length and that many bytes, so the table can only be walked entry
        // by entry: a length of 8 at offset 20 puts the next entry at 30. Odd lengths leave later
        // fields unaligned, hence memcpy instead of a cast.
        std::memcpy(&len, b.data() + pos, 2);
        pos += 2 + len;
    }
    return pos + 5 * 4 + 3 * 4 + 4; // origin, tile width and height; max tiles, max polygons, tile count; length
}

TEST(NavMeshLoad, DamagedFilesFailWithAnError) {
    const Bytes good = navtest::twoRoomsBake().bytes;
    ASSERT_FALSE(good.empty());
    struct Case {
        const char *name;
        std::function<void(Bytes &)> damage;
        // A fragment of the expected message. It shows which check refused the file, so a case
        // cannot pass by failing somewhere else.
        const char *reason;
    } cases[] = {
        {"empty", [](Bytes &b) { b.clear(); }, "not a navigation mesh"},
        {"wrong magic", [](Bytes &b) { b[0] = std::byte{'X'}; }, "not a navigation mesh"},
        {"truncated", [](Bytes &b) { b.resize(b.size() / 2); }, "checksum"},
        {"one byte flipped", [](Bytes &b) { b[b.size() / 2] ^= std::byte{0x5a}; }, "checksum"},
        {"truncated, checksum mended",
         [](Bytes &b) {
             // With the sum mended, the shortened file gets past the checksum and has to be caught
             // while the tiles are read.
             b.resize(b.size() - 7);
             resum(b);
         },
         "tile"},
        {"trailing bytes, checksum mended",
         [](Bytes &b) {
             b.push_back(std::byte{0});
             resum(b);
         },
         "trailing"},
        {"no areas",
         [](Bytes &b) {
             // The area count sits at byte 16, right before the first entry.
             std::memset(b.data() + 16, 0, 4);
             resum(b);
         },
         "area table"},
        {"tile vertex count raised",
         [](Bytes &b) {
             // dtMeshHeader: magic, version, x, y, layer, userId, polyCount, vertCount, ...
             std::size_t t = firstTile(b);
             std::int32_t verts;
             // Seven 4-byte fields come before vertCount, hence 28. With 1000 vertices more, the
             // sizes the header implies no longer add up to the tile's stored length.
             std::memcpy(&verts, b.data() + t + 28, 4);
             verts += 1000;
             std::memcpy(b.data() + t + 28, &verts, 4);
             resum(b);
         },
         "size does not match"},
        {"polygon vertex out of range",
         [](Bytes &b) {
             std::size_t t = firstTile(b);
             std::int32_t verts;
             std::memcpy(&verts, b.data() + t + 28, 4);
             // The tile's parts follow one another, each padded to 4 bytes by (n + 3) & ~3: the
             // header, then three floats or 12 bytes a vertex, then the polygons. Ten vertices,
             // for example, take 120 bytes.
             std::size_t polys = t + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12u * verts + 3) & ~3u);
             std::uint16_t bad = 0x7fff;
             std::memcpy(b.data() + polys + 4, &bad, 2); // dtPoly: firstLink, then verts[]
             resum(b);
         },
         "vertex past"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = good;
        c.damage(b);
        std::string error;
        EXPECT_EQ(engine::NavMesh::load(b, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The untouched bytes must load, which shows that the refusals above come from the damage.
    std::string error;
    EXPECT_NE(engine::NavMesh::load(good, error), nullptr) << error;
}

TEST(NavMeshLoad, AssetFileHoldsTheMesh) {
    engine::LogCapture log;
    const Bytes &bytes = navtest::twoRoomsBake().bytes;
    std::vector<std::uint8_t> raw(bytes.size());
    std::memcpy(raw.data(), bytes.data(), bytes.size());
    engine::data::Json doc = {{"format", engine::nav::kNavMeshFormat}, {"data", engine::data::base64Encode(raw)}};
    engine::data::ReadContext ctx;
    auto objs = engine::assets::loadDocument(doc, ctx);
    ASSERT_EQ(objs.size(), 1u);
    auto *mesh = dynamic_cast<engine::NavMesh *>(objs[0].object.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->polygonCount(), navtest::twoRooms().polygonCount());

    // One byte less, with the checksum left as it was: the document yields no object, and the
    // logged error starts with the source name set on the context.
    raw.resize(raw.size() - 1);
    doc["data"] = engine::data::base64Encode(raw);
    engine::data::ReadContext ctx2;
    ctx2.source = "Broken.json";
    EXPECT_TRUE(engine::assets::loadDocument(doc, ctx2).empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Broken.json: navigation mesh: the file is damaged"));
}

class NavBakeFiles : public ::testing::Test {
protected:
    // The fixture's own address is part of the name, so two fixtures alive at once in a process do
    // not share a directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hh-navbake-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string &name, const std::string &text) {
        auto p = dir / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // caller reads the file.
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(NavBakeFiles, RefusedFloorFilesNameTheFile) {
    struct Case {
        const char *text;
        const char *reason;
    } cases[] = {
        {R"({"areas": ["Walkable"], "floors": [{"area": "Swim", "rect": [0, 0, 2, 2]}]})", "unknown area \"Swim\""},
        {R"({"areas": ["Walkable"], "floors": []})", "no walkable triangles"},
        {R"({"areas": ["Walkable"]})", "no walkable triangles"},
        {R"({"areas": ["Walkable"], "floors": [{"area": "Walkable", "triangles": []}]})", "no walkable triangles"},
        {R"({"floors": []})", "no \"areas\""},
        {R"({"areas": ["Walkable"], "floors": [{"area": "Walkable", "quad": [[0, 0, 0]]}]})", "four corners"},
        {"[1, 2", "not a JSON object"},
    };
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A name of its own for every case keeps the check on the path from matching an earlier
        // case's file.
        auto file = write("floor" + std::to_string(i++) + ".json", c.text);
        auto r = engine::nav::bakeFloorFile(file);
        EXPECT_FALSE(r.ok());
        // rfind with position 0 looks only at the start, so the message has to begin with the
        // path.
        EXPECT_EQ(r.error.rfind(file.string() + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

std::string navbakePath() {
    return std::string(engine::buildBinaryDir()) + "/tools/navbake/navbake";
}

TEST_F(NavBakeFiles, ToolWritesTheMeshOrFailsNamingTheFile) {
    // SetUp creates only dir, so the tool has to make the "out" directory itself.
    auto out = dir / "out" / "two.navmesh.bin";
    std::string fixture = std::string(HH_SOURCE_DIR) + "/tests/fixtures/nav/two_rooms.floors.json";
    ASSERT_EQ(std::system((navbakePath() + " " + fixture + " " + out.string() + " > /dev/null").c_str()), 0);
    std::ifstream f(out, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    EXPECT_EQ(bytes, navtest::twoRoomsBake().bytes) << "the tool and the library bake alike";

    // The floor uses an area missing from the "areas" list, so the bake is refused; stderr goes to
    // a file to be searched for the input's path.
    auto bad = write("bad.json", R"({"areas": ["Walkable"], "floors": [{"area": "Lava", "rect": [0, 0, 1, 1]}]})");
    auto err = dir / "err.txt";
    EXPECT_NE(
        std::system(
            (navbakePath() + " " + bad.string() + " " + (dir / "x.bin").string() + " 2> " + err.string()).c_str()),
        0);
    std::ifstream e(err);
    std::string line((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    EXPECT_NE(line.find(bad.string()), std::string::npos) << line;
    // A refused bake leaves no output file, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.bin"));
}

} // namespace
