#pragma once
// The debug console's immediate-mode widgets on Dear ImGui, headless unless a window draws them: one pass per
// frame runs every draw callback; each widget is recorded (kind, label, value) so a test or a script can press
// a button or a toggle, or set a slider or a text field, by its label; the change is reported by that widget
// in the next pass.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawData;

namespace engine::debug {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct WidgetRecord {
    std::string kind;   // "label", "button", "toggle", "slider", "field", "grid", "text", "box", "vertical", "window"
    std::string label;
    // A toggle's "on"/"off", a slider's number, a field's text, a grid's selected cell, a tinted button's
    // "r g b a".
    std::string value;
    // Where a button or a toggle was laid out, in screen pixels from the top-left: what a pointer must hit.
    Rect rect;
    bool operator==(const WidgetRecord& o) const { return kind == o.kind && label == o.label; }
};

struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Tint&) const = default;
};

class DebugGui {
public:
    static DebugGui& instance();
    ~DebugGui();

    void setOpen(bool open) { open_ = open; }
    bool open() const { return open_; }
    // One pass: a fresh ImGui frame in which draw lays out its widgets inside one full-screen panel.
    void frame(const std::function<void()>& draw);
    // One pass in which draw makes its own areas and windows (the console's entry area and window).
    void framePlain(const std::function<void()>& draw);
    const std::vector<WidgetRecord>& lastFrameWidgets() const { return last_; }
    // The n-th button (or toggle) of that label in the next pass reports a press.
    void press(std::string label, int occurrence = 0);
    // The slider or text field of that label takes the value in the next pass.
    void set(std::string label, std::string value);
    bool shown(std::string_view kind, std::string_view label) const;
    const WidgetRecord* find(std::string_view kind, std::string_view label) const;

    // The pointer the widgets answer to, in screen pixels, and the screen size; set before a pass.
    void setPointer(float x, float y, bool down);
    void setDisplaySize(float width, float height);
    void setTime(double seconds, float delta);
    // What the last pass drew, for a window to draw over the game; null before the first pass.
    ImDrawData* drawData() const;
    // A font file for the widgets' texts (with the Chinese glyphs), taken when the atlas is next built.
    void setFontFile(std::string path, float size);
    // The font atlas as RGBA pixels, for a window's texture.
    void fontPixels(unsigned char** pixels, int* width, int* height);

    // Used by the widget functions; record answers the widget's number in this pass.
    int record(std::string_view kind, std::string_view label, std::string value = {});
    // Keeps the last laid-out item's rect on record `id` (what record answered).
    void placeRecord(int id);
    bool takePress(std::string_view label);
    bool takeSet(std::string_view label, std::string& value);
    void beforeWidget();

    struct Row {
        bool first = true;
    };
    std::vector<Row> rows;   // open horizontal groups

private:
    DebugGui() = default;
    void ensureContext();
    void begin();
    void end();

    bool open_ = false;
    void* context_ = nullptr;
    std::vector<WidgetRecord> current_, last_;
    struct Press {
        std::string label;
        int occurrence = 0;
    };
    std::vector<Press> pending_;
    std::vector<std::pair<std::string, std::string>> sets_;
    std::vector<std::pair<std::string, int>> seen_;   // buttons of this pass by label, counted
    float pointerX_ = -1, pointerY_ = -1;
    bool pointerDown_ = false;
    float width_ = 1080, height_ = 1920;
    double time_ = 0;
    std::string fontFile_;
    float fontSize_ = 16;
    float delta_ = 1.0f / 60.0f;
};

struct Style {
    bool box = false;   // a framed group
};

namespace dbg {
bool button(std::string_view label, float width = 0, float height = 0);
// Returns the new state; a press by label flips it.
bool toggle(std::string_view label, bool value);
float slider(std::string_view label, float value, float min, float max);
// Edits text in place; true when it changed.
bool textField(std::string_view label, std::string& text);
// Returns the chosen cell (selected when none was chosen; -1 for none).
int selectionGrid(std::string_view label, const std::vector<std::string>& cells, int selected, int columns);
void label(std::string_view text, float width = 0);
// A read-only block of text with its measured size.
void textArea(std::string_view text);
float measureHeight(std::string_view text);
void space(float pixels);
void flexibleSpace();
void beginVertical(Style style = {}, std::string_view title = {});
void endVertical();
void beginHorizontal();
void endHorizontal();
// A scroll view at a stored position (written back); height 0 fills what is left.
void beginScroll(std::string_view id, float& scrollX, float& scrollY, float height = 0);
void endScroll();
void pushColor(Tint tint);
void popColor();
// A titled window at rect, draggable by its title bar (the rect is written back); content runs inside it.
void window(std::string_view title, Rect& rect, float scale, const std::function<void()>& content);
// A borderless area at rect in screen pixels.
void area(std::string_view id, const Rect& rect, const std::function<void()>& content);
// What is open now, and closing back to it (after a draw that threw half-way).
struct Mark {
    int groups = 0, colors = 0;
};
Mark mark();
void unwind(Mark mark);
// A filled rectangle in the current area, in screen pixels.
void fill(const Rect& rect, Tint tint);
} // namespace dbg

} // namespace engine::debug
