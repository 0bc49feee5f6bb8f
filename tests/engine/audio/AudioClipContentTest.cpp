/*
 * Loads audio clip documents through the asset loader and checks the AudioClip objects that come
 * out. One test builds its document in memory with null samples, the other walks the sample audio
 * folder and compares clip lengths with the WAV data. Both register the audio content types on the
 * shared registry before they load.
 */
#include "engine/assets/Formats.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Json.h"
#include "engine/testing/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Passing nullptr for samples gives a JSON null, which makes the clip a placeholder.
data::Json clipDoc(data::Json samples) {
    return {{"format", audio::kAudioClipFormat}, {"guid", "283acbe6-2598-5f63-8b5e-4101e43670f3"}, {"length", 0.25},
            {"channels", 2}, {"frequency", 22050}, {"samples", samples}};
}

TEST(AudioClipContent, APlaceholderClipHasItsLengthAndNoSamples) {
    // Both tests register on the same registry, so a second registration in one process has to be
    // harmless.
    audio::registerContent(data::TypeRegistry::instance());
    data::ReadContext ctx;
    auto objects = assets::loadDocument(clipDoc(nullptr), ctx);
    ASSERT_EQ(objects.size(), 1u);
    auto* clip = dynamic_cast<AudioClip*>(objects[0].object.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.25f);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_TRUE(clip->samples.data.empty());
}

// Every sample clip loads with its WAV beside it, and the WAV's length matches the clip's.
TEST(AudioClipContent, TheSampleClipsLoadWithTheirSamples) {
    audio::registerContent(data::TypeRegistry::instance());
    const auto dir = std::filesystem::path(HH_SOURCE_DIR) / "content" / "packages" / "assets" / "Assets" / "Audio";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        data::ReadContext ctx;
        ctx.directory = dir;
        ctx.source = entry.path().string();
        auto objects = assets::loadDocument(assets::readJsonFile(entry.path()), ctx);
        // An ASSERT leaves the whole test, not just this turn of the loop, so the files after a
        // bad one go unchecked.
        ASSERT_EQ(objects.size(), 1u);
        auto* clip = dynamic_cast<AudioClip*>(objects[0].object.get());
        ASSERT_NE(clip, nullptr);
        const auto& wav = clip->samples.data;
        // The data must be longer than the 44 header bytes, or the four-byte read and the unsigned
        // subtraction below would go out of range.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        // One second at 22050 Hz is 44100 data bytes: 44100 / 2 / 22050 = 1. The cast to double
        // keeps the divisions from truncating.
        const double seconds = static_cast<double>(wav.size() - 44) / 2 / clip->frequency;   // 16-bit mono
        EXPECT_NEAR(seconds, clip->length, 1e-3);
        ++clips;
    }
    // Without this check a folder with no JSON files would pass, since the loop body would never
    // run.
    EXPECT_GT(clips, 0);
}

} // namespace
