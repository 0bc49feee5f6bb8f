/*
 * Checks how renderer instances become draw commands: by key, by capacity and by what changed
 * since the last pass. An instance takes a slot and each of its materials a draw group key; a pass
 * then cuts the objects of a key into commands and writes changed data to the GPU buffer. The
 * renderer's state is static, so every test starts a harness and steps it once to let the start-up
 * hooks set it up before adding anything. The later tests cover constant buffer windows, refused
 * instances and the layout of the matrix data.
 */
#include "BatchFixture.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace batchtest;
using engine::Harness;

namespace {

DrawGroupKey keyOf(int subMesh) {
    DrawGroupKey k;
    k.SubMeshIndex = subMesh;
    return k;
}

TEST(DrawGroupKeys, KeysUpToTheLimitRegisterTheNextRaisesAndAnEmptySceneDrawsNothing) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    ASSERT_TRUE(BatchRendererManager::IsInitialized()) << "set up before the first scene";
    auto empty = pass();
    EXPECT_TRUE(empty.drawCommands.empty());
    EXPECT_TRUE(empty.drawRanges.empty());

    // Counting starts from the keys already registered, because a new key's index is the count at
    // that moment.
    const int before = BatchRendererManager::KeyCount();
    for (int i = before; i < BatchRendererManager::kMaxDrawGroupKeyCount; ++i)
        ASSERT_EQ(BatchRendererManager::GetDrawGroupKeyIndex(keyOf(i)), i);
    EXPECT_EQ(BatchRendererManager::GetDrawGroupKeyIndex(keyOf(5)), 5) << "a known key keeps its index";
    // Differing only in the mirror flag is enough to make a new key, and the table is full by now.
    DrawGroupKey mirrored = keyOf(5);
    mirrored.IsNegativeScale = true;
    try {
        BatchRendererManager::GetDrawGroupKeyIndex(mirrored);
        FAIL() << "the 3001st key registered";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "DrawGroupKey count exceeds the limit.");
    }
    // The failed registration leaves the count unchanged.
    EXPECT_EQ(BatchRendererManager::KeyCount(), 3000);
}

TEST(BatchScheme, OneKeyIsCutIntoCommandsOf300) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto* mesh = a.mesh("Box");
    const auto mats = a.mats(1);
    std::vector<std::shared_ptr<BaseRendererInstance>> keep;
    // Instances pile up over the cases: 300 fill one command, one more opens a second, and 600
    // fill both.
    for (auto [count, commands] : {std::pair{300, 1}, {301, 2}, {600, 2}}) {
        while (static_cast<int>(keep.size()) < count) keep.push_back(add(mesh, mats));
        auto out = pass();
        EXPECT_EQ(Scheme::DrawCommandCount(), commands) << count << " instances";
        ASSERT_EQ(out.drawCommands.size(), static_cast<std::size_t>(commands));
        EXPECT_EQ(BatchRendererManager::Group()->batchCount(), commands) << "old batches removed";
        // Visible indices of each command are contiguous; the raw buffer numbers objects globally.
        std::uint32_t next = 0;
        for (auto& c : out.drawCommands) {
            EXPECT_EQ(c.visibleOffset, next);
            next += c.visibleCount;
        }
        EXPECT_EQ(next, static_cast<std::uint32_t>(count));
        // Object numbers run on across commands: with 301 instances, the only object of the second
        // command is number 300, not 0.
        EXPECT_EQ(out.visibleInstances[static_cast<std::size_t>(count - 1)], count - 1);
    }
    EXPECT_EQ(BatchRendererManager::Group()->meshCount(), 1) << "one registration for every instance of a mesh";
}

