#pragma once
// Text keeps its string exactly as given; rich tags (b, i, color, size) are parsed for layout and visible
// counts, other tags show as written. Layout uses the font's metrics.
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"

#include <climits>
#include <string>
#include <vector>

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct CharInfo {
    char32_t code = 0;
    int sourceIndex = 0;   // byte offset in the string
    float size = 0;
    Color color;
    bool bold = false, italic = false;
    bool visible = true;   // drawn: not white space and within maxVisibleCharacters
    int line = 0;
    vec2 bottomLeft{0}, topRight{0};   // quad in the rect's local space
};

struct LineInfo {
    int firstChar = 0, lastChar = -1;
    float width = 0, height = 0;
};

struct TextInfo {
    std::vector<CharInfo> characters;
    std::vector<LineInfo> lines;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    int lineCount = 0;
    vec2 size{0};   // the laid-out block
};

namespace richtext {
struct Run {
    char32_t code;
    int sourceIndex;
    float size;
    Color color;
    bool bold, italic;
};
// The characters the string shows, with tags applied (or all shown as written when rich is false).
std::vector<Run> parse(const std::string& text, bool rich, float baseSize, Color baseColor);
// The string with the recognised tags removed.
std::string strip(const std::string& text);
bool parseColor(std::string_view value, Color& out);
} // namespace richtext

class Text;
struct MeshModifier {
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(Text& text, TextInfo& info) = 0;
};

class Text : public Graphic {
public:
    // The fields a mesh reads lie together and end with the plain ones: the layout step compares the text's
    // bytes from its string to overflow as one block for every live text (Text.cpp).
    // Each write that changes one of them marks the text for the layout step's check.
    marks::MarkedString text;
    marks::MarkedRef<Font> font;
    marks::Marked<float> fontSize{36};
    marks::Marked<float> fontSizeMin{18}, fontSizeMax{72};
    marks::Marked<int> maxVisibleCharacters{INT_MAX};
    marks::Marked<TextAlign> alignment{TextAlign::TopLeft};
    marks::Marked<bool> richText{true};
    marks::Marked<bool> autoSize{false};
    marks::Marked<bool> wrap{true};
    // The text may run past its rect (a label laid over its neighbours on purpose).
    bool overflow = false;
    std::string materialPreset;

    void setText(std::string s) { text = std::move(s); }
    // The layout of the current fields, recomputed when they changed.
    const TextInfo& textInfo();
    int lineCount() { return textInfo().lineCount; }
    float preferredWidth();
    float preferredHeight();
    // The size autoSize chose (fontSize otherwise).
    float appliedFontSize();
    // Recomputes now.
    void forceMeshUpdate();
    // Recomputes only when a field changed.
    void updateMeshIfDirty();
    // The layout step's check of every live text: recomputes the meshes whose inputs changed, in the
    // registry's order. True when none was.
    static bool updateLiveMeshes(ui::UiSystem& ui, const World& w);
    // A font some live text named when the check last looked has died since: the text reads another font
    // with no write to it.
    static bool fontsDied(const ui::UiSystem& ui);

    // Fires after every recompute of the mesh (a read of a changed text, the layout step, or a forced one).
    Event<void(Text&)> meshChanged;
    void addMeshModifier(MeshModifier* m);
    void removeMeshModifier(MeshModifier* m);

    std::uint64_t layoutInputsHash() const override;
    // Counts mesh recomputes: a draw list built from an older count is out of date.
    std::uint64_t meshVersion() const { return meshVersion_; }
    // Moves whenever any text's mesh is made again.
    static std::uint64_t meshBuilds();

    static void describe(data::Describe<Text>& d) {
        d.base<Graphic>().field("text", &Text::text).field("richText", &Text::richText).field("font", &Text::font)
            .field("materialPreset", &Text::materialPreset).field("fontSize", &Text::fontSize).animatable()
            .field("autoSize", &Text::autoSize).field("fontSizeMin", &Text::fontSizeMin).field("fontSizeMax", &Text::fontSizeMax)
            .field("alignment", &Text::alignment).field("wrap", &Text::wrap).field("maxVisibleCharacters", &Text::maxVisibleCharacters)
            .field("overflow", &Text::overflow);
    }

protected:
    void liveChanged(bool live) override;

private:
    struct Key {
        std::string text;
        bool rich;
        const Font* font;
        float size, min, max;
        bool autoSize, wrap;
        int maxVisible;
        TextAlign align;
        vec2 rect, pivot;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    // currentKey() == k, without copying the string.
    bool matches(const Key& k) const;
    static ui::UiSystem::TextReads readsOf(const Text& t, const RectTransform* rt, const RectTransform* parent);
    static bool sameReads(const Text& t, const RectTransform* rt, const RectTransform* parent, const ui::UiSystem::TextReads& s);
    // Takes what the mesh reads now into c; only when the mesh is current (its listeners may have changed it).
    void capture(ui::UiSystem::TextCheck& c) const;
    void rebuild();
    TextInfo layout(float size, float wrapWidth) const;

    TextInfo info_;
    Key key_{};
    bool built_ = false;
    // Preferred sizes at prefKey_: bit 1 width, bit 2 height. Layout asks for them every rebuild.
    Key prefKey_{};
    int prefValid_ = 0;
    float prefWidth_ = 0, prefHeight_ = 0;
    float applied_ = 0;
    std::vector<MeshModifier*> modifiers_;
    std::uint64_t meshVersion_ = 0;
    mutable std::string layoutText_;   // the string at the last layout check, and how often it changed
    mutable std::uint64_t layoutTextVersion_ = 0;
};

} // namespace engine
