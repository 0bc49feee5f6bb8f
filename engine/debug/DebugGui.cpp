/*
 * Draws debug widgets with Dear ImGui while noting them as WidgetRecords, so a frame can be
 * inspected and operated by label as well as by pointer. begin() feeds the stored pointer, size
 * and time to ImGui and opens the frame; widgets append to current_; end() renders and makes those
 * records last_, which find() and shown() read. press() and set() queue input that the matching
 * widget takes while it is drawn. The dbg functions share the one DebugGui instance and static
 * stacks of open groups and tints, so groups and colours must be closed in reverse order.
 */
#include "engine/debug/DebugGui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine::debug {

DebugGui& DebugGui::instance() {
    static DebugGui gui;
    return gui;
}

DebugGui::~DebugGui() {
    if (context_) ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

void DebugGui::ensureContext() {
    if (context_) {
        ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
        return;
    }
    // The font file and size are used only when the context is made; a later setFontFile() has no
    // effect on it.
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // headless: nothing written beside the game
    io.DisplaySize = ImVec2(width_, height_);
    // Opened just to see that it can be read, as ImGui asserts on a font file it cannot load. With
    // no font added, building the atlas falls back to ImGui's built-in one.
    std::FILE* f = fontFile_.empty() ? nullptr : std::fopen(fontFile_.c_str(), "rb");
    if (f) {
        std::fclose(f);
        io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), fontSize_, nullptr,
                                     io.Fonts->GetGlyphRangesChineseFull());
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);   // builds the font atlas
}

void DebugGui::setFontFile(std::string path, float size) {
    fontFile_ = std::move(path);
    fontSize_ = size;
}

void DebugGui::fontPixels(unsigned char** pixels, int* width, int* height) {
    ensureContext();
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(pixels, width, height);
}

void DebugGui::setPointer(float x, float y, bool down) {
    pointerX_ = x;
    pointerY_ = y;
    pointerDown_ = down;
}

void DebugGui::setDisplaySize(float width, float height) {
    width_ = width;
    height_ = height;
}

void DebugGui::setTime(double seconds, float delta) {
    time_ = seconds;
    delta_ = delta > 0 ? delta : 1.0f / 60.0f;
}

// Null before the context exists and also between begin() and end(), since ImGui invalidates the
// old draw data at NewFrame.
ImDrawData* DebugGui::drawData() const {
    if (!context_) return nullptr;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    return ImGui::GetDrawData();
}

void DebugGui::begin() {
    ensureContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = delta_;
    io.DisplaySize = ImVec2(width_, height_);
    io.MousePos = ImVec2(pointerX_, pointerY_);
    io.MouseDown[0] = pointerDown_;
    current_.clear();
    seen_.clear();
    rows.clear();
    ImGui::NewFrame();
}

void DebugGui::end() {
    ImGui::Render();
    last_ = current_;
    // Input that found no widget is dropped here, so a press for a hidden button cannot fire
    // frames later.
    pending_.clear();
    sets_.clear();
}

void DebugGui::frame(const std::function<void()>& draw) {
    begin();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("GameConsole", nullptr, ImGuiWindowFlags_NoDecoration);
    if (draw) draw();
    ImGui::End();
    end();
}

void DebugGui::framePlain(const std::function<void()>& draw) {
    begin();
    if (draw) draw();
    end();
}

void DebugGui::press(std::string label, int occurrence) { pending_.push_back({std::move(label), occurrence}); }

void DebugGui::set(std::string label, std::string value) { sets_.emplace_back(std::move(label), std::move(value)); }

bool DebugGui::shown(std::string_view kind, std::string_view label) const { return find(kind, label) != nullptr; }

// Searches the last finished frame, not the one being drawn, and takes the first match; the
// pointer is good until the next end() replaces last_.
const WidgetRecord* DebugGui::find(std::string_view kind, std::string_view label) const {
    auto it = std::find_if(last_.begin(), last_.end(), [&](const WidgetRecord& r) { return r.kind == kind && r.label == label; });
    return it == last_.end() ? nullptr : &*it;
}

// The id is the record's 1-based position in this frame: the first widget gets 1, and
// placeRecord() subtracts one again.
int DebugGui::record(std::string_view kind, std::string_view label, std::string value) {
    current_.push_back({std::string(kind), std::string(label), std::move(value)});
    return static_cast<int>(current_.size());
}

