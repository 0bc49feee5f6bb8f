/*
 * Checks the rule that decides whether the power to spare covers an upgrade, against a fake sim
 * whose surplus field holds that power. Single entries are compared first, with a null pointer
 * standing for no entry. Lists then add the pairing of old and new entries, the collected failures
 * and the lookup by type id.
 */
#include "tests/game/account/AccountFixture.h"

#include "game/account/ConsumeUtility.h"

#include <memory>
#include <typeinfo>

namespace accounttest {
namespace {

using cfg::Hearthold::ConsumeInfo;
using cfg::Hearthold::ConsumeInfo_Power;
using Power = AppLogic::ConsumeUtility;
using ConsumeUtility = AccountTest;

std::shared_ptr<ConsumeInfo_Power> P(int value) {
    auto p = std::make_shared<ConsumeInfo_Power>();
    p->Value = value;
    return p;
}

// A requirement kind the power check does not know.
struct OtherConsume final : ConsumeInfo {
    std::int32_t GetTypeId() const override { return 12345; }
    std::string ToString() const override { return "{ Other }"; }
    void ResolveRef(const cfg::Tables &) override {}
};

TEST_F(ConsumeUtility, AnUpgradeNeedsOnlyThePowerBeyondWhatItFrees) {
    struct Case {
        const char *what;
        int oldValue, newValue; // -1: no entry
        int extra, surplus;
        bool passes;
    };
    const Case cases[] = {
        {"10 over 4 needs 6", 4, 10, 0, 6, true},
        {"10 over 4 with 5 spare", 4, 10, 0, 5, false},
        {"consuming less always passes", 10, 4, 0, 0, true},
        {"the same as before", 4, 4, 0, 0, true},
        {"a first consumer needs it all", -1, 3, 0, 2, false},
        {"nothing needed", -1, -1, 0, 0, true},
        {"extra power adds to the need", 4, 4, 2, 1, false},
        {"extra power met", 4, 4, 2, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim.surplus = c.surplus;
        // A value of -1 becomes a null pointer here. With 2 extra, going from 4 to 4 needs 4 - 4 +
        // 2 = 2, so a surplus of 1 fails and 2 passes.
        auto o = c.oldValue < 0 ? nullptr : P(c.oldValue);
        auto n = c.newValue < 0 ? nullptr : P(c.newValue);
        EXPECT_EQ(Power::Check(o.get(), n.get(), c.extra), c.passes);
    }
}

TEST_F(ConsumeUtility, ListsPairEachNewEntryWithTheFirstOldPower) {
    sim.surplus = 5;
    const Power::ConsumeList oldList = {P(4), P(100)};
    const Power::ConsumeList newList = {P(10), P(9)};
    std::vector<Power::ConsumePair> failed;
    // Both new entries are measured against the old 4, not the 100: 10 - 4 = 6 exceeds the surplus
    // of 5, while 9 - 4 = 5 just fits, so one pair fails.
    EXPECT_FALSE(Power::Check(&oldList, newList, &failed, 0));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].first, oldList[0]);
    EXPECT_EQ(failed[0].second, newList[0]);
    EXPECT_TRUE(Power::Check(&oldList, {P(9)}, nullptr, 0));
    EXPECT_FALSE(Power::Check(nullptr, {P(9)}, nullptr, 0));
    EXPECT_TRUE(Power::Check(nullptr, {}, nullptr, 0));
    EXPECT_EQ(Errors(), 0);

    // A requirement that is not power is a table error.
    EXPECT_FALSE(Power::Check(nullptr, {std::make_shared<OtherConsume>()}, &failed, 0));
    EXPECT_EQ(Errors(), 1);
    // The id matches, so the entry is found and the cast to the requested type throws; an empty
    // list gives null instead.
    EXPECT_THROW(Power::Find<ConsumeInfo_Power>({std::make_shared<OtherConsume>()}, 12345), std::bad_cast);
    EXPECT_EQ(Power::Find<ConsumeInfo_Power>(oldList, ConsumeInfo_Power::kTypeId), oldList[0]);
    EXPECT_EQ(Power::Find<ConsumeInfo_Power>({}, ConsumeInfo_Power::kTypeId), nullptr);
}

} // namespace
} // namespace accounttest
