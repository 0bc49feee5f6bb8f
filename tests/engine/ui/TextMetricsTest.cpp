// Text measures with the font files that draw it: DejaVu Sans for Latin text, Noto Sans CJK for Chinese.
// The expected numbers come from those files through FreeType, not from constants of the test.
#include "UiFixture.h"

#include "engine/text/FontFaces.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace uitest {
namespace {

// The chain must use exactly these system files, otherwise the measurements would depend on the
// machine's fonts.
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct TextMetricsTest : UiTest {
    GameObject* cv = canvas("C");
    // The default box is far wider than the short strings used, so wrapping plays no part unless a
    // test asks for a narrow one.
    Text* label(const std::string& s, vec2 size = {2000, 200}, float fontSize = 40) {
        auto* t = box("Label", cv, {0, 0}, size)->addComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    const text::FontChain& chain = text::defaultFontChain();
};

TEST_F(TextMetricsTest, TheDefaultChainIsThePinnedFontFiles) {
    // An assertion rather than an expectation, since the lines below index both faces and must not
    // run without them.
    ASSERT_EQ(chain.faces().size(), 2u) << "install fonts-dejavu-core and fonts-noto-cjk";
    EXPECT_EQ(chain.faces()[0]->file(), kLatin);
    EXPECT_EQ(chain.faces()[0]->familyName(), "DejaVu Sans");
    EXPECT_EQ(chain.faces()[1]->file(), kCjk);
    EXPECT_EQ(chain.faces()[1]->familyName(), "Noto Sans CJK SC");
}

TEST_F(TextMetricsTest, PreferredWidthIsTheSumOfTheFontsAdvancesAndGrowsWithTheText) {
    const text::FontFace& latin = *chain.faces().at(0);
    Text* t = label("Rent");
    float expected = 0;
    // Advances are for a font size of 1 and are scaled by the label's 40. A plain sum also means
    // that no kerning between letters is expected.
    for (char c : std::string("Rent")) expected += latin.advance(static_cast<char32_t>(c)) * 40;
    EXPECT_NEAR(t->preferredWidth(), expected, 1e-3f);
    float four = t->preferredWidth();
    t->text = "Rent due";
    EXPECT_GT(t->preferredWidth(), four);
    // Proportional: a line of i is narrower than a line of W of the same length.
    t->text = "iiii";
    float narrow = t->preferredWidth();
    t->text = "WWWW";
    EXPECT_GT(t->preferredWidth(), 2 * narrow);
}

TEST_F(TextMetricsTest, AWrappedParagraphIsAWholeNumberOfLinesHigh) {
    Text* t = label("The tenants on the third floor would like a quieter lift and a brighter hall", {300, 800}, 30);
    t->wrap = true;
    // Lets a frame pass with wrapping on before the lines are read.
    h.step();
    int lines = t->lineCount();
    EXPECT_GT(lines, 2);
    float line = chain.lineHeight() * 30;
    // The line height is scaled by the font size of 30, so three lines, for example, must measure
    // 90 times the chain's lineHeight().
    EXPECT_NEAR(t->preferredHeight(), lines * line, 1e-3f);
    EXPECT_NEAR(std::fmod(t->preferredHeight(), line), 0, 1e-3f);
    for (auto& l : t->textInfo().lines) EXPECT_LE(l.width, 300 + 1e-3f);
}

TEST_F(TextMetricsTest, ChineseTextMeasuresWithTheCjkFont) {
    const text::FontFace& latin = *chain.faces().at(0);
    const text::FontFace& cjk = *chain.faces().at(1);
    // The fallback needs this: the chain goes on to the second face only because the first lacks
    // the glyph.
    EXPECT_FALSE(latin.hasGlyph(U'租'));
    ASSERT_TRUE(cjk.hasGlyph(U'租'));
    EXPECT_EQ(chain.faceFor(U'租'), &cjk);
    EXPECT_EQ(chain.faceFor(U'R'), &latin);
    Text* t = label("租金R");
    // Each character is measured with its own face, even within one string.
    EXPECT_NEAR(t->preferredWidth(), (cjk.advance(U'租') + cjk.advance(U'金') + latin.advance(U'R')) * 40, 1e-3f);
    // One full font size, so 40 px in this label.
    EXPECT_NEAR(cjk.advance(U'租'), 1.0f, 1e-3f);   // full width
}

TEST_F(TextMetricsTest, BestFitPicksTheLargestSizeThatFitsInTheRealFont) {
    Text* t = label("Collect rent", {300, 100});
    t->autoSize = true;
    t->wrap = false;
    t->fontSizeMin = 10;
    t->fontSizeMax = 80;
    float size = t->appliedFontSize();
    // Strictly between the limits, so it was the box that decided the size and not the minimum or
    // maximum.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    EXPECT_LE(t->textInfo().size.x, 300 + 1e-3f);
    // One size up no longer fits.
    Text* probe = label("Collect rent", {100000, 100000}, size + 1);
    probe->wrap = false;
    EXPECT_TRUE(probe->preferredWidth() > 300 || probe->preferredHeight() > 100);
}

} // namespace
} // namespace uitest
