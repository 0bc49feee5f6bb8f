// The tutorial's saved state: its bytes, old guide ids, saves from before the tutorial and odd input.
#include "TutorialFixture.h"

#include "../record/RecordBytes.h"

#include "engine/core/Log.h"

namespace tutorialtest {
namespace {

using recordtest::Bytes;
using recordtest::concat;
using recordtest::hex;

// Builds a save with just the two versions and the completed ids filled in. The game version
// defaults to InitialVersion, which Load takes as a game already under way; passing NoVersion
// makes it a new game.
Rec::GameRecord recordWith(Rec::TutorialRecordVersion version, std::vector<Rec::RecordString> ids,
                           Rec::GameRecordVersion game = Rec::GameRecordVersion::InitialVersion) {
    Rec::GameRecord r;
    r.version = game;
    r.TutorialRecord.TutorialRecordVersion = version;
    r.TutorialRecord.CompletedGuideIds = std::move(ids);
    return r;
}

TEST(TutorialRecord, SavesTheCompletedGuidesInItsOwnBytes) {
    Tutorial t;
    t.guide("初次进入游戏");
    t.init();
    t.m->TryAutoCompleteGuide("初次进入游戏");
    Rec::GameRecord r;
    t.m->Save(r);
    const std::string id = "初次进入游戏";
    Bytes text(id.begin(), id.end());
    EXPECT_EQ(recordtest::encode(r.TutorialRecord),
              concat({hex("04 02000000 FFFFFFFF 01000000 EDFFFFFF 06000000"), text, hex("00")}));
}

TEST(TutorialRecord, LoadsOldIdsSkipsBlanksAndKnowsSavesFromBeforeTheTutorial) {
    Tutorial t;
    t.guide("初次进入游戏");
    t.guide("建造房间").isEnabled = false;
    t.init();

    // The old ids are taken from the manager's own map, so an entry added there is tested without
    // a change here. The unmapped id must be kept as it is, while the null and the empty one must
    // be dropped.
    std::vector<Rec::RecordString> old;
    for (const auto& [from, to] : TutorialManager::OldToNewGuideIdMap()) old.emplace_back(from);
    old.emplace_back("unmapped");
    old.emplace_back(std::nullopt);
    old.emplace_back("");
    t.m->Load(recordWith(Rec::TutorialRecordVersion::Init, old));
    std::set<std::string> want{"unmapped"};
    for (const auto& [from, to] : TutorialManager::OldToNewGuideIdMap()) want.insert(to);
    EXPECT_EQ(t.m->CompletedGuides(), want);
    // Both sides of the comparison above come from the same map, so this count is what notices a
    // lost entry: twelve distinct new ids plus "unmapped".
    EXPECT_EQ(want.size(), 13u);
    Rec::GameRecord saved;
    t.m->Save(saved);
    // The record was loaded as Init but is saved as NewGuideId, since its ids have been translated
    // by then.
    EXPECT_EQ(saved.TutorialRecord.TutorialRecordVersion, Rec::TutorialRecordVersion::NewGuideId);

    t.m->Load(recordWith(Rec::TutorialRecordVersion::NoVersion, {}));
    EXPECT_EQ(t.m->CompletedGuides(), (std::set<std::string>{"初次进入游戏", "建造房间"}))
        << "a save from before the tutorial completes every guide, disabled ones too";
    // The tutorial version is the same as in the load before; the game version alone turns "every
    // guide" into "none". The set was full until here, so Load must also replace what it held.
    t.m->Load(recordWith(Rec::TutorialRecordVersion::NoVersion, {}, Rec::GameRecordVersion::NoVersion));
    EXPECT_TRUE(t.m->CompletedGuides().empty()) << "a new game";

    t.m->Load(recordWith(static_cast<Rec::TutorialRecordVersion>(9), {"初次进入游戏"}));
    EXPECT_TRUE(t.m->IsCoreGameplayGuideCompleted()) << "an unknown version reads as the current one";
    EXPECT_TRUE(t.h.log().contains(engine::LogLevel::Warning, "9"));
    t.h.log().clear();
}

TEST(TutorialRecord, EveryChangeDuringAGuideIsSavedOnceAtItsEnd) {
    Tutorial t;
    // The delay node keeps the guide running over several frames, which leaves time for other
    // transactions to end before the guide does.
    Graph waiting;
    auto entry = waiting.add<TutorialEntryNode>();
    auto delay = waiting.add<DelayNode>();
    entry->Output = delay;
    t.guide("g", &waiting);
    t.init();
    t.m->StartGuide("g");
    t.frame();
    for (int i = 0; i < 3; ++i) {
        // The transaction ends with each pass of the loop, so three of them have come and gone
        // while the guide still runs, and the save counter must stay at 0.
        Rec::RecordTransaction other(Rec::ETransactionName::AddCurrency);
    }
    EXPECT_EQ(t.counter.saves, 0);
    t.framesUntil([&] { return t.m->IsGuideCompleted("g"); });
    EXPECT_EQ(t.counter.saves, 1);
}

} // namespace
} // namespace tutorialtest
