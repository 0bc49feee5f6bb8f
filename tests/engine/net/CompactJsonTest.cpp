/*
 * Pins the exact text that the JSON writer produces and the input that the reader and the member
 * lookups accept. Writing keeps member order and adds no white space; reading stops at
 * kMaxJsonDepth. Both sides are also run on very deep nesting, which must not exhaust the stack.
 */
#include "engine/net/CompactJson.h"

#include <gtest/gtest.h>

using namespace engine::net;

TEST(CompactJson, EscapesExactlyAsSigned) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"plain / text", "\"plain / text\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001F\\u007F\""},
        {"\xc3\xa9", "\"\\u00E9\""},                      // é
        {"\xe5\xb9\xbf\xe5\x91\x8a", "\"\\u5E7F\\u544A\""},  // 广告
        {"\xf0\x9f\x98\x80", "\"\\uD83D\\uDE00\""},          // outside the BMP: a surrogate pair
        {"\xff", "\"\\uFFFD\""},                            // not UTF-8
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonString(out, c.in);
        EXPECT_EQ(out, c.out) << c.out;
    }
}

TEST(CompactJson, WritesMembersInOrderWithoutWhiteSpace) {
    Json j = Json::object();
    // z goes in before a, so a writer that sorted its keys would fail.
    j["z"] = "1";
    j["a"] = 2;
    j["n"] = nullptr;
    j["l"] = Json::array({true, -3, Json::object()});
    EXPECT_EQ(writeCompact(j), "{\"z\":\"1\",\"a\":2,\"n\":null,\"l\":[true,-3,{}]}");
    EXPECT_EQ(writeCompact(Json::object()), "{}");
    auto parsed = parseJson("{ \"b\" : 1 , \"a\" : \"x\" }");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(writeCompact(*parsed), "{\"b\":1,\"a\":\"x\"}");   // received order kept
    EXPECT_FALSE(parseJson("{\"a\":"));
}

TEST(CompactJson, LenientReadersAcceptNumbersAndNumericTexts) {
    // A text counts as a number only if all of it is numeric: "000123" reads as decimal 123, "12a"
    // as nothing. memberText turns a number into text but refuses objects and booleans.
    auto j = *parseJson(R"({"n":200,"t":"200","z":"000123","neg":-5,"f":"1.25","x":"12a","s":"hi","o":{},"b":true})");
    EXPECT_EQ(memberInt64(j, "n"), 200);
    EXPECT_EQ(memberInt64(j, "t"), 200);
    EXPECT_EQ(memberInt64(j, "z"), 123);
    EXPECT_EQ(memberInt64(j, "neg"), -5);
    EXPECT_FALSE(memberInt64(j, "x"));
    EXPECT_FALSE(memberInt64(j, "missing"));
    EXPECT_EQ(memberDouble(j, "f"), 1.25);
    EXPECT_EQ(memberDouble(j, "n"), 200.0);
    EXPECT_EQ(memberText(j, "n"), "200");
    EXPECT_EQ(memberText(j, "s"), "hi");
    EXPECT_FALSE(memberText(j, "o"));
    EXPECT_FALSE(memberText(j, "b"));
}

TEST(CompactJson, NestingIsBoundedOnReading) {
    // nested(2) gives "[[]]", so n is the depth.
    auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    struct Case {
        const char* name;
        std::string text;
        JsonReadError why;
    };
    // Brackets inside a text do not count as depth, and an escaped quote does not end the text.
    // The unclosed row must report TooDeep although it is also malformed.
    const Case cases[] = {
        {"at the bound", nested(kMaxJsonDepth), JsonReadError::None},
        {"one past it", nested(kMaxJsonDepth + 1), JsonReadError::TooDeep},
        {"80,000 levels", nested(80000), JsonReadError::TooDeep},
        {"unclosed and deep", std::string(80000, '{'), JsonReadError::TooDeep},
        {"brackets inside a text", "[\"" + std::string(1000, '[') + "\"]", JsonReadError::None},
        {"after an escaped quote", "[\"\\\"" + std::string(1000, '{') + "\"]", JsonReadError::None},
        {"not JSON", "{\"a\":", JsonReadError::NotJson},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as NotJson, so the rows expecting None prove that a successful read sets it too.
        JsonReadError why = JsonReadError::NotJson;
        auto j = parseJson(c.text, &why);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(j.has_value(), c.why == JsonReadError::None);
    }
}

TEST(CompactJson, WritesAnyDepthWithoutRecursion) {
    constexpr int kLevels = 100000;   // far past what a recursive writer survives
    Json root = Json::object();
    Json* at = &root;
    std::string open = "{", close = "}";
    // Even rounds put an array under "k", odd rounds push 1 and an object; two rounds give
    // {"k":[1,{}]}. The expected text grows alongside, with closing brackets put in front because
    // the innermost closes first.
    for (int i = 0; i < kLevels; ++i) {
        if (i % 2 == 0) {
            (*at)["k"] = Json::array();
            at = &(*at)["k"];
            open += "\"k\":[";
            close = "]" + close;
        } else {
            at->push_back(1);
            at->push_back(Json::object());
            // Taken after both pushes, as a push can move the elements of the array.
            at = &at->back();
            open += "1,{";
            close = "}" + close;
        }
    }
    EXPECT_EQ(writeCompact(root), open + close);
}
