/*
 * Pins down how a tenant's configured demands become requirement models, and how those models
 * drive the answers for signing, listing, mood, texts and demand candidates. The tests fill the
 * tables of a fresh TenantWorld, call init, and then add zones with facilities, fame and types.
 * Where a test reads the requirement lists, it calls UpdateLevelInfo and then sign before looking
 * at them. Zones and facilities are held by reference, so a test can change one and ask the same
 * model again.
 */
#include "TenantFixture.h"

#include <gtest/gtest.h>

using namespace tenant_test;

namespace {

// Keeps the order of the models, so comparing the result checks the sorting as well as the
// content. Entries must not be null.
std::vector<FacilityCategory> categories(const std::vector<const TenantRoomReqModel*>& models) {
    std::vector<FacilityCategory> out;
    for (auto* m : models) out.push_back(m->ReqCategory());
    return out;
}

// Kitchen stands at level 1 of 3 and Desk at 1 of 2, so both are unmet and come ahead of Bed,
// which has 1 of 1.
TEST(TenantRequirement, RoomRequirementsDropCategoriesTheRoomLacksAndListUnmetFirst) {
    TenantWorld w;
    w.tenant(1);
    w.levelInfo(TenantQualityType::D, 0).RoomRequire = {
        roomReq(FacilityCategory::Bed, 1), roomReq(FacilityCategory::Kitchen, 3), roomReq(FacilityCategory::Toilet, 1),
        roomReq(FacilityCategory::Desk, 2)};
    w.levelInfo(TenantQualityType::D, 0).SpecialRoomRequire = {roomReq(FacilityCategory::Bed, 9)};
    w.init();
    auto& room = w.zone(3);
    room.facility(FacilityCategory::Bed, 1);
    room.facility(FacilityCategory::Desk, 1);
    room.facility(FacilityCategory::Kitchen, 1);
    w.model(1).UpdateLevelInfo();
    w.sign(1, room);
    auto& m = w.model(1);
    // ASSERT rather than EXPECT, because the lines after it dereference the list.
    ASSERT_TRUE(m.TalentRoomReqModels());
    EXPECT_EQ(m.TalentRoomReqModels()->size(), 3u);   // no toilet in the room: not held against it
    EXPECT_EQ(categories(m.GetRoomReqModelsByOrder()),
              (std::vector{FacilityCategory::Kitchen, FacilityCategory::Desk, FacilityCategory::Bed}));
    EXPECT_FALSE(m.AreAllRoomConditionsMet());
    EXPECT_EQ(m.TalentRoomReqModels()->front().IconPath, "facility_2");

    room.special = true;
    // The rebuild picks up the special flag: the three kept demands give way to the single special
    // one, Bed at level 9.
    m.BuildRoomReqModelList();
    ASSERT_EQ(m.TalentRoomReqModels()->size(), 1u);
    EXPECT_EQ(m.TalentRoomReqModels()->front().ReqLevel, 9);

    // Ending the signature removes the list itself, not just its entries. Without a list nothing
    // counts as unmet, so the room check turns true.
    m.UnApplySignChange();
    EXPECT_FALSE(m.TalentRoomReqModels());
    EXPECT_TRUE(m.AreAllRoomConditionsMet());
    EXPECT_EQ(m.DevZoneModel, nullptr);
}

TEST(TenantRequirement, ARequirementWithoutAFacilityLogsTheTenantAndNeverFits) {
    TenantWorld w;
    w.tenant(4);
    w.init();
    auto& room = w.zone(3);
    room.facility(FacilityCategory::Bed, 5);
    // The demanded level is 0, which a bare level comparison could let through; the missing
    // facility alone has to make the demand unfit.
    TenantRoomReqModel req(room, *roomReq(FacilityCategory::Kitchen, 0), w.model(4));
    EXPECT_EQ(req.FacilityModel, nullptr);
    EXPECT_FALSE(req.IsConditionFit());
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Error, "租客房间需求id配置错误 【租客id】4"));
    // Level 5 against a demand of 5: reaching the demand exactly is enough.
    TenantRoomReqModel bed(room, *roomReq(FacilityCategory::Bed, 5), w.model(4));
    EXPECT_TRUE(bed.IsConditionFit());
}