// Must follow its widget directly, since ImGui reports the rectangle of the last item. Corners
// (10, 20) and (110, 45) become x 10, y 20, width 100, height 25.
void DebugGui::placeRecord(int id) {
    if (id < 1 || id > static_cast<int>(current_.size()))
        return;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    current_[static_cast<std::size_t>(id - 1)].rect = {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Counts how often the label has come up this frame and takes only a press queued for that turn.
// With two "Buy" buttons and a press for occurrence 1, the first button counts 0 and leaves it,
// the second counts 1 and takes it.
bool DebugGui::takePress(std::string_view label) {
    auto counted = std::find_if(seen_.begin(), seen_.end(), [&](const auto& s) { return s.first == label; });
    if (counted == seen_.end()) counted = seen_.insert(seen_.end(), {std::string(label), 0});
    const int occurrence = counted->second++;
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Press& p) { return p.label == label && p.occurrence == occurrence; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

// Unlike presses, sets carry no occurrence: the first widget asking for the label gets the oldest
// value queued for it.
bool DebugGui::takeSet(std::string_view label, std::string& value) {
    auto it = std::find_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s.first == label; });
    if (it == sets_.end()) return false;
    value = std::move(it->second);
    sets_.erase(it);
    return true;
}

void DebugGui::beforeWidget() {
    if (rows.empty()) return;
    if (!rows.back().first) ImGui::SameLine();
    rows.back().first = false;
}

namespace dbg {
namespace {
DebugGui& gui() { return DebugGui::instance(); }
enum class Open { Vertical, Horizontal, Scroll };
// Grows and shrinks with DebugGui::rows through enter() and leave(); the kind on top decides
// whether widgets line up and which ImGui call unwind() closes the group with.
std::vector<Open>& opened() {
    static std::vector<Open> kinds;
    return kinds;
}
std::vector<Tint>& tints() {
    static std::vector<Tint> stack;
    return stack;
}
int colors() { return static_cast<int>(tints().size()); }
// A button's tint as its record shows it: "r g b a", two decimals each; empty when untinted.
std::string tintText() {
    if (tints().empty()) return {};
    const Tint t = tints().back();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f %.2f", t.r, t.g, t.b, t.a);
    return buf;
}
// Inside a horizontal group: widgets line up.
bool inRow() { return !opened().empty() && opened().back() == Open::Horizontal; }
float& fontScale() {   // the open window's text scale: its scroll views draw at it too
    static float scale = 1;
    return scale;
}
void place();
void enter(Open kind) {
    place();   // a group lines up with its neighbours only inside a horizontal group
    // Pushed after place(), which has to see the surrounding group, not the new one.
    gui().rows.push_back({});
    opened().push_back(kind);
}
void leave() {
    if (!gui().rows.empty()) gui().rows.pop_back();
    if (!opened().empty()) opened().pop_back();
}
void place() {
    // Only a horizontal group lines its widgets up.
    if (gui().rows.empty() || !inRow()) return;
    gui().beforeWidget();
}
} // namespace

bool button(std::string_view label, float width, float height) {
    place();
    const std::string text(label);
    const int id = gui().record("button", label, tintText());
    ImGui::PushID(id);   // buttons of one label stay apart
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(width, height));
    gui().placeRecord(id);
    ImGui::PopID();
    // takePress() stands first so that it runs even on a real click; otherwise the label's count
    // would fall behind for later buttons.
    return gui().takePress(label) || clicked;
}

bool toggle(std::string_view label, bool value) {
    place();
    const std::string text(label);
    const int id = gui().record("toggle", label, value ? "on" : "off");
    ImGui::PushID(id);
    bool v = value;
    ImGui::Checkbox(text.c_str(), &v);
    gui().placeRecord(id);
    ImGui::PopID();
    // Set from the incoming value rather than flipped, so a click and a queued press in one frame
    // still toggle once.
    if (gui().takePress(label)) v = !value;
    return v;
}

float slider(std::string_view label, float value, float min, float max) {
    place();
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    ImGui::PushID(gui().record("slider", label, shown));
    float v = value;
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("##slider", &v, min, max);
    ImGui::PopID();
    std::string set;
    if (gui().takeSet(label, set)) {
        char* endp = nullptr;
        const float parsed = std::strtof(set.c_str(), &endp);
        // The whole text must be a number: "7" in a range of 0 to 5 gives 5, while "7x" or an
        // empty text leaves the value alone. clamp needs min to be no greater than max.
        if (endp && *endp == '\0' && endp != set.c_str()) v = std::clamp(parsed, min, max);
    }
    return v;
}

bool textField(std::string_view label, std::string& text) {
    place();
    ImGui::PushID(gui().record("field", label, text));
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    ImGui::SetNextItemWidth(120);
    bool changed = ImGui::InputText("##field", buffer, sizeof buffer);
    ImGui::PopID();
    if (changed) text = buffer;
    std::string set;
    if (gui().takeSet(label, set)) {
        changed = set != text;
        text = std::move(set);
    }
    return changed;
}

int selectionGrid(std::string_view label, const std::vector<std::string>& cells, int selected, int columns) {
    place();
    const int id = gui().record("grid", label,
                                selected >= 0 && selected < static_cast<int>(cells.size()) ? cells[selected] : "");
    ImGui::PushID(id);
    int chosen = selected;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // With 3 columns, cells 0 to 2 share a line and cell 3 starts the next, as 3 % 3 is 0;
        // zero or fewer columns put each cell on its own line.
        if (columns > 0 && i % columns != 0) ImGui::SameLine();
        ImGui::PushID(i);
        if (ImGui::Selectable(cells[i].c_str(), i == selected, 0, ImVec2(150, 0))) chosen = i;
        ImGui::PopID();
    }
    ImGui::PopID();
    std::string set;
    if (gui().takeSet(label, set)) {
        auto it = std::find(cells.begin(), cells.end(), set);
        if (it != cells.end()) chosen = static_cast<int>(it - cells.begin());
    }
    return chosen;
}

