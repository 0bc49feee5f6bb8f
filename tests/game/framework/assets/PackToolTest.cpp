/*
 * Runs the Python pack script on small content folders and checks its exit status, its error text
 * and the files it lays out. Content writes JSON inputs under a temporary root, pack() runs the
 * script as a separate process, and read() and err() open what that run left behind. A test
 * therefore writes its inputs, packs, and only then reads; packing again after changing an input
 * uses the same root and output folder.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/data/Json.h"
#include "engine/testing/BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using engine::data::Json;

namespace {

// The folder lives as long as the object, so a Content per test or per case gives separate inputs
// and outputs, and the destructor clears them even when an ASSERT returns early.
struct Content {
    fs::path root = fs::temp_directory_path() / ("hh_pack_" + std::to_string(std::random_device{}()));
    Content() {
        write("settings/BuildRuntimeConfig.json", {{"format", "engine.settings/1"}, {"type", "BuildRuntimeConfig"}, {"fields", Json::object()}});
        write("packages/assets/Assets/A.json", {{"format", "engine.text/1"}, {"guid", "00000000-0000-0000-0000-00000000000a"}, {"text", "a"}});
        write("packages/assets/Assets/B.json", {{"format", "engine.text/1"}, {"guid", "00000000-0000-0000-0000-00000000000b"}, {"text", "b"}});
    }
    ~Content() { fs::remove_all(root); }
    // Creates the parent folders and replaces an existing file, which lets a test change one asset
    // and pack again.
    void write(const std::string& rel, const Json& j) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << j.dump();
    }
    // extra is appended as it stands, so it has to begin with a space. Returns the value of
    // std::system, where 0 means success; err.txt is overwritten on each run.
    int pack(const std::string& extra = "") {
        std::string cmd = "python3 " + std::string(HH_SOURCE_DIR) + "/tools/pack/pack.py --content " + root.string() +
                          " --out " + (root / "out").string() + extra + " 2>" + (root / "err.txt").string();
        return std::system(cmd.c_str());
    }
    std::string err() {
        std::ifstream in(root / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    Json read(const std::string& rel) { return Json::parse(std::ifstream(root / "out" / rel)); }
};

Json listing(Json bundles, Json packages) { return {{"bundles", bundles}, {"packages", packages}}; }

} // namespace

// P names only top, yet its bundle list comes out as top, base: the named bundle first, then what
// it depends on.
TEST(PackTool, PackagesTakeTheirBundlesDependenciesAlong) {
    Content c;
    c.write("packages/packages.json",
            listing({{{"name", "base"}, {"assets", {{{"path", "Assets/A.json"}, {"aliases", {"alias_a"}}}}}},
                     {{"name", "top"}, {"dependencies", {"base"}}, {"assets", {{{"path", "Assets/B.json"}}}}}},
                    {{{"name", "P"}, {"bundles", {"top"}}}}));
    ASSERT_EQ(c.pack(), 0) << c.err();
    auto config = c.read("Resources/GameConfigs/AssetBundleRuntimeConfig.json");
    // The config stores its records flat, each with an id, and links them by "$ref". Indexing by
    // id lets the loop below follow a package's bundle reference to the bundle's Name.
    std::map<int, Json> objects;
    for (auto& o : config["objects"]) objects[o["id"].get<int>()] = o;
    const Json* package = nullptr;
    for (auto& [id, o] : objects)
        if (o["type"] == "GameAssetPackageRuntime") package = &o;
    ASSERT_NE(package, nullptr);
    std::vector<std::string> names;
    for (auto& ref : (*package)["fields"]["AssetBundles"]) names.push_back(objects[ref["$ref"].get<int>()]["fields"]["Name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"top", "base"}));
    auto bundle = c.read("AssetBundles/base/bundle.json");
    // The last file is the manifest asset, with the bundle's name in its path: base gives
    // base.asset.
    EXPECT_EQ(bundle["files"].back()["path"], "Assets/BuildAssetBundleTemp/base.asset");
    EXPECT_TRUE(fs::exists(c.root / "out/AssetBundles/base/Assets/A.json"));
    EXPECT_TRUE(fs::exists(c.root / "out/Resources/BuildRuntimeConfig.json"));
}

TEST(PackTool, RejectsContentThatWouldMisplaceOrConfuseAssets) {
    struct Case {
        const char* what;
        Json listing;
        // A piece of the script's error output, not the whole text. It is needed because a
        // non-zero status alone could come from a different failure.
        const char* message;
    } cases[] = {
        {"an asset path leaving the content folder",
         listing({{{"name", "b"}, {"assets", {{{"path", "../../etc/passwd"}}}}}}, Json::array()), "leaves the content folder"},
        {"one guid for two files",
         listing({{{"name", "b"}, {"assets", {{{"path", "Assets/A.json"}}, {{"path", "Assets/Dup.json"}}}}}}, Json::array()),
         "already used"},
        {"a package naming an unknown bundle", listing(Json::array(), {{{"name", "P"}, {"bundles", {"nope"}}}}),
         "unknown bundle nope"},
        {"a dependency on an unknown bundle",
         listing({{{"name", "b"}, {"dependencies", {"ghost"}}, {"assets", Json::array()}}}, Json::array()),
         "unknown bundle ghost"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        Content c;
        // Has the same GUID as A.json. It is present in every case, but only the duplicate case
        // lists it in a bundle.
        c.write("packages/assets/Assets/Dup.json", {{"format", "engine.text/1"}, {"guid", "00000000-0000-0000-0000-00000000000a"}});
        c.write("packages/packages.json", k.listing);
        EXPECT_NE(c.pack(), 0);
        EXPECT_NE(c.err().find(k.message), std::string::npos) << c.err();
    }
}

TEST(PackTool, BytesTheBuildBakedAreTakenFromTheBakedFolder) {
    Content c;
    // The asset refers to its bytes by "$file", and no such file is written yet, so the first pack
    // has to fail and name it.
    c.write("packages/assets/Assets/Levels/Mesh.json", {{"format", "engine.navmesh/1"},
                                                        {"guid", "00000000-0000-0000-0000-00000000000c"},
                                                        {"data", {{"$file", "Level.navmesh.bin"}}}});
    c.write("packages/packages.json", listing({{{"name", "level"}, {"assets", {{{"path", "Assets/Levels/Mesh.json"}}}}}},
                                              {{{"name", "L"}, {"bundles", {"level"}}}}));
    EXPECT_NE(c.pack(), 0) << "neither beside the asset nor baked";
    EXPECT_NE(c.err().find("Level.navmesh.bin"), std::string::npos) << c.err();

    // The baked folder repeats the asset's path below it, so Assets/Levels/Mesh.json finds its
    // bytes in baked/Assets/Levels.
    fs::create_directories(c.root / "baked/Assets/Levels");
    std::ofstream(c.root / "baked/Assets/Levels/Level.navmesh.bin") << "mesh";
    ASSERT_EQ(c.pack(" --baked " + (c.root / "baked").string()), 0) << c.err();
    std::ifstream copied(c.root / "out/AssetBundles/level/Assets/Levels/Level.navmesh.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "mesh");
    EXPECT_EQ(c.read("AssetBundles/level/bundle.json")["files"][0]["objects"][0]["type"], "NavMesh");
}

TEST(PackTool, ShadersGetAManifestAndAMaterialNeedsItsShader) {
    Content c;
    // No bundle lists the material written below, yet its unknown shader still fails the second
    // pack.
    c.write("packages/packages.json", listing(Json::array(), Json::array()));
    auto shaderFile = [&](const std::string& name, const std::string& head) {
        fs::create_directories(c.root / "shaders");
        std::ofstream(c.root / "shaders" / name) << "#version 330 core\n" << head << "void main() {}\n";
    };
    shaderFile("Box.vert", "// shader: Game/Box\n// keywords: FOG\n");
    shaderFile("Box.frag", "// shader: Game/Box\n");
    c.write("packages/assets/Assets/M.json", {{"format", "engine.object/1"}, {"guid", "00000000-0000-0000-0000-00000000000c"},
                                              {"type", "Material"}, {"fields", {{"shader", "Game/Box"}}}});
    ASSERT_EQ(c.pack(), 0) << c.err();
    const Json manifest = c.read("Resources/Shaders/Shaders.json");
    ASSERT_EQ(manifest["shaders"].size(), 1u);
    EXPECT_EQ(manifest["shaders"][0]["name"], "Game/Box");
    // The files come out in name order, frag before vert, though vert was written first. The
    // keyword is declared in the vert file alone.
    EXPECT_EQ(manifest["shaders"][0]["files"], (Json{"Box.frag", "Box.vert"}));
    EXPECT_EQ(manifest["shaders"][0]["keywords"], (Json{"FOG"}));
    EXPECT_TRUE(fs::exists(c.root / "out/Resources/Shaders/Box.vert"));

    c.write("packages/assets/Assets/M.json", {{"format", "engine.object/1"}, {"guid", "00000000-0000-0000-0000-00000000000c"},
                                              {"type", "Material"}, {"fields", {{"shader", "Game/Missing"}}}});
    EXPECT_NE(c.pack(), 0);
    EXPECT_NE(c.err().find("Game/Missing"), std::string::npos) << c.err();
}
