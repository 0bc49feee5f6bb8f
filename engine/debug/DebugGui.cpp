#include "engine/debug/DebugGui.h"

#include <imgui.h>

#include <algorithm>

namespace engine::debug {

DebugGui& DebugGui::instance() {
    static DebugGui gui;
    return gui;
}

DebugGui::~DebugGui() {
    if (context_) ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

void DebugGui::ensureContext() {
    if (context_) return;
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // headless: nothing written beside the game
    io.DisplaySize = ImVec2(1080, 1920);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);   // builds the default font atlas
}

void DebugGui::frame(const std::function<void()>& draw) {
    ensureContext();
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    current_.clear();
    seen_.clear();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("GameConsole", nullptr, ImGuiWindowFlags_NoDecoration);
    if (draw) draw();
    ImGui::End();
    ImGui::Render();   // headless: the draw data is dropped
    last_ = current_;
    pending_.clear();
}

void DebugGui::press(std::string label, int occurrence) { pending_.push_back({std::move(label), occurrence}); }

bool DebugGui::shown(std::string_view kind, std::string_view label) const {
    return std::any_of(last_.begin(), last_.end(), [&](const WidgetRecord& r) { return r.kind == kind && r.label == label; });
}

int DebugGui::record(std::string_view kind, std::string_view label) {
    current_.push_back({std::string(kind), std::string(label)});
    return static_cast<int>(current_.size());
}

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

namespace dbg {

bool button(std::string_view label, float width) {
    auto& gui = DebugGui::instance();
    const std::string text(label);
    ImGui::PushID(gui.record("button", label));   // buttons of one label stay apart
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(width, 0));
    ImGui::PopID();
    return gui.takePress(label) || clicked;
}

void label(std::string_view text, float) {
    DebugGui::instance().record("label", text);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void beginVertical(Style style, std::string_view title) {
    DebugGui::instance().record(style.box ? "box" : "vertical", title);
    ImGui::BeginGroup();
    if (!title.empty()) ImGui::TextUnformatted(title.data(), title.data() + title.size());
}

void endVertical() {
    ImGui::EndGroup();
    ImGui::Separator();
}

} // namespace dbg
} // namespace engine::debug