TEST(BatchScheme, RemovedSlotsAreReusedFirstAndTheHighestSlotFalls) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto* mesh = a.mesh("Box");
    const auto mats = a.mats(2);
    auto i0 = add(mesh, mats), i1 = add(mesh, mats), i2 = add(mesh, mats);
    // Slots 0, 1 and 2 are taken, so this leaves a gap in the middle.
    BRD_Base::RemoveRendererInstance(i1.get());
    EXPECT_FALSE(i1->_instanceIndex);
    EXPECT_EQ(i1->BatchMeshID, 0u);
    BRD_Base::RemoveRendererInstance(i1.get());   // a second removal does nothing
    EXPECT_EQ(Scheme::InstanceCount(), 2);
    auto again = add(mesh, mats);
    EXPECT_EQ(*again->_instanceIndex, 1) << "the freed slot first";
    BRD_Base::RemoveRendererInstance(i2.get());
    // With slot 2 gone the highest slot in use is 1, held by the instance that took over the gap.
    EXPECT_EQ(Scheme::MaxValidInstanceIndex(), 1);
    BRD_Base::RemoveRendererInstance(i0.get());
    // Slot 0 is already empty, so the highest slot drops from 1 straight to -1, which stands for
    // no instance at all.
    BRD_Base::RemoveRendererInstance(again.get());
    EXPECT_EQ(Scheme::MaxValidInstanceIndex(), -1);
    EXPECT_EQ(BatchRendererManager::Group()->meshCount(), 0);
    EXPECT_EQ(BatchRendererManager::Group()->materialCount(), 0) << "every registration released";
    EXPECT_TRUE(pass().drawCommands.empty());
}

TEST(BatchScheme, DirtyCommandsAreWrittenInRunsAndCopiedAsOneRange) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto* mesh = a.mesh("Box");
    std::vector<std::shared_ptr<BaseRendererInstance>> inst;
    // Every mats call makes a new material, hence a new key, so instance i ends up in command i.
    for (int i = 0; i < 10; ++i) inst.push_back(add(mesh, a.mats(1)));   // a key, so a command, each
    pass();
    ASSERT_EQ(Scheme::DrawCommandCount(), 10);
    EXPECT_EQ(Scheme::LastRuns(), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));
    // Taking the range also clears it, so the check further down sees only the bytes written by
    // the second pass.
    Scheme::Buffer().takeDirtyRange();

    // The marks come out of order and name 3 twice; the runs come back sorted, with neighbours 3
    // and 4 joined and 9 on its own.
    for (int c : {9, 3, 4, 3}) {
        const int d = *inst[static_cast<std::size_t>(c)]->_instanceIndex;
        Scheme::GetCustomDrawData(d).ObjectToWorld = glm::translate(engine::mat4(1.f), engine::vec3(c, 0, 0));
        BRD_Base::SetRendererInstanceDirty(inst[static_cast<std::size_t>(c)].get());
    }
    pass();
    EXPECT_EQ(Scheme::LastRuns(), (std::vector<std::vector<int>>{{3, 4}, {9}})) << "a double mark lists once";
    const auto range = Scheme::Buffer().takeDirtyRange();
    // Each object takes 48 bytes here, so commands 3 to 9 span bytes 144 to 480. Commands 5 to 8
    // lie inside the range although they were not rewritten.
    EXPECT_EQ(range.begin, 48u * 3);
    EXPECT_EQ(range.end, 48u * 10) << "one range from the lowest to the highest byte written";
    float x = 0;
    // Object 9 starts at byte 432. Its matrix is stored as four columns of three floats, so float
    // 9 is the x of the translation.
    std::memcpy(&x, Scheme::Buffer().bytes().data() + 48 * 9 + 9 * 4, 4);
    EXPECT_EQ(x, 9) << "the translation reached the GPU buffer";
    // The previous pass used up the dirty marks, so nothing is written now.
    pass();
    EXPECT_TRUE(Scheme::LastRuns().empty());
}

