/*
 * Parses JSON arrays into described records and checks both the values and the log. Good text
 * fills the fields it names and logs nothing; text that is not exactly one array yields an empty
 * list and an error.
 */
#include "game/framework/utility/JsonHelper.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using Nerith::Framework::JsonHelper;

namespace {

// purchaseState starts at -1 so that a missing member can be told from a stored 0. purchaseTime is
// 64-bit because the sample value, 1767225600123, does not fit in 32 bits.
struct OrderRecord {
    std::string orderId;
    std::string productId;
    int purchaseState = -1;
    std::int64_t purchaseTime = 0;
    static void describe(engine::data::Describe<OrderRecord> &d) {
        d.field("orderId", &OrderRecord::orderId)
            .field("productId", &OrderRecord::productId)
            .field("purchaseState", &OrderRecord::purchaseState)
            .field("purchaseTime", &OrderRecord::purchaseTime);
    }
};

TEST(JsonHelper, ReadsAnArrayOfOrderRecords) {
    engine::LogCapture log;
    auto orders = JsonHelper::FromJsonArray<OrderRecord>(R"([
        {"orderId": "GPA.1", "productId": "gem_pack_1", "purchaseState": 0, "purchaseTime": 1767225600123,
         "signature": "ignored", "nested": {"also": "ignored"}},
        {"orderId": "GPA.2", "productId": "gem_pack_2"}
    ])");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].orderId, "GPA.1");
    EXPECT_EQ(orders[0].productId, "gem_pack_1");
    EXPECT_EQ(orders[0].purchaseState, 0);
    EXPECT_EQ(orders[0].purchaseTime, 1767225600123);
    EXPECT_EQ(orders[1].orderId, "GPA.2");
    EXPECT_EQ(orders[1].purchaseState, -1) << "a member the text lacks keeps its default";
    EXPECT_TRUE(JsonHelper::FromJsonArray<OrderRecord>("[]").empty());
    EXPECT_TRUE(log.lines().empty()) << "members the record lacks are ignored quietly";
}

TEST(JsonHelper, TextThatIsNotOneArrayGivesNothingAndAnError) {
    // The first text has valid JSON after the array, the second never closes its array, and the
    // third is an object that merely contains one. None may yield even the records that could be
    // read.
    const char *texts[] = {
        // Spliced into {"items": …} this would read as an object with a second member.
        R"([{"orderId": "GPA.1"}] , "x": [{"orderId": "GPA.2"}])",
        R"([{"orderId": "GPA.1"})",
        R"({"items": [{"orderId": "GPA.1"}]})",
        "",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // A new capture for each text, so an error logged for an earlier one cannot satisfy this
        // check.
        engine::LogCapture log;
        EXPECT_TRUE(JsonHelper::FromJsonArray<OrderRecord>(text).empty());
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "JsonHelper.FromJsonArray"));
    }
}

} // namespace
