// A run-time texture holds memory only for the texels written into it, on its CPU copy and on what it hands
// the GPU, and an upload hands over exactly what the copy holds.
#include "engine/assets/AssetTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The process's resident bytes.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The size of the vertex-animation textures: 32 MiB of half-float texels.
constexpr int kSize = 2048;

TEST(PlayedCosts, ARunTimeTextureIsResidentOnlyWhereItHoldsTexels) {
    const std::size_t before = residentBytes();
    auto t = Texture2D::create(kSize, kSize, TextureFormat::RGBAHalf, false, true);
    EXPECT_LT(residentBytes() - before, 256u * 1024) << "a new texture is zeroed without being touched";
    // One clip's worth at the start and a few texels far into it, as two bakes place them.
    auto raw = t->rawData();
    std::memset(raw.data(), 0x3C, 100'000);
    std::memset(raw.data() + raw.size() / 2, 0x7B, 64);
    t->apply(false, false);
    // Twice what is held (the copy and the upload), with some pages to spare for the process itself.
    EXPECT_LT(residentBytes() - before, 2 * 100'000 + 512u * 1024) << "the copy and the upload hold only texels";
    ASSERT_EQ(t->uploadedData().size(), raw.size());
    EXPECT_EQ(std::memcmp(t->uploadedData().data(), raw.data(), raw.size()), 0);
}

// What an upload hands over is the copy as it stands at the apply, bytes cleared since the last one included.
TEST(PlayedCosts, AnUploadHandsOverTheCopyAsItStands) {
    struct Case {
        std::size_t at, length;
        std::byte value;
    };
    const std::vector<Case> writes = {{0, 4096, std::byte{1}},
                                      {4096 * 3 + 7, 1, std::byte{2}},
                                      {0, 4096, std::byte{0}},
                                      {4096 * 3 + 7, 1, std::byte{0}},
                                      {4096 * 100, 9000, std::byte{9}}};
    auto t = Texture2D::create(kSize, kSize, TextureFormat::RGBAHalf, false, true);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        std::memset(t->rawData().data() + writes[i].at, static_cast<int>(writes[i].value), writes[i].length);
        t->apply(false, false);
        EXPECT_EQ(std::memcmp(t->uploadedData().data(), t->rawData().data(), t->rawData().size()), 0) << "write " << i;
    }
    // Made unreadable, the last copy is what the GPU keeps.
    t->apply(false, true);
    EXPECT_TRUE(t->rawData().empty());
    EXPECT_EQ(t->uploadedData()[4096 * 100], std::byte{9});
}

} // namespace
