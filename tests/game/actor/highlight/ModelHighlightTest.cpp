/*
 * Checks the highlight previews: for an art object a copy of its meshes is built, drawn with one
 * shared highlight material, and kept in a cache for the next show. The cache, the settings and
 * the preview root are static, so the fixture refills the settings and runs Init before each test
 * and calls Resets after it. Tests enter through Show, or through the zone and facility calls that
 * ask an owner for its art, then read the result back with Find, the two counters and the
 * material's colour. Settings must be filled before Init, which complains when there is no
 * material.
 */
#include "game/actor/highlight/ModelHighlightPreview.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace AppLogic;
using engine::vec3;

namespace {

// A zone or facility controller handing out a fixed list of art objects.
struct Owner final : HighlightArtOwner {
    std::vector<engine::GameObject *> arts;
    // Picks the colour for a facility: the build colour while false, the normal one once true.
    bool built = false;
    void GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &out) const override {
        // Appends, so whatever the caller already holds in the list is kept.
        out.insert(out.end(), arts.begin(), arts.end());
    }
    bool IsHighlightOwnerBuilt() const override { return built; }
    std::string HighlightOwnerName() const override { return "Bed"; }
};

class ModelHighlight : public ::testing::Test {
protected:
    // Declared first so that the engine is up before the materials and the mesh are built, and
    // goes down after them.
    engine::Harness h;
    engine::Material highlight, statics, other;
    engine::Mesh mesh;
    const engine::Color normal{0.4f, 0.9f, 1, 0.6f}, unbuilt{1, 0.9f, 0.3f, 0.6f};

    void SetUp() override {
        statics.shader = "Hearthold/Static";
        other.shader = "Hearthold/Shadow";
        mesh.name = "Box";
        ModelHighlightSettings &s = ModelHighlightPreview::Settings();
        // The settings outlive a test, and one test below sets the material to null, so all fields
        // are put back to their defaults before being filled.
        s = {};
        s.Material = &highlight;
        s.ModelHighlightColor = normal;
        s.BuildFacilityModelHighlightColor = unbuilt;
        // The list holds asset paths, while the static material above carries the short name
        // Hearthold/Static. The two must still match, and so must a material that names its shader
        // by the full path, as the skinned case does. Hearthold/Shadow is left out on purpose to
        // give a mesh that is not copied.
        s.NeedModelHighlightShaderList = {"Shaders/Hearthold/Static.shader", "Shaders/Hearthold/FastSkin.shader"};
        ModelHighlightPreview::Init();
    }
    void TearDown() override { ModelHighlightPreview::Resets(); }

    // An art object with one mesh child drawn with the given material.
    engine::GameObject *Art(const std::string &name, engine::Material *material, vec3 at = vec3(0)) {
        auto *art = engine::world().createObject(name);
        art->transform().setPosition(at);
        // The renderer sits on a child, so a copy has to search below the art object and not only
        // on it.
        auto *part = engine::world().createObject("Part", &art->transform());
        part->addComponent<engine::MeshFilter>()->mesh = engine::Ref<engine::Mesh>(&mesh);
        part->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        return art;
    }
    // Reads the colour back from the shared material, where the last show left it.
    engine::Color BaseColor() const {
        const glm::vec4 v = highlight.getVector(engine::shader::propertyToId("_BaseColor"));
        return {v.x, v.y, v.z, v.w};
    }
};

TEST_F(ModelHighlight, ACopyIsBuiltOncePerArtAndAZoneShowsAllItsArtTogether) {
    Owner zone;
    for (const char *n : {"Lv1", "Sign", "Door"}) zone.arts.push_back(Art(n, &statics));
    ModelHighlightPreview::HighlightDevZoneCurrentArtModel(&zone);
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 3);
    EXPECT_EQ(ModelHighlightPreview::ShownCount(), 3);
    // The address is kept to prove that the second highlight reuses the copy; equal counts alone
    // would also hold if it were rebuilt.
    const engine::GameObject *copy = ModelHighlightPreview::Find(zone.arts[0])->Preview.get();
    ModelHighlightPreview::HighlightDevZoneCurrentArtModel(&zone);
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 3);
    EXPECT_EQ(ModelHighlightPreview::Find(zone.arts[0])->Preview.get(), copy);
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().child(0)->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial(), &highlight);

    // Hiding only changes what is shown. The three copies stay cached for the next highlight.
    ModelHighlightPreview::HideAll();
    EXPECT_EQ(ModelHighlightPreview::ShownCount(), 0);
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 3);
    // A level entry empties the cache and keeps the root.
    engine::GameObject *root = ModelHighlightPreview::PreviewRoot();
    ModelHighlightPreview::Resets();
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 0);
    // The frame lets the destroyed copies leave the root before its children are counted.
    h.step();
    EXPECT_EQ(ModelHighlightPreview::PreviewRoot(), root);
    EXPECT_EQ(root->transform().childCount(), 0);
}