TEST(TenantRequirement, ServiceRequirementsLookOnTheTenantsOwnLevelAndCountAnUnbuiltZoneAsFameZero) {
    TenantWorld w;
    w.tenant(1);
    w.levelInfo(TenantQualityType::D, 0).ServiceRequire = {serviceReq(DevZoneType::Gym, 3),
                                                           serviceReq(DevZoneType::LaundryRoom, 0),
                                                           serviceReq(DevZoneType::PowerRoom, 1)};
    w.texts = {{"Common_Button_Unlock", "Unlock"}};
    w.init();
    // A decoy: its fame of 10 would meet the demand of 3, but it stands on level 102 while the
    // tenant's room is on 101.
    auto& otherGym = w.zone(20, 102);
    otherGym.type = DevZoneType::Gym;
    otherGym.fame = 10;
    auto& gym = w.zone(21, 101);
    gym.type = DevZoneType::Gym;
    gym.fame = 5;
    gym.built = false;
    auto& laundry = w.zone(22, 101);
    laundry.type = DevZoneType::LaundryRoom;
    laundry.built = false;
    auto& room = w.zone(3, 101);
    w.model(1).UpdateLevelInfo();
    w.sign(1, room);
    auto& m = w.model(1);
    // This reference stays in use while the gym and laundry change below, so the later answers
    // show that the models read the zones' current state, not a copy taken at signing.
    const auto& services = *m.TalentServiceReqModels();
    ASSERT_EQ(services.size(), 2u);   // no power room on level 101: dropped
    EXPECT_EQ(services[0].DevZoneModel, &gym);
    EXPECT_EQ(services[0].TotalFameValueIntegerPart(), 0);
    EXPECT_FALSE(services[0].IsConditionFit());
    EXPECT_EQ(services[0].GetConditionStringNew(), "3");
    EXPECT_FALSE(services[1].IsConditionFit());
    // A fame demand of 0 is met as soon as the zone is built, so the text asks for unlocking
    // instead of showing a number as the gym's does.
    EXPECT_EQ(services[1].GetConditionStringNew(), "Unlock");
    gym.built = true;
    laundry.built = true;
    EXPECT_TRUE(services[0].IsConditionFit());
    EXPECT_TRUE(services[1].IsConditionFit());
    EXPECT_TRUE(m.AreAllServiceConditionsMet());
    EXPECT_EQ(m.EvaluateTalentMood(), TenantMoodType::Satisfied);
    // Fame 2 is below the demanded 3, and this one failing service is enough to change the mood.
    gym.fame = 2;
    EXPECT_EQ(m.EvaluateTalentMood(), TenantMoodType::Discontent);

    TenantServiceReqModel invalid(*serviceReq(DevZoneType::PowerRoom, 1), m);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid.GetConditionStringNew(), "Invalid");
}

// Zones of level 101 and up; the tenant asks fame 5, a bed of level 2, level 101 at least and, on level 102,
// a luxury room.
struct SignCase {
    const char* name;
    bool signed_;
    // These describe the zone being asked about; a bed of 0 means that no bed is added to it.
    std::int32_t fame, bed, levelId;
    DevZoneType type;
    TalentSignState talent;
    TenantPostState post;
};

// Signing checks run in the order signed, fame, facilities, lowest level, room type, and several
// rows break more than one rule to show which wins: fame 4 on level 100 gives the fame answer. The
// listing answer skips fame and facilities, so fame 0 in a luxury room on level 102 still gives
// Unsinged.
TEST(TenantRequirement, SignAndListingAnswersTakeTheFirstRuleThatMatches) {
    const SignCase cases[] = {
        {"signed beats everything", true, 0, 0, 100, DevZoneType::SimpleRoom, TalentSignState::Sign, TenantPostState::Signed},
        {"fame before facilities", false, 4, 0, 100, DevZoneType::SimpleRoom, TalentSignState::TotalLevelConditionUnreach,
         TenantPostState::RoomNotMatch},
        {"facilities before the level", false, 5, 1, 100, DevZoneType::SimpleRoom, TalentSignState::SignFacilityReqUnreach,
         TenantPostState::RoomNotMatch},
        {"level too low", false, 5, 2, 100, DevZoneType::LuxuryRoom, TalentSignState::RoomTypeConditionUnreach,
         TenantPostState::RoomNotMatch},
        {"no room rule on the level", false, 5, 2, 101, DevZoneType::SimpleRoom, TalentSignState::UnSign,
         TenantPostState::Unsinged},
        {"room type too low", false, 5, 2, 102, DevZoneType::SimpleRoom, TalentSignState::RoomTypeConditionUnreach,
         TenantPostState::RoomNotMatch},
        {"room type enough", false, 5, 2, 102, DevZoneType::LuxuryRoom, TalentSignState::UnSign, TenantPostState::Unsinged},
        {"listing ignores fame and facilities", false, 0, 0, 102, DevZoneType::LuxuryRoom,
         TalentSignState::TotalLevelConditionUnreach, TenantPostState::Unsinged},
    };
    for (const auto& c : cases) {
        TenantWorld w;
        auto& t = w.tenant(1);
        // No row adds a toilet, yet rows with fame 5 and bed 2 reach UnSign: a facility the zone
        // lacks does not block signing.
        t.SignRequire = {roomReq(FacilityCategory::Bed, 2), roomReq(FacilityCategory::Toilet, 4)};
        t.SignLevelRequire = 101;
        // Only level 102 carries a room rule, which is why a simple room is enough on 101.
        t.SignRoomRequire.emplace(102, DevZoneType::LuxuryRoom);
        w.levelInfo(TenantQualityType::D, 0).SignRequire = 5;
        w.zoneType(DevZoneType::SimpleRoom, 1, "Simple");
        w.zoneType(DevZoneType::LuxuryRoom, 2, "Luxury");
        w.init();
        w.model(1).UpdateLevelInfo();
        auto& z = w.zone(5, c.levelId);
        z.fame = c.fame;
        z.type = c.type;
        if (c.bed) z.facility(FacilityCategory::Bed, c.bed);
        // The signature goes to zone 6 while the question is about zone 5, so the signed answer
        // does not depend on asking about the tenant's own room.
        if (c.signed_) w.sign(1, w.zone(6));
        EXPECT_EQ(w.model(1).GetTalentState(z), c.talent) << c.name;
        EXPECT_EQ(w.model(1).GetPostState(z), c.post) << c.name;
    }
}

