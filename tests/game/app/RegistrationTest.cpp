// Every component type the content names is known to the game binary's registry once the engine has started,
// whatever the binary itself names: a type missing here is a component content cannot use.
#include "engine/data/TypeRegistry.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The "type" of every entry of every "components" list, at any depth.
void collectComponentTypes(const nlohmann::json &j, std::set<std::string> &out) {
    if (j.is_object()) {
        if (auto c = j.find("components"); c != j.end() && c->is_array())
            for (const auto &component : *c)
                if (component.is_object())
                    if (auto t = component.find("type"); t != component.end() && t->is_string())
                        out.insert(t->get<std::string>());
        for (const auto &[key, value] : j.items())
            collectComponentTypes(value, out);
    } else if (j.is_array()) {
        for (const auto &value : j)
            collectComponentTypes(value, out);
    }
}

TEST(Registration, EveryComponentTypeTheContentNamesIsKnownToTheGame) {
    engine::Harness h;
    h.step();
    std::set<std::string> named;
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(fs::path(HH_SOURCE_DIR) / "content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        auto doc = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        collectComponentTypes(doc, named);
        ++files;
    }
    ASSERT_GT(files, 0);
    ASSERT_GT(named.size(), 10u) << "the content's scenes and templates name their components";
    // Engine components content may name though the sample does not yet.
    named.insert("AudioSource");
    const auto &registry = engine::data::TypeRegistry::instance();
    for (const auto &type : named)
        EXPECT_NE(registry.find(type), nullptr) << "content names component type " << type;
}

} // namespace
