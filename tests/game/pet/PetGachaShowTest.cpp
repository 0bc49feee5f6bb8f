// The pod show after a draw, on the engine's real-time clock with a recording stage.
#include "PetFixture.h"

#include <gtest/gtest.h>

#include "game/framework/clock/AppTimeUtil.h"

#include <algorithm>

namespace {

using namespace pettest;
using Nerith::Framework::AppTimeUtil;

// Turns each call on the stage into a short text and returns at once. The pauses between steps
// therefore come from the show itself, not from the stage.
struct PodStage final : PetGachaShowView {
    std::vector<std::string> steps;
    void OpenResultPage(const GachaResult &r) override {
        steps.push_back("page " + std::to_string(r.SingleResults.size()));
    }
    void FadeBoxLayer() override { steps.push_back("fade"); }
    void ResetPetProperty() override { steps.push_back("hide name"); }
    void ShowPetProperty(const PetModel &pet) override { steps.push_back("name " + std::to_string(pet.Id())); }
    void ShowResult() override { steps.push_back("cards"); }
    void ResetPet() override { steps.push_back("reset"); }
    void PlayOpenGacha(PetBoxType type, bool ten) override {
        // The number is the value of the box type, and a ten opening adds a suffix.
        steps.push_back("open " + std::to_string(static_cast<int>(type)) + (ten ? " ten" : ""));
    }
    void ShowPetModel(const std::string &path, const std::string &anim) override {
        steps.push_back("model " + path + " " + anim);
    }
    void PlayShowPetEffect() override { steps.push_back("effect"); }
    void SetPetNormalMaterial() override { steps.push_back("normal"); }
    void CloseCamera() override { steps.push_back("close camera"); }
    void SetBlack(bool black) override { steps.push_back(black ? "black" : "unblack"); }
    std::string MeshPath(const PetModel &pet) const override { return "Pets/" + std::to_string(pet.Id()); }
    std::string IdleAnimation(const PetModel &) const override { return "idle"; }
    void PlaySound(Nerith::Framework::Audio::AudioClipName clip) override {
        using C = Nerith::Framework::Audio::AudioClipName;
        // Named by the number at the end of the clip's name; 04 comes from the card pack set,
        // unlike the other three. A clip outside these four shows up as "?" and fails an exact
        // comparison.
        steps.push_back(clip == C::sfx_event_pet_openbox_01   ? "01"
                        : clip == C::sfx_event_pet_openbox_02 ? "02"
                        : clip == C::sfx_event_pet_openbox_03 ? "03"
                        : clip == C::sfx_event_cardpack_04    ? "04"
                                                              : "?");
    }
};

struct PodShow : Pets {
    PodStage stage;
    explicit PodShow(int pets = 1) {
        // All pets share one rarity, so whatever rarity weights the pod has, a draw can only land
        // on these.
        for (int id = 1; id <= pets; ++id)
            rows.Add(id, PetRarityType::Normal);
        config.NormalGachaInfo->PetBoxType = PetBoxType::Normal;
        game.wallet[GameCurrencyType::NormalPetCoin] = 100;
        manager.SetGachaShowView(&stage);
        Start();
        // The show keeps its pace whatever the game's speed.
        AppTimeUtil::ScaleTime(8);
    }
    // The time scale is global and would carry over into later tests. This body runs before the
    // base's members are destroyed, so the harness still exists at that point.
    ~PodShow() { AppTimeUtil::ScaleTime(1); }
    // A failed ASSERT leaves only this helper, not the test that called it. The 100 coins set
    // above cover several draws at 1 or 9 each.
    void Draw(bool ten = false) { ASSERT_EQ(manager.Gacha(*config.NormalGachaInfo, ten, false), GachaResultType::Success); }
    // The empty case is handled apart because back() on an empty vector is undefined.
    std::string Last() const { return stage.steps.empty() ? "" : stage.steps.back(); }
};

TEST(PetGachaShow, ANewPetStepsOutAfterTheOpeningThenWaitsForNextBeforeTheCards) {
    PodShow s;
    s.Draw();
    s.h->step(1);
    EXPECT_EQ(s.stage.steps, (std::vector<std::string>{"page 1", "01", "reset", "open 1"}));
    // The waits close in on each time from both sides: 1.65 s is still short of the 1.7 s opening,
    // and 0.1 s more passes it. The silhouette's 1.8 s is tested the same way with 1.75 and 0.1.
    s.h->stepFor(1.65);
    EXPECT_EQ(s.Last(), "open 1") << "the pod opens for 1.7 s";
    s.h->stepFor(0.1);
    EXPECT_EQ(s.stage.steps.back(), "model Pets/1 idle");
    s.h->stepFor(1.75);
    EXPECT_EQ(s.Last(), "model Pets/1 idle") << "the silhouette stands 1.8 s";
    s.h->stepFor(0.1);
    EXPECT_EQ(s.Last(), "03");
    s.h->stepFor(0.2);
    EXPECT_EQ(s.Last(), "name 1");
    s.h->stepFor(5);
    EXPECT_EQ(s.Last(), "name 1") << "the show waits for the player";
    EXPECT_TRUE(s.manager.IsWaitingForNext());
    s.manager.NextOnGacha();
    s.h->step(2);
    // Looks at the last four steps only, so the closing order is checked without repeating the
    // reveal before it.
    EXPECT_EQ(std::vector<std::string>(s.stage.steps.end() - 4, s.stage.steps.end()),
              (std::vector<std::string>{"unblack", "close camera", "04", "cards"}));
    EXPECT_FALSE(s.manager.IsGachaShowRunning());
}

TEST(PetGachaShow, ADrawOfAnOwnedPetGoesStraightToTheCards) {
    PodShow s;
    // Owning the pet beforehand turns the draw into pieces. With nothing to reveal, the cards
    // follow as soon as the 1.7 s opening is over.
    s.manager.GetPet(1, "");
    s.Draw();
    s.h->stepFor(1.75);
    // Searches the whole list, since Last() would miss a sound played earlier.
    EXPECT_EQ(std::count(s.stage.steps.begin(), s.stage.steps.end(), "02"), 0);
    EXPECT_EQ(s.Last(), "cards");
}

TEST(PetGachaShow, TenDrawsRevealEachNewPetOnce) {
    PodShow t(2);
    t.manager.GetPet(1, "");
    // Relies on the seed giving pet 2 at least once in ten. With two pets of equal chance it would
    // be absent about once in 1024 tries, so a change to the seed or to the use of random numbers
    // could matter here.
    t.Draw(true);
    // The total of 4.3 s covers the opening (1.7 s) and the silhouette (1.8 s), and leaves 0.8 s
    // for the name to appear.
    t.h->stepFor(1.75 + 2.55);
    EXPECT_EQ(t.Last(), "name 2");
    t.manager.NextOnGacha();
    t.h->step(2);
    EXPECT_EQ(t.Last(), "cards") << "pet 2 is new once; its later copies are pieces";
    EXPECT_EQ(std::count(t.stage.steps.begin(), t.stage.steps.end(), "model Pets/2 idle"), 1);
    EXPECT_EQ(std::count(t.stage.steps.begin(), t.stage.steps.end(), "model Pets/1 idle"), 0);
}

TEST(PetGachaShow, ANewDrawStopsTheRunningShowAndStartsAgainOnTheSamePage) {
    PodShow s;
    s.Draw();
    // Long enough for the whole reveal, so the first show is standing at its wait for the player
    // when the second draw comes.
    s.h->stepFor(4.5);
    ASSERT_TRUE(s.manager.IsWaitingForNext());
    // Cleared so that the checks below see the second show alone; a leftover step of the first
    // would be at the front.
    s.stage.steps.clear();
    s.Draw();
    s.h->step(1);
    EXPECT_EQ(s.stage.steps.front(), "page 1") << "the new show starts on the same page";
    // No call to NextOnGacha is made. The cards can come up only because the second show has no
    // new pet to wait for.
    s.h->stepFor(10);
    EXPECT_EQ(s.Last(), "cards") << "the second draw finds pet 1 owned";
    EXPECT_EQ(std::count(s.stage.steps.begin(), s.stage.steps.end(), "page 1"), 1);
}

TEST(PetGachaShow, LeavingTheLevelStopsTheShowAndPutsThePetAway) {
    PodShow t(2);
    // Neither pet is owned, so whichever is drawn gets a reveal. After 2 s the opening is over and
    // the silhouette is still standing, which puts the stop in the middle of the show.
    t.Draw();
    t.h->stepFor(2);
    t.stage.steps.clear();
    t.manager.OnLevelLeave();
    EXPECT_FALSE(t.manager.IsGachaShowRunning());
    EXPECT_EQ(t.stage.steps, std::vector<std::string>{"reset"});
    // Five seconds is well past the rest of the silhouette and the name, so a show that was still
    // running would have added steps.
    t.h->stepFor(5);
    EXPECT_EQ(t.stage.steps, std::vector<std::string>{"reset"}) << "nothing runs on after the level";
}

TEST(PetGachaShow, TheIdleAnimationComesFromTheLibrarysIdleGroupThenTheAnimationTable) {
    // Plays the part of the animation table and knows two names.
    const auto clips = [](const std::string &name) -> std::string {
        return name == "宠物待机" ? "pet_idle" : name == "待机" ? "idle" : "";
    };
    // In the first row two groups contain 待机. The earlier one wins although the later one matches
    // exactly, so the order of the groups decides.
    struct Case {
        std::vector<std::string> groups;
        std::string expected;
    } cases[] = {
        {{"Walk", "宠物待机", "待机"}, "pet_idle"}, // the first group holding the name
        {{"Walk", "Run"}, "idle"},                 // no such group: the name itself, through the table
        {{"其他待机"}, "其他待机"},                // a group the table lacks plays by its own name
    };
    // Each row needs at least one group, because front() labels the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(PetShowIdleAnimation(c.groups, clips), c.expected) << c.groups.front();
}

} // namespace