TEST(BatchScheme, MirroringMovesAnInstanceToAFlippedKey) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto i0 = add(a.mesh("Box"), a.mats(1));
    pass();
    const int key = i0->GetDrawObjectInfo(0).GroupKeyIndex, keys = BatchRendererManager::KeyCount();
    // The key changes within this call, before any pass, as the checks below show.
    BRD_Base::SetRendererInstanceDirty(i0.get(), true);
    EXPECT_TRUE(i0->IsNegativeScale);
    const int flipped = i0->GetDrawObjectInfo(0).GroupKeyIndex;
    EXPECT_NE(flipped, key);
    EXPECT_TRUE(BatchRendererManager::KeyAt(flipped).IsNegativeScale);
    auto out = pass();
    ASSERT_EQ(out.drawCommands.size(), 1u);
    EXPECT_EQ(out.drawCommands[0].flags, engine::render::DrawFlagFlipWinding);
    // Turning the mirror off finds the first key again under its old index, so the whole round
    // trip adds a single key.
    BRD_Base::SetRendererInstanceDirty(i0.get(), false);
    EXPECT_EQ(i0->GetDrawObjectInfo(0).GroupKeyIndex, key);
    EXPECT_EQ(BatchRendererManager::KeyCount(), keys + 1) << "the former key stays registered";
}

TEST(BatchScheme, ConstantBufferWindowsAreAlignedAndHoldAtMost300) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    engine::render::DrawGroup::useConstantBuffersForTesting(true);
    // Initialised again, because the start-up hooks ran before constant buffers were switched on.
    BRD_Base::Init();
    Assets a;
    auto* mesh = a.mesh("Box");
    const auto one = a.mats(1), other = a.mats(1);
    std::vector<std::shared_ptr<BaseRendererInstance>> keep;
    for (int i = 0; i < 5; ++i) keep.push_back(add(mesh, one));
    for (int i = 0; i < 301; ++i) keep.push_back(add(mesh, other));
    auto out = pass();
    // Switched back before the first ASSERT: a failing one returns from the test and would leave
    // the mode on for the others.
    engine::render::DrawGroup::useConstantBuffersForTesting(false);
    EXPECT_EQ(Scheme::CommandCapacity(), 300) << "min(65536 / 96, 300)";
    ASSERT_EQ(Scheme::DrawCommandCount(), 3);
    // The first key has 5 objects; the second has 301, cut into 300 and 1. Each object takes 96
    // bytes here.
    const std::uint32_t sizes[3] = {5 * 96, 300 * 96, 96};
    std::uint32_t end = 0;
    for (int c = 0; c < 3; ++c) {
        const DrawCommand& cmd = Scheme::GetDrawCommand(c);
        // The first window is 480 bytes long, so with offsets in steps of 256 the next one can
        // start at 512 at the earliest.
        EXPECT_EQ(cmd.GraphicsBufferOffset % 256, 0u);
        EXPECT_GE(cmd.GraphicsBufferOffset, end);
        EXPECT_EQ(cmd.WindowSize, sizes[c]);
        end = cmd.GraphicsBufferOffset + cmd.WindowSize;
        const auto* b = BatchRendererManager::Group()->batch(cmd.BatchID);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->windowOffset, cmd.GraphicsBufferOffset);
        EXPECT_EQ(b->windowSize, cmd.WindowSize);
    }
    EXPECT_LE(end, Scheme::GraphicsBufferSize());
    EXPECT_EQ(Scheme::GraphicsBufferSize(), 50000u * 96 + 2000u * 256) << "room for the worst padding";
    // Each window counts its objects from 0, unlike the raw buffer; counted over all three
    // commands this object would be number 305.
    EXPECT_EQ(out.visibleInstances[out.drawCommands[2].visibleOffset], 0) << "numbered within the window";
}