void label(std::string_view text, float width) {
    place();
    gui().record("label", text);
    if (width > 0) ImGui::PushItemWidth(width);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (width > 0) ImGui::PopItemWidth();
}

void textArea(std::string_view text) {
    place();
    gui().record("text", text);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

float measureHeight(std::string_view text) {
    const std::string s(text);
    return ImGui::CalcTextSize(s.c_str()).y;
}

void space(float pixels) {
    if (inRow()) {
        place();
        ImGui::Dummy(ImVec2(pixels, 0));
    } else {
        ImGui::Dummy(ImVec2(0, pixels));
    }
}

void flexibleSpace() {}   // rows end where their widgets end

void beginVertical(Style style, std::string_view title) {
    gui().record(style.box ? "box" : "vertical", title);
    enter(Open::Vertical);
    ImGui::BeginGroup();
    if (!title.empty()) ImGui::TextUnformatted(title.data(), title.data() + title.size());
}

void endVertical() {
    ImGui::EndGroup();
    leave();
    // leave() has already run, so inRow() speaks of the surrounding group, whose line a separator
    // would break.
    if (!inRow()) ImGui::Separator();
}

void beginHorizontal() {
    enter(Open::Horizontal);
    ImGui::BeginGroup();
}

void endHorizontal() {
    ImGui::EndGroup();
    leave();
}

void beginScroll(std::string_view id, float& scrollX, float& scrollY, float height) {
    gui().record("scroll", id);
    enter(Open::Scroll);
    const std::string name(id);
    // A child's text scales by its own factor times its parent's only: nested views would shrink.
    const float inherited = ImGui::GetCurrentWindow()->FontWindowScale;
    ImGui::BeginChild(name.c_str(), ImVec2(0, height), true);
    // At scale 2 the window's factor is 2 and the first view gets 2 / 2 = 1; a view inside that
    // one gets 2 / 1 = 2. Either way its own factor times its parent's is 2.
    if (inherited > 0) ImGui::SetWindowFontScale(fontScale() / inherited);
    if (ImGui::IsWindowAppearing()) {   // back at the stored position
        ImGui::SetScrollX(scrollX);
        ImGui::SetScrollY(scrollY);
    }
    scrollX = ImGui::GetScrollX();
    scrollY = ImGui::GetScrollY();
}

void endScroll() {
    ImGui::EndChild();
    leave();
}

void pushColor(Tint t) {
    tints().push_back(t);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(t.r, t.g, t.b, t.a));
    // Scales a blue base: the tint 1, 1, 1, 1 gives 0.26, 0.59, 0.98 at alpha 0.4. popColor() pops
    // both colours pushed here together.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.26f * t.r, 0.59f * t.g, 0.98f * t.b, 0.4f * t.a));
}

void popColor() {
    if (tints().empty()) return;
    tints().pop_back();
    ImGui::PopStyleColor(2);
}

Mark mark() { return {static_cast<int>(opened().size()), colors()}; }

// Closes the groups and colours opened since the mark, innermost group first. With a mark at 1
// group and 3 open, two are closed; a mark at or above the present depth closes nothing.
void unwind(Mark m) {
    while (static_cast<int>(opened().size()) > m.groups) {
        if (opened().back() == Open::Scroll)
            ImGui::EndChild();
        else
            ImGui::EndGroup();
        leave();
    }
    while (colors() > m.colors) popColor();
}

void window(std::string_view title, Rect& rect, float scale, const std::function<void()>& content) {
    gui().record("window", title);
    const std::string name(title);
    // The window's rect counts in GUI units, drawn at scale and one unit off the corner.
    ImGui::SetNextWindowPos(ImVec2(1 + rect.x * scale, 1 + rect.y * scale), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(rect.width * scale, rect.height * scale), ImGuiCond_Appearing);
    fontScale() = scale;
    if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::SetWindowFontScale(scale);
        if (content) content();
    }
    fontScale() = 1;
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    // Undoes the scaling so the caller's rect follows dragging and resizing: x 10 at scale 2 is
    // placed at 21, and (21 - 1) / 2 is 10 again. A scale of zero or less leaves rect as it was.
    if (scale > 0) rect = {(pos.x - 1) / scale, (pos.y - 1) / scale, size.x / scale, size.y / scale};
}

void area(std::string_view id, const Rect& rect, const std::function<void()>& content) {
    const std::string name(id);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    // Begin() has taken the padding by now; popping it here keeps it off windows the content
    // opens.
    ImGui::PopStyleVar();
    if (content) content();
    ImGui::End();
}

// Takes screen coordinates, leaves the layout cursor alone and adds no record; widgets drawn later
// in the same window cover it.
void fill(const Rect& rect, Tint t) {
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                                              ImGui::GetColorU32(ImVec4(t.r, t.g, t.b, t.a)));
}

} // namespace dbg
} // namespace engine::debug
