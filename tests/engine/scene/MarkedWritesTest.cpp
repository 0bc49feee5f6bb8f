// Several checks read the one list of marked writes, each at its own pace: none takes from another what it
// has not read, a note lost past the cap is lost to each, and the list empties once all have read it.
#include "engine/scene/Marked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;

namespace {

bool sees(const marks::Reader& r, const void* p) {
    auto f = r.fresh();
    return std::find(f.begin(), f.end(), p) != f.end();
}

TEST(MarkedWrites, EachReaderTakesOnlyItsOwnShare) {
    marks::Reader text, layout;
    // Writes from before the readers were made are dropped once both are past them.
    text.take();
    EXPECT_TRUE(marks::Writes::at.empty());
    marks::Marked<float> size{1}, width{1};
    size = 2;
    text.take();
    EXPECT_TRUE(text.fresh().empty());
    EXPECT_TRUE(sees(layout, &size)) << "one reader's take hid the write from the other";
    width = 3;
    EXPECT_TRUE(sees(text, &width));
    EXPECT_FALSE(sees(text, &size));
    EXPECT_TRUE(sees(layout, &size) && sees(layout, &width));
    layout.take();
    EXPECT_FALSE(marks::Writes::at.empty()) << "emptied before the first reader read the last write";
    text.take();
    EXPECT_TRUE(marks::Writes::at.empty());
    // An unchanged write notes nothing.
    width = 3;
    EXPECT_TRUE(text.caughtUp() && layout.caughtUp());
}

TEST(MarkedWrites, ALostNoteIsLostToEveryReaderUntilEachComparedEverything) {
    auto text = std::make_unique<marks::Reader>();
    marks::Reader layout;
    text->take();
    std::vector<marks::Marked<int>> fields(marks::Writes::cap + 1);
    // The first reader has read up to here; the list fills past the cap after it.
    fields[0] = 1;
    text->take();
    for (std::size_t i = 1; i < fields.size(); ++i) fields[i] = 1;
    EXPECT_TRUE(text->overflowed());
    EXPECT_TRUE(layout.overflowed());
    // A plain take leaves the loss standing; comparing everything clears it for that reader alone.
    text->take();
    EXPECT_TRUE(text->overflowed());
    text->takeAll();
    EXPECT_FALSE(text->overflowed());
    EXPECT_TRUE(layout.overflowed());
    // A reader gone does not hold the list: the one left empties it when it has read it.
    text.reset();
    layout.takeAll();
    EXPECT_FALSE(layout.overflowed());
    EXPECT_TRUE(marks::Writes::at.empty());
    fields[0] = 2;
    EXPECT_TRUE(sees(layout, &fields[0]));
    layout.take();
}

} // namespace
