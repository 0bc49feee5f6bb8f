#pragma once
// The debug console's immediate-mode widgets on Dear ImGui, headless: one pass per frame runs every draw
// callback; each widget is recorded (kind, label) so a test or a script can press a button by its label,
// which reports the press in the next pass's draw call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::debug {

struct WidgetRecord {
    std::string kind;   // "label", "button", "vertical"
    std::string label;
    bool operator==(const WidgetRecord&) const = default;
};

class DebugGui {
public:
    static DebugGui& instance();
    ~DebugGui();

    void setOpen(bool open) { open_ = open; }
    bool open() const { return open_; }
    // Runs one pass: a fresh ImGui frame in which draw lays out its widgets.
    void frame(const std::function<void()>& draw);
    const std::vector<WidgetRecord>& lastFrameWidgets() const { return last_; }
    // The n-th button of that label in the next pass reports a press.
    void press(std::string label, int occurrence = 0);
    bool shown(std::string_view kind, std::string_view label) const;

    // Used by the widget functions; record answers the widget's number in this pass.
    int record(std::string_view kind, std::string_view label);
    bool takePress(std::string_view label);

private:
    DebugGui() = default;
    void ensureContext();

    bool open_ = false;
    void* context_ = nullptr;
    std::vector<WidgetRecord> current_, last_;
    struct Press {
        std::string label;
        int occurrence = 0;
    };
    std::vector<Press> pending_;
    std::vector<std::pair<std::string, int>> seen_;   // buttons of this pass by label, counted
};

struct Style {
    bool box = false;   // a framed group
};

namespace dbg {
bool button(std::string_view label, float width = 0);
void label(std::string_view text, float width = 0);
void beginVertical(Style style = {}, std::string_view title = {});
void endVertical();
} // namespace dbg

} // namespace engine::debug
