/*
 * Drives the audio service frame by frame through an engine harness and checks which background
 * layer is heard, how layer fades hand over, and how pooled sound sources are taken and returned.
 * The fixture fills the shared AudioConfig with clips it owns and installs a resolver that maps
 * asset references back to them, so playback needs no real assets. Tests then issue calls on
 * AudioManager, advance time with the harness and read the sources' state. The last tests check
 * the settings asset and the clip names directly.
 */
#include "game/framework/audio/AudioManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using namespace engine;
using namespace Nerith::Framework;
using namespace Nerith::Framework::Audio;
using Id = AudioBgmLayerId;
using Name = AudioClipName;

namespace {

// An app data folder with the build settings and an audio settings asset of the given fields.
std::filesystem::path dataWithAudioConfig(const std::string &fields) {
    // The process id separates test programs running at the same moment, and the counter separates
    // calls within one of them, so no two fixtures share a folder.
    static int n = 0;
    auto dir =
        std::filesystem::temp_directory_path() / ("hh-audio-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir / "Resources" / "GameConfigs");
    std::ofstream(dir / "Resources" / "BuildRuntimeConfig.json")
        << R"({"format": "engine.settings/1", "type": "BuildRuntimeConfig", "fields": {}})";
    std::ofstream(dir / "Resources" / "GameConfigs" / "AudioConfig.json")
        << R"({"format": "engine.settings/1", "type": "AudioConfig", "fields": )" << fields << "}";
    return dir;
}

// Clips of 10 s behind their names, resolved as the asset service would.
struct AudioManagerTest : ::testing::Test {
    // Declared before the harness because members are built in declaration order and the harness
    // configuration takes this path.
    std::filesystem::path data = dataWithAudioConfig("{}");
    Harness h{HarnessConfig{data}};
    // Owns the clips. The resolver hands out raw pointers into this map, so an entry has to stay
    // in place while a source may still play it.
    std::map<Name, std::unique_ptr<AudioClip>> clips;

    ~AudioManagerTest() override { std::filesystem::remove_all(data); }

    AudioManagerTest() {
        for (Name n : {Name::bgm_map_1, Name::bgm_map_2, Name::bgm_loading, Name::bgm_worldmap,
                       Name::bgm_car_dealership, Name::bgm_collection_card, Name::sfx_ui_common_click}) {
            auto c = std::make_unique<AudioClip>();
            c->name = std::string(AudioClipNameToString(n));
            // The click is short enough for a one-shot to end within a 0.3 s wait, while 10 s
            // music outlasts every wait in these tests.
            c->length = n == Name::sfx_ui_common_click ? 0.2f : 10.f;
            // The first field carries the enum value plus one, and the resolver below subtracts it
            // again. A name with value 531 is stored as 532 and looked up as 531.
            AudioConfig::Instance()->AudioPrefabs[n] = AssetPathRef(static_cast<int>(n) + 1, 1, 1, 1, 1);
            clips[n] = std::move(c);
        }
        // Gives null for a reference whose name was not put in the map, which stands for an asset
        // that cannot be found.
        AudioConfig::SetClipResolver([this](const AssetPathRef &r) -> AudioClip * {
            auto it = clips.find(static_cast<Name>(r._val0 - 1));
            return it == clips.end() ? nullptr : it->second.get();
        });
        h.step(); // start-up: the audio service hooks its per-frame step
    }

    // The layer must already have been set by the test, since the result of the lookup is
    // dereferenced directly.
    AudioSource &source(Id id) { return *AudioManager::FindBgmLayer(id)->AudioState->AudioSource.get(); }
    // Both conditions are needed: a layer can go on playing at volume 0, and a paused source makes
    // no sound whatever its volume.
    bool heard(Id id) {
        auto &s = source(id);
        return s.isPlaying() && s.volume() > 0;
    }
    std::string clipOn(Id id) {
        auto c = source(id).clip();
        return c ? c->name : "";
    }
    // Puts music on the Sim layer with a 0.3 s fade and full volume. The last argument is the
    // volume left to the layers that lose to this one: 0 silences them, 0.3 keeps them quietly
    // audible.
    void level(Name clip = Name::bgm_map_1, float other = 0) {
        AudioManager::SetBgmLayer(Id::Sim, clip, std::nullopt, 0.3f, 1, other);
    }
};

// Runs the same handover for three page layers in one fixture, so each round also proves that the
// previous one left the level music ready to be taken over again.
TEST_F(AudioManagerTest, APageLayerTakesOverTheLevelMusicAndGivesItBack) {
    const std::pair<Id, Name> pages[] = {{Id::CollectionBook, Name::bgm_collection_card},
                                         {Id::CarDealerShip, Name::bgm_car_dealership},
                                         {Id::WorldMap, Name::bgm_worldmap}};
    level();
    h.stepFor(1);
    ASSERT_TRUE(heard(Id::Sim));
    for (auto [page, clip] : pages) {
        SCOPED_TRACE(static_cast<int>(page));
        AudioManager::SetBgmLayer(page, clip, std::nullopt, 0.3f, 1, 0);
        // Slightly longer than the 0.3 s fade, so both layers have reached their final volumes.
        h.stepFor(0.35);
        EXPECT_TRUE(heard(page));
        // Compared exactly, because a finished fade has to land on its target and not merely near
        // it.
        EXPECT_EQ(source(page).volume(), 1.f);
        EXPECT_TRUE(source(Id::Sim).isPaused()); // faded to 0, then paused
        EXPECT_EQ(source(Id::Sim).volume(), 0.f);

        AudioManager::MuteBGM(page, 0.3f);
        // Half of the fade. Together with the 0.2 s below it makes 0.35 s, just past the end.
        h.stepFor(0.15);
        EXPECT_TRUE(source(Id::Sim).isPaused()); // stays paused while it fades back in
        h.stepFor(0.2);
        EXPECT_TRUE(heard(Id::Sim));
        EXPECT_EQ(source(Id::Sim).volume(), 1.f);
        EXPECT_TRUE(source(page).isPaused());
        EXPECT_EQ(clipOn(Id::Sim), "bgm_map_1");
    }
}

TEST_F(AudioManagerTest, TheCardAlbumKeepsTheLevelMusicPlayingQuietly) {
    level();
    h.stepFor(1);
    // The last argument of 0.3 is what separates this from a full takeover: the level layer fades
    // to that volume and never gets paused.
    AudioManager::SetBgmLayer(Id::CollectionBook, Name::bgm_collection_card, std::nullopt, 0.3f, 1, 0.3f);
    h.stepFor(0.5);
    EXPECT_TRUE(source(Id::Sim).isPlaying());
    EXPECT_FLOAT_EQ(source(Id::Sim).volume(), 0.3f);
    AudioManager::MuteBGM(Id::CollectionBook, 0.3f);
    h.stepFor(0.15);
    EXPECT_TRUE(source(Id::Sim).isPlaying()); // audible all the way back
    // The fade runs from 0.3 back to 1, so halfway through the volume must lie strictly between
    // them. The exact curve is left open.
    EXPECT_GT(source(Id::Sim).volume(), 0.3f);
    EXPECT_LT(source(Id::Sim).volume(), 1.f);
    h.stepFor(0.2);
    EXPECT_EQ(source(Id::Sim).volume(), 1.f);
}

TEST_F(AudioManagerTest, AClipChangedWhileSilentStartsFromTheBeginningWhenChosen) {
    level();
    h.stepFor(1);
    AudioManager::SetBgmLayer(Id::CollectionBook, Name::bgm_collection_card, std::nullopt, 0.3f, 1, 0.3f);
    h.stepFor(0.5);
    // The level layer is not the chosen one here, so the new clip is only remembered. Swapping
    // happens when the layer is chosen again.
    level(Name::bgm_map_2, 0);
    h.stepFor(0.5);
    EXPECT_EQ(clipOn(Id::Sim), "bgm_map_1"); // the old clip plays on, unheard
    EXPECT_TRUE(source(Id::Sim).isPlaying());
    EXPECT_EQ(source(Id::Sim).volume(), 0.f);

    AudioManager::MuteBGM(Id::CollectionBook, 0.3f);
    // Checked with no frame in between: the mute call itself chooses the level layer, swaps the
    // clip and starts it from volume 0.
    EXPECT_EQ(clipOn(Id::Sim), "bgm_map_2");
    EXPECT_EQ(source(Id::Sim).volume(), 0.f);
    h.stepFor(0.35);
    EXPECT_TRUE(heard(Id::Sim));
    // About 0.35 s have passed since the swap. Had the position of the old clip been carried over,
    // it would read near 2.35 s, after the 2 s played before.
    EXPECT_NEAR(source(Id::Sim).time(), 0.35, 0.03);
}

TEST_F(AudioManagerTest, TheMusicSwitchPausesEverythingAndResumesTheLowestLayerAtOnce) {
    level();
    // WorldMap outranks Sim, so it is the layer that has to come back once the switch is on again.
    AudioManager::SetBgmLayer(Id::WorldMap, Name::bgm_worldmap, std::nullopt, 0.3f, 1, 0);
    h.stepFor(1);
    AudioManager::SetIsBgmEnabled(false);
    // The fallback of 1 differs from the expected 0, so the check fails if the setting was never
    // written.
    EXPECT_EQ(prefs::getInt("IsBgmEnabled", 1), 0);
    for (Id id : {Id::Sim, Id::WorldMap}) {
        EXPECT_FALSE(source(id).isPlaying());
        EXPECT_EQ(source(id).volume(), 0.f);
    }
    AudioManager::SetIsBgmEnabled(true);
    // No frame runs after the switch, so full volume here shows that resuming skips the fade.
    EXPECT_TRUE(heard(Id::WorldMap));
    EXPECT_EQ(source(Id::WorldMap).volume(), 1.f);
    EXPECT_FALSE(source(Id::Sim).isPlaying());
}

TEST_F(AudioManagerTest, LayerOrderAndVolumeDoNotFollowCallOrder) {
    // The launch page's music first, then the level: the lower layer wins whatever came first.
    AudioManager::SetBgmLayer(Id::LoginBGM, Name::bgm_loading, std::nullopt, 0.3f, 1, 0);
    h.stepFor(0.5);
    EXPECT_TRUE(heard(Id::LoginBGM));
    level();
    h.stepFor(0.5);
    EXPECT_TRUE(heard(Id::Sim));
    // The login layer was set first and is still set, yet it yields to Sim.
    EXPECT_FALSE(source(Id::LoginBGM).isPlaying());

    // Zero fade times make these calls take effect at once, so the volume can be read without
    // stepping. The layer keeps the 0.5 of its first call.
    AudioManager::SetBgmLayer(Id::WorldMap, Name::bgm_worldmap, std::nullopt, 0, 0.5f, 0);
    AudioManager::MuteBGM(Id::WorldMap, 0);
    AudioManager::SetBgmLayer(Id::WorldMap, Name::bgm_worldmap, std::nullopt, 0, 1.f, 0); // volume ignored
    EXPECT_EQ(source(Id::WorldMap).volume(), 0.5f);
    // The same tweener afterwards shows that asking again for what the layer already plays starts
    // no new fade.
    auto fade = AudioManager::FindBgmLayer(Id::WorldMap)->FadeTweener;
    AudioManager::SetBgmLayer(Id::WorldMap, Name::bgm_worldmap, std::nullopt, 0.3f, 1.f, 0); // nothing to do
    EXPECT_EQ(AudioManager::FindBgmLayer(Id::WorldMap)->FadeTweener, fade);
}

TEST_F(AudioManagerTest, SoundsOffGiveNoSourceAndSwitchingOffStopsAllAtOnce) {
    int stops = 0;
    // The handler writes to the counter above, which is declared first and therefore outlives the
    // subscription.
    ScopedSubscription sub =
        EventBus::Global().Subscribe<AllSoundStopEvent>([&](const AllSoundStopEvent &) { ++stops; });
    auto *a = AudioManager::PlaySound(Name::sfx_ui_common_click, std::nullopt, true, false);
    auto *b = AudioManager::PlaySound(Name::bgm_map_1);
    ASSERT_TRUE(a && b);
    AudioManager::SetIsSoundEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(AudioManager::SoundStates().empty());
    // One event covers the whole switch-off, although two sounds were stopped.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(prefs::getInt("IsSoundEnabled", 1), 0);

    // Taken after the switch-off, so an equal count below proves that a refused sound takes
    // nothing from the pool.
    int free = AudioSourcePool::FreeCount();
    EXPECT_EQ(AudioManager::PlaySound(Name::sfx_ui_common_click), nullptr);
    EXPECT_EQ(AudioSourcePool::FreeCount(), free);
    AudioManager::SetIsSoundEnabled(true);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(a->isPlaying()); // turning sounds on starts nothing
}

TEST_F(AudioManagerTest, OneShotsReturnToThePoolAndLoopsWaitForStopSound) {
    auto *shot = AudioManager::PlaySound(Name::sfx_ui_common_click);
    // The caller still gets a source, but with nothing to play it is recycled on the next frame.
    auto *silent = AudioManager::PlaySound(Name::sfx_ui_tenant_upgrade); // no clip behind the name
    auto *loop = AudioManager::PlaySound(Name::sfx_ui_common_click, std::nullopt, true, false);
    ASSERT_TRUE(shot && silent && loop);
    EXPECT_FALSE(silent->isPlaying());
    h.step();
    EXPECT_EQ(AudioManager::SoundStates().size(), 2u); // the clipless one went back at once
    // Longer than the 0.2 s click, so the one-shot has ended and just the loop is left.
    h.stepFor(0.3);
    EXPECT_EQ(AudioManager::SoundStates().size(), 1u);
    EXPECT_TRUE(loop->isPlaying());
    int free = AudioSourcePool::FreeCount();
    AudioManager::StopSound(loop, 0);
    // Stopping twice must be harmless: the free count below rises by one, not two, so the same
    // source is never in the pool twice.
    AudioManager::StopSound(loop, 0);
    EXPECT_EQ(AudioSourcePool::FreeCount(), free + 1);
    EXPECT_FALSE(loop->isPlaying());

    // After warm-up the pool makes no new sources.
    std::size_t made = AudioSourcePool::Root()->getComponents<AudioSource>().size();
    // Three sources were in use together above and all are back by now, so three more sounds fit
    // without creating another.
    for (int i = 0; i < 3; ++i)
        AudioManager::PlaySound(Name::sfx_ui_common_click);
    EXPECT_EQ(AudioSourcePool::Root()->getComponents<AudioSource>().size(), made);
    EXPECT_EQ(AudioSourcePool::Root()->name, "AudioSourcePool");
}

TEST_F(AudioManagerTest, ASourceDestroyedFromOutsideLeavesTheList) {
    auto *s = AudioManager::PlaySound(Name::sfx_ui_common_click, std::nullopt, true, false);
    // Bypasses StopSound, so the audio service has to notice on its next step that the source is
    // gone and drop the entry.
    world().destroyImmediate(s);
    h.step();
    EXPECT_TRUE(AudioManager::SoundStates().empty());
    EXPECT_NE(AudioManager::PlaySound(Name::sfx_ui_common_click), nullptr);
}

TEST_F(AudioManagerTest, AStopFadeRecyclesAfterHalfASecondOfRealTimeAtTimeScaleZero) {
    // With scaled time frozen, the fade can only finish if it runs on unscaled time.
    h.engine().time().timeScale = 0;
    auto *s = AudioManager::PlaySound(Name::sfx_ui_common_click, std::nullopt, true, false);
    int free = AudioSourcePool::FreeCount();
    AudioManager::StopSound(s, 0.5f);
    // The sound leaves the list as soon as the fade starts, but its source stays out of the pool
    // until the fade ends, so nobody else can be given a source that is still audible.
    EXPECT_TRUE(AudioManager::SoundStates().empty());
    h.stepFor(0.45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->volume(), 0.f);
    EXPECT_EQ(AudioSourcePool::FreeCount(), free);
    // Brings the total to 0.55 s, past the 0.5 s fade.
    h.stepFor(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSourcePool::FreeCount(), free + 1);
}

TEST(AudioConfig, TheSettingsAssetNamesClipsAndVolumes) {
    auto data = dataWithAudioConfig(
        R"({"MainBGMVolume": 0.8, "AudioPrefabs": [["bgm_map_1", {"_val0": 5, "_val1": 6, "_val2": 7, "_val3": 8, "_fileId": 9}]]})");
    {
        // The inner block ends the harness before its data folder is deleted.
        Harness h{HarnessConfig{data}};
        const AudioConfig *cfg = AudioConfig::Instance();
        EXPECT_FLOAT_EQ(cfg->MainBGMVolume, 0.8f);
        EXPECT_FLOAT_EQ(cfg->LoginBGMFadeInTime, 0.3f); // left out: the default
        ASSERT_EQ(cfg->AudioPrefabs.count(Name::bgm_map_1), 1u);
        EXPECT_EQ(cfg->AudioPrefabs.at(Name::bgm_map_1), AssetPathRef(5, 6, 7, 8, 9));
        EXPECT_EQ(cfg->GetAudioClip(Name::bgm_loading), nullptr); // no entry
        // Read last, so it covers both loading the asset and looking up a name without an entry.
        EXPECT_EQ(h.log().count(LogLevel::Warning), 0);
    }
    std::filesystem::remove_all(data);
}

TEST(AudioConfig, DialogSoundsAreEquallyLikely) {
    Harness h;
    std::map<int, int> seen;
    // With 4000 draws over four values each is expected 1000 times. The standard deviation is
    // about 27, so a margin of 150 leaves chance failures very unlikely.
    for (int i = 0; i < 4000; ++i)
        ++seen[static_cast<int>(AudioConfig::GetRandomDialogSoubd())];
    ASSERT_EQ(seen.size(), 4u);
    for (auto [value, count] : seen) {
        EXPECT_GE(value, 23);
        EXPECT_LE(value, 26);
        EXPECT_NEAR(count, 1000, 150);
    }
    // The count is far below the value 531 checked below, so the enum has gaps and its values
    // cannot serve as indexes into a table of this size.
    EXPECT_EQ(kAudioClipNameCount, 165);
    EXPECT_EQ(ParseAudioClipName("sfx_ui_tower_event_unlock"), Name::sfx_ui_tower_event_unlock);
    EXPECT_EQ(static_cast<int>(Name::sfx_ui_tower_event_unlock), 531);
}

} // namespace
