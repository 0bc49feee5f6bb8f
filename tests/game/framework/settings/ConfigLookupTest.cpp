/*
 * Writes settings assets as JSON into a temporary resource folder, starts an engine on it and
 * checks which asset a config lookup returns. The build settings name a target and a branch; the
 * lookup tries the target's variant, then the branch's, then the plain asset. The tests also cover
 * what is kept between accesses, what is looked for again and what fails when an asset is absent.
 * Files that a lookup should find must be on disk before that lookup runs.
 */
#include "game/framework/settings/ConfigBase.h"

#include "engine/data/Json.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace Nerith::Framework;
using engine::data::Json;

namespace {

// A small config with one field the test assets set and one they leave out, so loaded values can
// be told from constructor defaults. describe() takes in the base's fields first, then maps the
// JSON names to members.
class DemoConfig : public GameConfig<DemoConfig> {
public:
    static constexpr std::string_view kName = "DemoConfig";
    std::string Which = "constructor";
    int Untouched = 7;
    static void describe(engine::data::Describe<DemoConfig>& d) {
        d.base<GameConfig<DemoConfig>>().field("Which", &DemoConfig::Which).field("Untouched", &DemoConfig::Untouched);
    }
};

// Owns a resource folder with a random name, so that runs at the same time do not share files. The
// tests declare it before the Harness; locals are destroyed in reverse order, so the engine is
// gone before the folder is removed.
struct Resources {
    fs::path root = fs::temp_directory_path() / ("hh_settings_" + std::to_string(std::random_device{}()));
    Resources() { fs::create_directories(root / "Resources/GameConfigs"); }
    ~Resources() { fs::remove_all(root); }
    void build(const char* target, const char* branch) {
        write("BuildRuntimeConfig", {{"format", "engine.settings/1"},
                                     {"type", "BuildRuntimeConfig"},
                                     {"fields", {{"_sdkTarget", target}, {"_gameBranch", branch}}}});
    }
    // The stored value spells out which file it came from: suffix "_B" writes DemoConfig_B.json
    // with Which set to "asset_B".
    void demo(const std::string& suffix) {
        write("GameConfigs/DemoConfig" + suffix,
              {{"format", "engine.settings/1"}, {"type", "DemoConfig"}, {"fields", {{"Which", "asset" + suffix}}}});
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // complete before any lookup.
    void write(const std::string& path, const Json& j) { std::ofstream(root / "Resources" / (path + ".json")) << j.dump(); }
};

} // namespace

TEST(ConfigLookup, PrefersTheTargetVariantThenTheBranchVariantThenThePlainAsset) {
    // None and Default mean no variant: the first case puts _None and _Default files on disk and
    // still expects the plain asset. At most one mark is set per case, for the variant that was
    // found.
    struct Case {
        const char* what;
        const char* target;
        const char* branch;
        std::vector<std::string> files;   // suffixes of DemoConfig assets present
        std::string expected;
        std::optional<GameBuildSdkTargetType> markTarget;
        std::optional<GameBranchType> markBranch;
    } cases[] = {
        {"None/Default: only the plain path", "None", "Default", {"", "_None", "_Default"}, "asset", {}, {}},
        {"target variant missing, branch variant present", "IOS_GL", "B", {"", "_B"}, "asset_B", {}, GameBranchType::B},
        {"both present: the target wins", "IOS_GL", "B", {"", "_IOS_GL", "_B"}, "asset_IOS_GL", GameBuildSdkTargetType::IOS_GL, {}},
        {"no variant applies", "Android_GooglePlay", "B", {""}, "asset", {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Resources res;
        res.build(c.target, c.branch);
        for (auto& f : c.files) res.demo(f);
        // Each case gets a new engine over its own folder, so an instance kept by the previous
        // case cannot answer for this one.
        engine::Harness h{engine::HarnessConfig{res.root}};
        DemoConfig* cfg = DemoConfig::Instance();
        ASSERT_NE(cfg, nullptr);
        EXPECT_EQ(cfg->Which, c.expected);
        EXPECT_EQ(cfg->Untouched, 7) << "a field the asset leaves out keeps the constructor's default";
        EXPECT_EQ(cfg->_sdkTarget, c.markTarget);
        EXPECT_EQ(cfg->_branch, c.markBranch);
        EXPECT_EQ(cfg->_isDefault(), !c.markTarget && !c.markBranch);
        EXPECT_EQ(DemoConfig::Instance(), cfg) << "kept for the rest of the run";
        EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 0);
    }
}

TEST(ConfigLookup, MissingAssetsFailOrAreLookedForAgain) {
    Resources res;
    res.build("IOS_CN", "Default");
    engine::Harness h{engine::HarnessConfig{res.root}};
    // No plain asset: every access fails the same way, nothing is cached.
    EXPECT_THROW(DemoConfig::Instance(), NullObjectError);
    EXPECT_THROW(DemoConfig::Instance(), NullObjectError);

    // A missing variant is looked for again by GetInstance; Instance keeps what it found.
    EXPECT_EQ(DemoConfig::GetInstance(GameBuildSdkTargetType::IOS_CN), nullptr);
    // The earlier failures were not remembered, so the plain asset is found as soon as it exists.
    res.demo("");
    DemoConfig* plain = DemoConfig::Instance();
    EXPECT_EQ(plain->Which, "asset");
    // The variant appears only after Instance() has settled on the plain asset. GetInstance()
    // finds it, while Instance() goes on returning the same plain object.
    res.demo("_IOS_CN");
    DemoConfig* variant = DemoConfig::GetInstance(GameBuildSdkTargetType::IOS_CN);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->Which, "asset_IOS_CN");
    EXPECT_EQ(DemoConfig::Instance(), plain);

    // Once the engine unloads the kept object, the next access looks it up again.
    engine::resources::unload("GameConfigs/DemoConfig");
    EXPECT_NE(DemoConfig::DefaultInstance(), nullptr);
}

TEST(ConfigLookup, WithoutBuildRuntimeConfigEveryLookupFails) {
    Resources res;
    res.demo("");
    engine::Harness h{engine::HarnessConfig{res.root}};
    // The build settings report their own absence as null, but whatever needs a target or branch
    // from them throws, even though the plain DemoConfig asset is present.
    EXPECT_EQ(BuildRuntimeConfig::Instance(), nullptr);
    EXPECT_THROW(DemoConfig::Instance(), NullObjectError);
    EXPECT_THROW(BuildRuntimeConfig::GameBranch(), NullObjectError);
}

// No engine is started: the paths come from kName plus the enum constant's own name, so renaming a
// constant changes which file is looked for.
TEST(ConfigLookup, ResourcePathsUseTheClassAndConstantNames) {
    EXPECT_EQ(DemoConfig::DefaultResourcePath(), "GameConfigs/DemoConfig");
    EXPECT_EQ(DemoConfig::SdkTargetResourcePath(GameBuildSdkTargetType::WebGl_WeiXin), "GameConfigs/DemoConfig_WebGl_WeiXin");
    EXPECT_EQ(DemoConfig::BranchResourcePath(GameBranchType::B), "GameConfigs/DemoConfig_B");
}