// An art object without a matching mesh must not be cached as an empty copy, or the second Show,
// after its material has changed, would find that entry and build nothing.
TEST_F(ModelHighlight, OnlyMeshesUnderListedShadersAreCopiedAndRetriedLater) {
    engine::GameObject *shadowOnly = Art("Shadow", &other);
    ModelHighlightPreview::Show(shadowOnly, false, false);
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 0);
    shadowOnly->transform().child(0)->gameObject().getComponent<engine::MeshRenderer>()->setSharedMaterial(&statics);
    ModelHighlightPreview::Show(shadowOnly, false, false);
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 1);

    // A skinned mesh is copied as stored, from its own shared mesh.
    engine::Material skin;
    skin.shader = "Shaders/Hearthold/FastSkin.shader";
    auto *actor = engine::world().createObject("Tenant");
    auto *skinned = engine::world().createObject("Body", &actor->transform())->addComponent<engine::SkinnedMeshRenderer>();
    skinned->sharedMesh = engine::Ref<engine::Mesh>(&mesh);
    skinned->setSharedMaterial(&skin);
    ModelHighlightPreview::Show(actor, false, false);
    const ModelHighlightPreviewState *state = ModelHighlightPreview::Find(actor);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->Preview->transform().childCount(), 1);
    // The copy of a skinned mesh is a plain mesh filter on the very same mesh, so it shows the
    // stored shape and not the current pose.
    EXPECT_EQ(state->Preview->transform().child(0)->gameObject().getComponent<engine::MeshFilter>()->mesh.get(), &mesh);
}

// The copy is pushed 0.15 towards the main camera. This camera looks straight down, so the push is
// (0, 0.15, 0) and the copy of the art at (3, 0, 4) stands at (3, 0.15, 4).
TEST_F(ModelHighlight, TheCopyKeepsTheMeshesWorldScaleAndStandsTowardsTheCamera) {
    auto *camGo = engine::world().createObject("Camera");
    camGo->tag = "MainCamera";
    camGo->addComponent<engine::Camera>();
    camGo->transform().setRotation(glm::angleAxis(glm::radians(90.f), vec3(1, 0, 0))); // looking down
    engine::GameObject *art = Art("Lv1", &statics, vec3(3, 0, 4));
    art->transform().setLocalScale(vec3(2));
    ModelHighlightPreview::Show(art, false, false);
    const ModelHighlightPreviewState *state = ModelHighlightPreview::Find(art);
    ASSERT_NE(state, nullptr);
    const vec3 towards = -camGo->transform().forward() * 0.15f;
    const vec3 at = state->Preview->transform().position();
    EXPECT_NEAR(at.x, 3 + towards.x, 1e-4f);
    EXPECT_NEAR(at.y, towards.y, 1e-4f);
    EXPECT_NEAR(at.z, 4 + towards.z, 1e-4f);
    // The art is scaled by 2 and its part by 1. The part's local scale must remain 1, so the
    // factor 2 belongs on the copy's root; having it on both would draw the mesh at four times its
    // size.
    const vec3 local = state->Preview->transform().child(0)->localScale();
    EXPECT_NEAR(local.x, 1, 1e-5f);
    EXPECT_NEAR(local.y, 1, 1e-5f);
    EXPECT_NEAR(local.z, 1, 1e-5f);
}

// All copies share one material, so its colour is that of the latest show. The second call finds
// the copy in the cache and must still set the colour, since the facility has been built in the
// meantime.
TEST_F(ModelHighlight, EveryShowSetsTheSharedColourAnew) {
    Owner facility;
    facility.arts.push_back(Art("Bed", &statics));
    ModelHighlightPreview::HighlightFacilityCurrentArtModel(&facility);
    EXPECT_EQ(BaseColor(), unbuilt);
    facility.built = true;
    ModelHighlightPreview::HighlightFacilityCurrentArtModel(&facility);
    EXPECT_EQ(BaseColor(), normal);

    engine::LogCapture log;
    // A null owner and an owner without art each end in a warning. The second names the owner,
    // whose fixed name is Bed.
    ModelHighlightPreview::HighlightFacilityCurrentArtModel(nullptr);
    Owner empty;
    ModelHighlightPreview::HighlightFacilityCurrentArtModel(&empty);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "[Highlight] facilityController is null"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "[Highlight] No art objects found for facility: Bed"));
}

// SetUp has already run Init with a material, so the capture starts only now and counts just the
// second Init. The count is still 1 after the highlight: showing without a material stays silent
// and caches nothing.
TEST_F(ModelHighlight, WithoutAMaterialInitLogsOnceAndNothingShows) {
    ModelHighlightPreview::Settings().Material = nullptr;
    engine::LogCapture log;
    ModelHighlightPreview::Init();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    Owner zone;
    zone.arts.push_back(Art("Lv1", &statics));
    EXPECT_NO_THROW(ModelHighlightPreview::HighlightDevZoneCurrentArtModel(&zone));
    EXPECT_EQ(ModelHighlightPreview::CachedCount(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

} // namespace
