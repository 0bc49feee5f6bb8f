/*
 * Checks which render instances survive culling, first through the serial IsRendererVisible and
 * then through the full pass. The serial checks build a BaseCullingData by hand, prepare the
 * accelerated plane table and ask for one verdict at one scene level of detail. The box checks
 * cover the step before that, where a local box and a matrix become the world box the planes are
 * tested against. The last test fills the scheme with random boxes, runs the pass and compares its
 * flags slot by slot with the serial verdict, so the serial function is the reference for the
 * parallel one.
 */
#include "BatchFixture.h"

#include "engine/jobs/Jobs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace batchtest;
using engine::Harness;
using engine::vec3;

namespace {

// Visible and its own last level, so neither flag can hide it and the planes alone decide the
// result. The two vectors are the minimum and maximum corners.
BaseCullingData box(vec3 lo, vec3 hi) {
    BaseCullingData d;
    d.IsVisible = true;
    d.IsLastLod = true;
    d.RendererAABB = {lo, hi};
    return d;
}

bool test(const BaseCullingData& d, const std::vector<CullingPlane>& planes, std::uint8_t lod = 0) {
    std::int32_t table[18];
    // The table is built from the same planes, in the same order, that the next call receives, so
    // the two must be kept in step.
    BuildAabbAcceleratedData(planes.data(), static_cast<int>(planes.size()), table);
    return IsRendererVisible(d, planes.data(), table, static_cast<int>(planes.size()), lod);
}

TEST(RendererCulling, PlanesHideOnlyBoxesWhollyOutsideOne) {
    // Keep x >= 0 and y >= 0 and z <= 10.
    const std::vector<CullingPlane> planes = {{{1, 0, 0}, 0}, {{0, 1, 0}, 0}, {{0, 0, -1}, 10}};
    // A plane keeps the points where dot(normal, p) + distance >= 0. For the third plane a box
    // with least z 11 gives at best -11 + 10 = -1 and is hidden. A box whose greatest x is 0 gives
    // exactly 0 on the first plane and stays.
    struct Case {
        const char* what;
        BaseCullingData d;
        bool visible;
    } cases[] = {
        {"inside", box({1, 1, 1}, {2, 2, 2}), true},
        {"a face on a plane", box({-1, 1, 1}, {0, 2, 2}), true},
        {"outside one plane", box({-3, 1, 1}, {-1, 2, 2}), false},
        {"beyond the third plane", box({1, 1, 11}, {2, 2, 12}), false},
        {"straddling two planes", box({-1, -1, 1}, {0.5f, 0.5f, 2}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(test(c.d, planes), c.visible) << c.what;
    // The wedge x >= |y|: a box wholly left of its edge still meets both planes' extensions, so it stays.
    const float k = std::sqrt(0.5f);
    // Each plane is tested alone against the box corner farthest along its normal. For the first
    // plane that corner is (-0.5, 1), giving 0.707 * 0.5 = 0.35, and for the second it is (-0.5,
    // -1), again 0.35. Neither plane rejects the box, although no point of it lies in the wedge.
    EXPECT_TRUE(test(box({-1, -1, 0}, {-0.5f, 1, 1}), {{{k, k, 0}, 0}, {{k, -k, 0}, 0}})) << "the corner case";
    EXPECT_TRUE(test(box({-3, 1, 1}, {-1, 2, 2}), {planes[1], planes[2]})) << "only the pass's planes are tested";
    EXPECT_TRUE(test(box({-3, -3, -3}, {-1, -1, -1}), {})) << "no planes, nothing culled";
    BaseCullingData hidden = box({1, 1, 1}, {2, 2, 2});
    // The box lies inside every plane, so a false result can come from the flags alone. IsVisible
    // is put back before IsCulling is set, so that each flag is shown to hide the box by itself.
    hidden.IsVisible = false;
    EXPECT_FALSE(test(hidden, planes));
    hidden.IsVisible = true;
    hidden.IsCulling = true;
    EXPECT_FALSE(test(hidden, planes));
}

TEST(RendererCulling, EachLevelOfDetailDrawsAtItsSceneLevelAndTheLastAboveIt) {
    auto lod = [](std::uint8_t level, bool last) {
        BaseCullingData d = box({0, 0, 0}, {1, 1, 1});
        d.LodLevel = level;
        d.IsLastLod = last;
        return d;
    };
    const BaseCullingData three[3] = {lod(0, false), lod(1, false), lod(2, true)};
    // With no planes only the level decides. Scene levels 0, 1 and 2 each show the entry of the
    // same number, and scene level 3, which has no entry of its own, falls back to entry 2 because
    // that one is marked last.
    for (std::uint8_t scene = 0; scene <= 3; ++scene)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(test(three[i], {}, scene), i == std::min<int>(scene, 2)) << "scene " << int(scene) << " lod " << i;
    // A mesh with a single level is both level 0 and the last, so it must show at every scene
    // level.
    for (std::uint8_t scene = 0; scene <= 3; ++scene) EXPECT_TRUE(test(lod(0, true), {}, scene));
}

TEST(RendererCulling, WorldBoxesEncloseTheTurnedLocalBox) {
    BaseCullingData d;
    // The bounds are given as centre and half extents, so this is a box from -1 to 1 on each axis.
    // Turned 45 degrees about y, its half width in x and z becomes cos 45 + sin 45 = 1.414, while
    // y keeps 1.
    d.InitBounds({vec3(0), vec3(1)});
    const engine::mat4 turned = glm::rotate(engine::mat4(1.f), glm::radians(45.f), vec3(0, 1, 0));
    const engine::Bounds b = d.CalculateRendererBounds(turned);
    EXPECT_NEAR(b.extents.x, std::sqrt(2.f), 1e-5);
    EXPECT_NEAR(b.extents.y, 1, 1e-5);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.f), 1e-5);
    d.InitBounds({vec3(1, 0, 0), vec3(0)});
    // The scale applies first and the move second: (1, 0, 0) * 3 = (3, 0, 0), then + (0, 5, 0)
    // gives (3, 5, 0). With zero extents both corners must land exactly there.
    d.UpdateRendererBounds(glm::translate(engine::mat4(1.f), vec3(0, 5, 0)) * glm::scale(engine::mat4(1.f), vec3(3)));
    EXPECT_EQ(d.RendererAABB.Min, vec3(3, 5, 0)) << "a point box at the moved centre";
    EXPECT_EQ(d.RendererAABB.Max, vec3(3, 5, 0));
    // Column 3 holds the translation, so (1, 2, 3) goes to (8, 10, 12). Dividing by the w of 2
    // would give (4, 5, 6) instead.
    engine::mat4 m(1.f);
    m[3] = engine::vec4(7, 8, 9, 2);   // the bottom row is ignored: no projective divide
    EXPECT_EQ(CalculateRendererBoundsJob::MultiplyPoint3x4(m, vec3(1, 2, 3)), vec3(8, 10, 12));
}

TEST(RendererCulling, TheParallelPassAgreesWithTheSerialTest) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto* mesh = a.mesh("Box");
    const auto mats = a.mats(1);
    // Holds a reference to each instance so that they live on until the pass has run.
    std::vector<std::shared_ptr<BaseRendererInstance>> keep;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60), size(0, 8);
    for (int i = 0; i < BRD_Base::kMaxInstanceCount; ++i) {
        auto inst = add(mesh, mats);
        const vec3 lo(pos(rng), pos(rng), pos(rng));
        // Overwrites the box directly, so the boxes under test don't depend on the mesh or on a
        // transform.
        inst->GetCullingData().RendererAABB = {lo, lo + vec3(size(rng), size(rng), size(rng))};
        keep.push_back(inst);
    }
    const std::vector<CullingPlane> planes = {{glm::normalize(vec3(1, 0.2f, 0)), 10}, {{-1, 0, 0}, 30},
                                              {{0, 1, 0}, 20},   {{0, -1, 0}, 20},
                                              {{0, 0, 1}, 5},    {glm::normalize(vec3(0.1f, 0, -1)), 40}};
    auto out = pass(planes);
    auto flags = Scheme::RendererVisibility();
    int visible = 0;
    for (int i = 0; i < BRD_Base::kMaxInstanceCount; ++i) {
        // The flag and the culling data are read through the same slot number, so the comparison
        // holds whatever order the instances were given their slots in.
        const bool serial = test(Scheme::GetCullingData(i), planes);
        ASSERT_EQ(flags[static_cast<std::size_t>(i)], serial) << "slot " << i;
        visible += serial;
    }
    // These loose bounds make sure the random boxes exercise both outcomes. If almost everything
    // were shown or hidden, the agreement above would prove little.
    EXPECT_GT(visible, 100);
    EXPECT_LT(visible, 9900);
    EXPECT_EQ(out.visibleInstanceCount, visible);
}

} // namespace