TEST(TenantRequirement, ASignedTenantOnTheListingsSignedListIsAlreadySigned) {
    TenantWorld w;
    w.tenant(1);
    w.init();
    auto& room = w.zone(6);
    w.sign(1, room);
    EXPECT_EQ(w.model(1).GetPostState(room), TenantPostState::Signed);
    w.tm.GetTenantPostByCountryId().AlreadySignTenantListIds = {1};
    EXPECT_EQ(w.model(1).GetPostState(room), TenantPostState::AlreadySigned);
    // The signed list was filled for the previous country. Switching country looks up another
    // listing without tenant 1, and the answer falls back to Signed.
    w.sim.country = 2;
    EXPECT_EQ(w.model(1).GetPostState(room), TenantPostState::Signed);
}

// The text joins up to two parts with a space: the level name if the zone is below level 101, and
// the room type if its level has a rule. Level 100 gives both, 101 neither, 102 only the type. A
// part whose table row is missing is left out without a stray space.
TEST(TenantRequirement, RoomRequireTextNamesTheMissingLevelAndTheRoomType) {
    struct Case {
        std::int32_t levelId;
        bool levelRow, typeRow;
        const char* want;
    } cases[] = {
        {100, true, true, "Uptown Luxury"}, {101, true, true, ""}, {102, true, true, "Luxury"},
        {100, true, false, "Uptown"},       {100, false, true, "Luxury"}, {102, true, false, ""},
    };
    for (const auto& c : cases) {
        TenantWorld w;
        auto& t = w.tenant(1);
        t.SignLevelRequire = 101;
        t.SignRoomRequire.emplace(100, DevZoneType::LuxuryRoom);
        t.SignRoomRequire.emplace(102, DevZoneType::LuxuryRoom);
        if (c.levelRow) w.simLevel(101, "Level_101");
        if (c.typeRow) w.zoneType(DevZoneType::LuxuryRoom, 2, "Type_Luxury");
        w.texts = {{"Level_101", "Uptown"}, {"Type_Luxury", "Luxury"}};
        w.init();
        auto& z = w.zone(5, c.levelId);
        // A failure prints the three inputs run together: 10010 is level 100 with a level row and
        // no type row.
        EXPECT_EQ(w.model(1).GetRooMRequireIdt(z), c.want) << c.levelId << c.levelRow << c.typeRow;
    }
}

TEST(TenantRequirement, DemandCandidatesNameWhatTheTenantLacks) {
    TenantWorld w;
    w.tenant(1);
    w.tables->TenantDemandRoomReq = 5;
    w.tables->TenantDemandServiceReq = 3;
    w.tables->TenantDemandPetReq = 2;
    w.levelInfo(TenantQualityType::D, 0).RoomRequire = {roomReq(FacilityCategory::Bed, 2)};
    w.levelInfo(TenantQualityType::D, 0).ServiceRequire = {serviceReq(DevZoneType::Gym, 1)};
    w.init();
    auto& gym = w.zone(9);
    gym.type = DevZoneType::Gym;
    auto& room = w.zone(3);
    auto& bed = room.facility(FacilityCategory::Bed, 1);
    w.model(1).UpdateLevelInfo();
    w.sign(1, room);
    using C = TenantDemandCandidate;
    // Bed 1 of 2 and a gym short of fame 1 give two candidates, each carrying the number set for
    // its type in the tables. Pet is absent because pets are still locked.
    EXPECT_EQ(w.model(1).GetDemandCandidates(), (std::vector<C>{{TenantDemandType::Room, 5}, {TenantDemandType::Service, 3}}));
    bed.level = 2;
    gym.fame = 1;
    w.services.petUnlock = true;
    EXPECT_EQ(w.model(1).GetDemandCandidates(), (std::vector<C>{{TenantDemandType::Pet, 2}}));
    // The 3 is the id of the tenant's room; a pet there removes the last candidate.
    w.services.zonesWithPet = {3};
    EXPECT_TRUE(w.model(1).HasPet());
    EXPECT_TRUE(w.model(1).GetDemandCandidates().empty());
}

} // namespace