TEST(BatchScheme, RefusedAndUnplacedInstancesLeaveNoTrace) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    engine::LogCapture log;
    Assets a;
    auto* mesh = a.mesh("Tower");
    try {
        // The call throws, and the checks after the catch show that the slot, mesh and material
        // counts are as if it had never been made.
        BRD_Base::AddRendererInstance(mesh, a.mats(4), FilterSettings{});
        FAIL() << "four materials accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid index."), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Tower"), std::string::npos);
    }
    EXPECT_EQ(Scheme::InstanceCount(), 0);
    EXPECT_EQ(Scheme::MinNullInstanceIndex(), 0) << "no slot taken";
    EXPECT_EQ(BatchRendererManager::Group()->meshCount(), 0);
    EXPECT_EQ(BatchRendererManager::Group()->materialCount(), 0);
    // A null mesh is refused more mildly than too many materials: an error is logged and null
    // comes back, with no exception.
    EXPECT_EQ(BRD_Base::AddRendererInstance(nullptr, a.mats(1), FilterSettings{}), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Mesh is null"));

    // Two commands for three keys: the third key's object gets none and marks nothing dirty.
    const int ids[1] = {BRD_Base::ObjectToWorldId()}, sizes[1] = {48};
    Scheme::Init(16, 5, 96, 2, 300, ids, sizes, &BRD_Base::OnSetGpuData);
    auto k0 = add(mesh, a.mats(1)), k1 = add(mesh, a.mats(1)), k2 = add(mesh, a.mats(1));
    auto out = pass();
    EXPECT_EQ(out.drawCommands.size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2) << "Mesh is null, then one for the key left over";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "DrawCommand count exceeds the limit."));
    EXPECT_EQ(k2->GetDrawObjectInfo(0).DrawCommandIndex, -1);
    // With a command index of -1 there is no command to mark, so the next pass has nothing to
    // write.
    BRD_Base::SetRendererInstanceDirty(k2.get());
    pass();
    EXPECT_TRUE(Scheme::LastRuns().empty());
}

TEST(BatchScheme, GpuDataIsTheTopThreeRowsOfTheMatrixOrItsInverse) {
    Harness h;
    h.step();   // the start-up hooks set the renderer up
    Assets a;
    auto i0 = add(a.mesh("Box"), a.mats(1));
    pass();
    // Rotation and uneven scale together make the inverse differ from the transpose, so one cannot
    // pass for the other.
    engine::mat4 m = glm::translate(engine::mat4(1.f), engine::vec3(1, 2, 3)) *
                     glm::rotate(engine::mat4(1.f), 0.5f, engine::vec3(0, 1, 0)) *
                     glm::scale(engine::mat4(1.f), engine::vec3(2, 3, 4));
    Scheme::GetCustomDrawData(*i0->_instanceIndex).ObjectToWorld = m;
    engine::vec4 view[3];
    // The command exists only because a pass has run; its first object is the instance whose
    // matrix was set above.
    DrawCommand cmd = Scheme::GetDrawCommand(0);
    auto bytes = std::as_writable_bytes(std::span<engine::vec4>(view));
    for (int index : {0, 1}) {
        // Index 0 writes the matrix itself and index 1 its inverse; any mix-up would show in the
        // translation, which for index 0 is 1, 2, 3 in the last three floats.
        BRD_Base::OnSetGpuData(cmd, bytes, index);
        const engine::mat4 r = index == 0 ? m : glm::inverse(m);
        // Reference: rows 0-2 of every column in turn.
        float expected[12];
        for (int c = 0, k = 0; c < 4; ++c)
            for (int row = 0; row < 3; ++row) expected[k++] = r[c][row];
        // Twelve floats are read in a row across the three vectors, because the four columns of
        // three do not line up with vectors of four.
        const float* got = &view[0].x;
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(got[k], expected[k], 1e-5) << "index " << index << " value " << k;
    }
    // Only two properties are known, so index 2 raises an error.
    EXPECT_THROW(BRD_Base::OnSetGpuData(cmd, bytes, 2), std::logic_error);
}

} // namespace
