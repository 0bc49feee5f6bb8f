/*
 * Runs the debug console when HH_DEBUG_BUILD is defined; otherwise the stubs at the end take its
 * place. Init creates one persistent object, and Setup builds its touch blockers, registers the
 * system and log pages and starts listening to the engine log. Each lateUpdate feeds screen,
 * pointer and time to the debug GUI and then draws the entry area and, if open, the window, whose
 * pages come from GameConsole's registry. Log lines from other threads are posted to the main
 * thread, so the log list and its counters are touched there alone.
 */
#ifdef HH_DEBUG_BUILD
#include "game/framework/console/GameConsoleWindow.h"

#include "engine/async/MainThread.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/MLog.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/performance/DisplaySettings.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <exception>
#include <limits>

namespace Nerith::Framework {
namespace dbg = engine::debug::dbg;
using engine::debug::Rect;
using engine::debug::Tint;

namespace {
// Set by Init and cleared by the destructor, so a destroyed console is not handed out and a later
// Init can make a new one.
GameConsoleWindow *s_instance = nullptr;

// Null when the config is missing or throws while loading; callers treat both alike.
const GameConsoleConfig *settings() {
    try {
        return GameConsoleConfig::Instance();
    } catch (const std::exception &) {
        return nullptr;
    }
}

// The console's current scale and offset of the entry area, for GetRect.
float s_scale = 1, s_offsetX = 0, s_offsetY = 0;

// Fits the native size into the screen at one scale and centres it along the axis with room left.
// A native 720x1280 on a 1440x2960 screen gives scale 2 and a vertical offset of (2960 - 2560) / 2
// = 200.
void entryScaling(float nativeW, float nativeH) {
    const auto &screen = engine::screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    s_offsetX = s_offsetY = 0;
    // A screen narrower than the native shape is limited by its width, any other by its height.
    if (w / h < nativeW / nativeH) {
        s_scale = w / nativeW;
        s_offsetY += (h - nativeH * s_scale) / 2;
    } else {
        s_scale = h / nativeH;
        s_offsetX += (w - nativeW * s_scale) / 2;
    }
}

std::string clockText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The reentrant form fills a local struct, because log lines may also be formatted elsewhere
    // through the C library's shared buffer.
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

ConsoleLogType kindOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Info: return ConsoleLogType::Log;
    case engine::LogLevel::Warning: return ConsoleLogType::Warning;
    case engine::LogLevel::Error: return ConsoleLogType::Error;
    case engine::LogLevel::Assert: return ConsoleLogType::Assert;
    case engine::LogLevel::Exception: return ConsoleLogType::Exception;
    }
    // Reached only by a value outside the enum, which then counts as plain info.
    return ConsoleLogType::Log;
}

const Tint kRed{1, 0, 0, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};
const Tint kHighlighted{0, 1, 0, 1}, kNormal{0.8f, 0.8f, 0.8f, 1};
} // namespace

// Does nothing when the setting is off or a console already exists, so a repeated call cannot
// create a second one.
void GameConsole::Init() {
    const auto *config = settings();
    if (!config || !config->IsDebug || s_instance)
        return;
    auto &world = engine::world();
    auto *object = world.createObject("GameConsoleInstance");
    // Keeps the console alive across scene loads.
    world.dontDestroyOnLoad(object);
    auto *console = object->addComponent<GameConsoleWindow>();
    s_instance = console;
    console->IsShowFps = config->IsShowFps;
    console->Setup();
}

GameConsoleWindow *GameConsole::Instance() { return s_instance; }

// Silent unless the debug setting is on. A context adds its object name, so "opened" on an object
// called Door becomes "opened (Door)".
void MLog::Log(std::string_view message, const engine::GameObject *context) {
    const auto *config = settings();
    if (!config || !config->IsDebug)
        return;
    engine::logInfo(context ? std::string(message) + " (" + context->name + ")" : std::string(message));
}

// The console starts after the boot scene's objects exist, before its first frame; no game code calls it.
const engine::RuntimeInit s_start(engine::StartupHook::AfterFirstScene, "GameConsole", &GameConsole::Init);

GameConsoleWindow::~GameConsoleWindow() {
    // Posted log lines were bound through this owner, so it is cancelled before the members they
    // write to are destroyed.
    _owner.cancel();
    if (_listener)
        engine::removeLogListener(_listener);
    // Guarded so that destroying some other window object does not clear the registered one.
    if (s_instance == this)
        s_instance = nullptr;
}

void GameConsoleWindow::Setup() {
    // Without a config the members keep the values they already have.
    if (const auto *config = settings()) {
        _nativeWidth = config->NativeResolution.x;
        _nativeHeight = config->NativeResolution.y;
        _maxLogCount = config->MaxLogCount;
    }
    // InitWindow: the background covers the game above every canvas and takes every touch while open.
    auto &world = engine::world();
    _background = world.createUiObject("GM面板背景");
    world.dontDestroyOnLoad(_background);
    auto *canvas = _background->addComponent<engine::Canvas>();
    canvas->sortingOrder = 10000;
    _background->addComponent<engine::GraphicRaycaster>();
    _background->rectTransform()->stretch();
    _background->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.3f};
    // Hidden until OpenWindow turns it on; while active it would take the game's touches.
    _background->setActive(false);
    // The entry area takes its taps: they open the window and press nothing of the game under it.
    _entryBlocker = world.createUiObject("GM面板入口");
    world.dontDestroyOnLoad(_entryBlocker);
    _entryBlocker->addComponent<engine::Canvas>()->sortingOrder = 10000;
    _entryBlocker->addComponent<engine::GraphicRaycaster>();
    _entryBlocker->rectTransform()->stretch();
    // Fully transparent, but still an image the raycaster can hit. lateUpdate relies on it being
    // child 0 of the blocker.
    auto *area = world.createUiObject("GM面板入口区域", &_entryBlocker->transform());
    area->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    // In GUI units, not pixels: a native 720x1280 gives a window of 288 by 576.
    _windowRect = {60, 10, 0.4f * _nativeWidth, 0.45f * _nativeHeight};

    GameConsole::AddDebug(this, "系统", [this] { OnGUI_System(); }, 0);
    // The configured limit applies to info lines; the 50 on top leaves room for the other kinds. A
    // limit of 100 gives 150 in all, and a negative one counts as 0 and gives 50.
    _logCapacity = static_cast<std::size_t>(std::max(0, _maxLogCount) + 50);
    _logInformations.reserve(_logCapacity);
    // Removing the listener waits for a call in flight, so the destructor's removal is all it needs.
    _listener = engine::addLogListener([this](engine::LogLevel level, std::string_view msg, std::string_view stack) {
        // The views are copied into strings because the line may be handled later, after the
        // logging call has returned.
        LogHandler(kindOf(level), std::string(msg), std::string(stack));
    });
    // The notice makes the log category's button pulse after an error, exception or assert, unless
    // that category is the current one.
    GameConsole::AddDebug(this, "日志", [this] { OnGUI_Log(); }, 0, [this] { return _sawErrorOrFatal; });
}

// ---- capture ----

void GameConsoleWindow::LogHandler(ConsoleLogType type, std::string message, std::string stackTrace) {
    // The list and counters have no lock and are read while drawing, so other threads hand their
    // line over. A line logged on the main thread is stored at once, and so may come before one
    // posted earlier from another thread.
    if (engine::mainthread::isMainThread()) {
        LogHandler2(type, std::move(message), std::move(stackTrace));
        return;
    }
    engine::mainthread::post(
        _owner.bind([this, type, m = std::move(message), s = std::move(stackTrace)] { LogHandler2(type, m, s); }));
}

// Stores one line, counts it under its kind and then trims the list. Counts and list must change
// together, since the filter buttons show the counts and the trimming below depends on them.
void GameConsoleWindow::LogHandler2(ConsoleLogType type, std::string message, std::string stackTrace) {
    LogData line;
    // Taken from a running number rather than the position, because positions shift when old lines
    // are dropped and the selection must keep pointing at the same line.
    line.Id = _logId++;
    line.Type = type;
    // The time of handling, which for a posted line is slightly later than the time of logging.
    line.TimeStr = clockText();
    line.Message = std::move(message);
    line.StackTrace = std::move(stackTrace);
    // One mapping serves both adding and dropping, so a line always leaves the count it entered.
    // Exceptions share the error count.
    auto counter = [this](ConsoleLogType t) -> int & {
        switch (t) {
        case ConsoleLogType::Error:
        case ConsoleLogType::Exception: return _errorLogCount;
        case ConsoleLogType::Assert: return _fatalLogCount;
        case ConsoleLogType::Warning: return _warningLogCount;
        case ConsoleLogType::Log: break;
        }
        return _infoLogCount;
    };
    switch (type) {
    case ConsoleLogType::Error:
    case ConsoleLogType::Exception: line.TypeStr = "Error"; _sawErrorOrFatal = true; break;
    case ConsoleLogType::Assert: line.TypeStr = "Fatal"; _sawErrorOrFatal = true; break;
    case ConsoleLogType::Warning: line.TypeStr = "Warning"; break;
    case ConsoleLogType::Log: line.TypeStr = "Info"; break;
    }
    ++counter(type);
    _logInformations.push_back(std::move(line));
    auto drop = [&](std::vector<LogData>::iterator it) {
        // Clears the selection if it was this line. This and the count need the iterator, so the
        // erase comes last.
        if (_currentLogId == it->Id)
            _currentLogId.reset();
        --counter(it->Type);
        _logInformations.erase(it);
    };
    // Lines are appended, so the first info line is the oldest.
    auto oldestInfo = [&] {
        return std::find_if(_logInformations.begin(), _logInformations.end(),
                            [](const LogData &l) { return l.Type == ConsoleLogType::Log; });
    };
    // One drop is enough, as each call adds one line: with a limit of 100 the 101st info line
    // pushes out the first. With a limit of 0 a new info line is dropped straight away.
    if (_infoLogCount > _maxLogCount) {
        if (auto it = oldestInfo(); it != _logInformations.end())
            drop(it);
    }
    // Never past the reserved room: the oldest info line, else the oldest line of any kind.
    if (_logInformations.size() > _logCapacity) {
        auto it = oldestInfo();
        // The list cannot be empty here, since its size has just exceeded a capacity of at least
        // 50.
        drop(it != _logInformations.end() ? it : _logInformations.begin());
    }
}

// A remembered id is not enough, as the line must still be in the list. OnGUI_Log depends on this
// check before it reads the line.
bool GameConsoleWindow::ShowsLogDetail() const {
    return _currentLogId && std::any_of(_logInformations.begin(), _logInformations.end(),
                                        [&](const LogData &l) { return l.Id == *_currentLogId; });
}

// ---- geometry ----

Rect GameConsoleWindow::GetRect(float x, float y, float width, float height) {
    // Takes the centring offset out in advance, so that adding it back pins the rectangle to the
    // screen's corner instead of the centred native area. With scale 2 and offset 200, y 187
    // becomes 87. entryScaling must have run first, as it sets the values used here.
    return {x - s_offsetX / s_scale, y - s_offsetY / s_scale, width, height};
}

Rect GameConsoleWindow::EntryScreenRect() const {
    // Refreshes the shared scale and offset itself, so the result follows the current screen size
    // whoever calls.
    entryScaling(_nativeWidth, _nativeHeight);
    // At scale 2 and offset 200 the top edge ends at 200 + 87 * 2 = 374, the same as 187 * 2.
    const Rect r = GetRect(0, 187, 120, 50);
    // The GUI matrix: offset, then scale.
    return {s_offsetX + r.x * s_scale, s_offsetY + r.y * s_scale, r.width * s_scale, r.height * s_scale};
}

Rect GameConsoleWindow::WindowScreenRect() const {
    const auto &screen = engine::screen();
    // Must match the factor in OnGUI_Window, or this rectangle would differ from the window drawn.
    // A native 720x1280 on 1440x2960 gives 2 * min(2, 2.3125) = 4.
    const float scale = 2 * std::min(screen.width / _nativeWidth, screen.height / _nativeHeight);
    return {1 + _windowRect.x * scale, 1 + _windowRect.y * scale, _windowRect.width * scale, _windowRect.height * scale};
}

// 19 is red, 20 to 39 yellow, and 40 and above green.
Tint GameConsoleWindow::FpsColor(int frames) {
    if (frames < 20)
        return {1, 0, 0, 1};
    if (frames < 40)
        return kYellow;
    return {0, 1, 0, 1};
}

// Swings between red and pink once per second of the given time: a fraction of 0 gives 0 for green
// and blue, 0.25 gives 0.25, and 0.5 gives the peak of 0.5 before it falls again.
Tint GameConsoleWindow::PulseColor(double scaledTime) {
    const double f = scaledTime - std::floor(scaledTime);
    const float t = static_cast<float>(0.5 - std::abs(f - 0.5));
    return {1, t, t, 1};
}

std::vector<std::vector<std::string>> GameConsoleWindow::WrapButtons(const std::vector<std::string> &names,
                                                                    const std::vector<float> &widths,
                                                                    float windowWidth) {
    // Starts with one row, so the result has a row even without names.
    std::vector<std::vector<std::string>> rows(1);
    float room = windowWidth - 25;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name without a matching width counts as 0 and stays on the current row.
        const float width = i < widths.size() ? widths[i] : 0;
        // For a window of 225 the room is 200. Widths 120, 90 and 100 put the first alone on a
        // row, since 80 is left and 90 does not fit, and the other two together on the next. A
        // name wider than the whole room is still placed, on a fresh row.
        if (room < width) {
            rows.emplace_back();
            room = windowWidth - 25;
        }
        rows.back().push_back(names[i]);
        room -= width;
    }
    return rows;
}

GameConsoleCategory *GameConsoleWindow::CurrentCategory() const {
    // Null before a category has been picked, and also when the picked one is no longer
    // registered.
    return _currentCategory.empty() ? nullptr : GameConsole::Find(_currentCategory);
}

// ---- the pass ----

void GameConsoleWindow::lateUpdate() {
    auto &gui = engine::debug::DebugGui::instance();
    const auto &screen = engine::screen();
    // Repeated each frame so that the touch area keeps covering the drawn entry when the screen
    // size changes.
    if (_entryBlocker && _entryBlocker->transform().childCount() > 0) {
        const Rect entry = EntryScreenRect();
        auto *area = static_cast<engine::RectTransform *>(_entryBlocker->transform().child(0));
        // Anchored to the top left corner, because the entry rectangle is measured from there.
        area->anchorMin = area->anchorMax = area->pivot = {0, 1};
        // UI positions grow upward while the rectangle's y grows downward, hence the minus sign.
        area->anchoredPosition = {entry.x, -entry.y};
        area->sizeDelta = {entry.width, entry.height};
    }
    gui.setDisplaySize(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const auto &input = engine::inputSystem();
    // A lifted finger leaves the pointer where it was, so the release lands on what was pressed.
    bool down = false;
    if (input.touchCount() > 0) {
        const auto touch = input.touch(0);
        // An ended touch can still be listed for a frame; it counts as released but still supplies
        // its last position.
        down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        _pointer = touch.position;
    } else if (input.mouseButton(0) || input.mousePosition() != _lastMouse) {
        // The mouse takes over only while pressed or moved, so an idle mouse does not pull the
        // pointer away from the last touch.
        down = input.mouseButton(0);
        _pointer = input.mousePosition();
    }
    _lastMouse = input.mousePosition();
    // Input counts y from the bottom and the GUI from the top: y 900 on a 1000 high screen becomes
    // 100.
    gui.setPointer(_pointer.x, screen.height - _pointer.y, down);
    const auto &time = engine::time();
    // Unscaled time keeps the console responsive while the game is paused at scale 0.
    gui.setTime(time.unscaledTime, time.unscaledDeltaTime);
    gui.framePlain([this] { OnGUI(); });
}

void GameConsoleWindow::OnGUI() {
    // Drawn before the window flag is tested, so a tap on the entry opens or closes the window
    // within the same pass.
    OnGUI_Entry();
    if (_isOpenWindow)
        OnGUI_Window();
}

void GameConsoleWindow::BeginUIResizing() {
    // Copies the shared scaling into the members; the font size in OnGUI_Entry reads the scale
    // from there.
    entryScaling(_nativeWidth, _nativeHeight);
    _guiScaleFactor = s_scale;
    _offsetX = s_offsetX;
    _offsetY = s_offsetY;
}

void GameConsoleWindow::OnGUI_Entry() {
    BeginUIResizing();
    const Rect rect = EntryScreenRect();
    dbg::area("GameConsoleEntry", rect, [&] {
        // The frame rate also shows while the window is open, even with the setting off.
        if (IsShowFps || _isOpenWindow) {
            // A frame of 0.03125 s gives 32. A zero frame time gives the lowest int instead of a
            // division by zero, and that is drawn in red.
            const float dt = engine::time().unscaledDeltaTime;
            const int frames =
                dt > 0 ? static_cast<int>(1.0f / dt) : std::numeric_limits<int>::min();
            // The number shown is capped at the target rate: with a target of 30 and 32 measured,
            // it reads 30. The colour still follows the measured value.
            const int rate = engine::app::targetFrameRate > 0 ? static_cast<int>(engine::app::targetFrameRate) : frames;
            const int shown = std::min(rate, frames);
            dbg::fill(rect, {0, 0, 0, 0.5f});
            dbg::pushColor(FpsColor(frames));
            ImGui::SetWindowFontScale(42.0f / ImGui::GetFontSize() * _guiScaleFactor);   // font size 42 in GUI units
            const std::string text = std::to_string(shown);
            const ImVec2 size = ImGui::CalcTextSize(text.c_str());
            ImGui::SetCursorPos(ImVec2((rect.width - size.x) / 2, (rect.height - size.y) / 2));
            dbg::label(text);
            ImGui::SetWindowFontScale(1);
            dbg::popColor();
        }
        // Back to the corner, so that the button covers the whole area on top of the number.
        ImGui::SetCursorPos(ImVec2(0, 0));
        // Transparent in its normal, hovered and pressed states, so the button takes taps without
        // hiding the number. The pop below must remove exactly these three colours.
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
        // ImGui does not display the part of a label after ##, but still uses it to identify the
        // button.
        const bool pressed = dbg::button("##GameConsoleEntry", rect.width, rect.height);
        ImGui::PopStyleColor(3);
        if (pressed) {
            if (_isOpenWindow)
                CloseWindow();
            else
                OpenWindow();
        }
    });
}

void GameConsoleWindow::OnGUI_Window() {
    const auto &screen = engine::screen();
    // Worked out again on each pass and kept, since OnGUI_Window2 needs it to turn measured text
    // back into GUI units.
    _windowScaleFactor = 2 * std::min(screen.width / _nativeWidth, screen.height / _nativeHeight);
    dbg::window("GM面板", _windowRect, _windowScaleFactor, [this] { OnGUI_Window2(); });
}

// Draws the category buttons in wrapped rows and then the pages of the chosen category in a scroll
// view.
void GameConsoleWindow::OnGUI_Window2() {
    auto &categories = GameConsole::Categories();
    const float windowWidth = _windowRect.width;
    std::vector<std::string> names;
    std::vector<float> widths;
    for (const auto &c : categories) {
        names.push_back(c.Name);
        // The button's size in the window's GUI units (the text is measured at the window's scale).
        // The button, its padding and the gaps around the space after it.
        const auto &style = ImGui::GetStyle();
        // Text and style sizes are in scaled pixels, while the window width is in GUI units, so
        // the sum is divided by the scale. The lower bound of 0.01 prevents a division by zero.
        widths.push_back(
            (ImGui::CalcTextSize(c.Name.c_str()).x + 2 * style.FramePadding.x + 2 * style.ItemSpacing.x) /
            std::max(_windowScaleFactor, 0.01f));
    }
    const double now = engine::time().time;   // scaled: the pulse stops while the game is paused
    dbg::beginVertical({true});
    // Counts across all rows. WrapButtons keeps the order, so it stays in step with the category
    // list.
    std::size_t i = 0;
    for (const auto &row : WrapButtons(names, widths, windowWidth)) {
        dbg::beginHorizontal();
        for (const auto &name : row) {
            const bool current = name == _currentCategory;
            Tint tint = current ? kGreen : kWhite;
            // The chosen category stays green and does not pulse, as its pages are already on
            // view.
            if (!current && i < categories.size() && categories[i].HasNotice())
                tint = PulseColor(now);
            ++i;
            dbg::pushColor(tint);
            const bool pressed = dbg::button(name);
            dbg::popColor();
            // Takes effect for the pages further down in this same pass; the button's own colour
            // changes on the next one.
            if (pressed)
                _currentCategory = name;
            dbg::space(0);
        }
        dbg::endHorizontal();
    }
    dbg::endVertical();
    if (auto *current = CurrentCategory()) {
        // Name and scroll position are copied because a page may add a category while it draws,
        // which can move the list and leave the pointer dangling.
        const std::string name = current->Name;
        float x = current->ScrollX, y = current->ScrollY;
        dbg::beginScroll("GameConsolePages", x, y);
        GameConsole::DrawPages(*current);
        dbg::endScroll();
        // Found again by name for the same reason; if the category has gone, its scroll position
        // is dropped.
        if (auto *again = GameConsole::Find(name)) {
            again->ScrollX = x;
            again->ScrollY = y;
        }
    }
}

void GameConsoleWindow::OpenWindow() {
    _isOpenWindow = true;
    if (_background)
        _background->setActive(true);
    // Paired with CloseWindow, which turns gestures on again.
    engine::gestures::settings().enabled = false;   // the camera and the scene ignore the player meanwhile
}

void GameConsoleWindow::CloseWindow() {
    _isOpenWindow = false;
    if (_background)
        _background->setActive(false);
    engine::gestures::settings().enabled = true;
    // Published last, so that subscribers see the window closed and gestures back on.
    EventBus::Global().Publish(GameConsoleCloseWindowEvent{});
}

// ---- the log page ----

void GameConsoleWindow::OnGUI_Log() {
    dbg::beginHorizontal();
    // Draws one filter button and stores its new state. The colour is chosen before the click is
    // handled, so it changes on the next pass.
    auto filter = [](const std::string &text, bool &on) {
        dbg::pushColor(on ? kHighlighted : kNormal);
        on = dbg::toggle(text, on);
        dbg::popColor();
    };
    filter("Info[" + std::to_string(_infoLogCount) + "]", _showInfoLog);
    filter("Warning[" + std::to_string(_warningLogCount) + "]", _showWarningLog);
    filter("Error[" + std::to_string(_errorLogCount) + "]", _showErrorLog);
    filter("Fatal[" + std::to_string(_fatalLogCount) + "]", _showFatalLog);
    dbg::endHorizontal();
    dbg::space(10);
    dbg::beginScroll("GameConsoleLog", _scrollLogX, _scrollLogY, 400);
    for (const auto &line : _logInformations) {
        // Works on the text set in LogHandler2, so exceptions fall under the error filter and
        // asserts under the fatal one.
        const bool fatal = line.TypeStr == "Fatal", error = line.TypeStr == "Error", info = line.TypeStr == "Info",
                   warning = line.TypeStr == "Warning";
        if (!((fatal && _showFatalLog) || (error && _showErrorLog) || (info && _showInfoLog) ||
              (warning && _showWarningLog)))
            continue;
        dbg::beginHorizontal();
        // Scopes the row's widgets by its line id, so that rows with equal content do not clash.
        ImGui::PushID(static_cast<int>(line.Id));
        const bool selected = _currentLogId == line.Id;
        // Tapping another line moves the selection there. Tapping the selected line turns its
        // toggle off, which changes nothing, so the detail stays open.
        if (dbg::toggle("##" + std::to_string(line.Id), selected))
            _currentLogId = line.Id;
        ImGui::PopID();
        dbg::pushColor(fatal || error ? kRed : warning ? kYellow : kWhite);
        dbg::label("[" + line.TypeStr + "][" + line.TimeStr + "] " + line.Message);
        dbg::popColor();
        dbg::flexibleSpace();
        dbg::endHorizontal();
    }
    dbg::endScroll();
    // Covers both no selection and a selected line that has since been trimmed away.
    if (!ShowsLogDetail())
        return;
    // Finds an entry for certain, as ShowsLogDetail has just confirmed that the id is in the list.
    const auto it = std::find_if(_logInformations.begin(), _logInformations.end(),
                                 [&](const LogData &l) { return l.Id == *_currentLogId; });
    const std::string text = "消息：" + it->Message + "\n堆栈：\n" + it->StackTrace;
    // Grows with the text up to a limit and scrolls beyond it: a measured 100 gives 125, and 400
    // gives 300.
    const float height = std::min(dbg::measureHeight(text) + 25, 300.0f);
    dbg::beginScroll("GameConsoleLogDetail", _scrollDetailX, _scrollDetailY, height);
    dbg::textArea(text);
    dbg::endScroll();
}

// ---- the system page ----

std::string GameConsoleWindow::MaskDeviceId(const std::string &id) {
    // Ids of up to four characters are shown whole; longer ones keep their length and last four
    // characters, so ABCDEFGH reads ****EFGH.
    if (id.size() <= 4)
        return id;
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

// Whole megabytes, rounded down: 1572864 bytes reads 1MB.
std::string GameConsoleWindow::MegabytesText(std::uint64_t bytes) { return std::to_string(bytes / 1048576) + "MB"; }

std::string GameConsoleWindow::CameraResolutionText(const engine::Camera *camera) {
    // There may be no main camera, for example between scenes.
    if (!camera)
        return "n/a";
    const auto rect = camera->pixelRect();
    return std::to_string(static_cast<int>(rect.width)) + "x" + std::to_string(static_cast<int>(rect.height));
}

std::string GameConsoleWindow::QualityText(const std::string &name, int level, int levelCount) {
    std::string text = "图形质量：" + name;
    // Tested first, so a single available level is marked as the lowest and not also as the
    // highest.
    if (level == 0)
        text += " [最低]";
    else if (level == levelCount - 1)
        text += " [最高]";
    return text;
}

void GameConsoleWindow::OnGUI_System() {
    // The toggle returns the new state, which OnGUI_Entry reads on the next pass.
    IsShowFps = dbg::toggle("显示FPS", IsShowFps);
    auto &screen = engine::screen();
    const auto info = engine::systemInfo();
    // Opens and closes a titled box around the body, which keeps the begin and end calls paired
    // for each section.
    auto group = [](const char *title, auto &&body) {
        dbg::space(10);
        dbg::beginVertical({true}, title);
        body();
        dbg::endVertical();
    };
    group("屏幕信息", [&] {
        dbg::label("DPI：" + std::to_string(static_cast<int>(screen.dpi)));
        // The engine renders at the camera's own size: its scaled size is the same.
        const std::string camera = CameraResolutionText(engine::Camera::main());
        dbg::label("渲染分辨率：" + camera);
        dbg::label("渲染分辨率(scaled)：" + camera);
        dbg::label("分辨率：" + screen.resolutionText());
        // Keeps the current width and height and flips only the full-screen state.
        if (dbg::button("全屏"))
            screen.setResolution(screen.width, screen.height, !screen.fullScreen);
    });
    group("软件版本", [&] {
        dbg::label("项目名称：" + engine::app::productName());
        dbg::label("项目版本：" + engine::app::version());
        dbg::label("Hearthold engine 版本：" + info.engineVersion);
        dbg::label("公司名称：" + engine::app::companyName());
    });
    group("画质", [&] {
        auto &display = DisplaySettings::Current();
        const int count = static_cast<int>(display.qualityNames.size());
        // Read once, so that both buttons below compare against the same level even if the first
        // one has just changed it.
        const int level = display.qualityLevel;
        // A level outside the name list reads n/a instead of indexing past the end.
        dbg::label(QualityText(level >= 0 && level < count ? display.qualityNames[level] : std::string("n/a"), level, count));
        // Straight to the engine's level: the player's stored choice stays as it was.
        if (dbg::button("降低一级图形质量") && level > 0)
            display.setQualityLevel(level - 1);
        // The button call stands first in the condition on purpose: with the range test first, the
        // button would not be drawn at the highest level.
        if (dbg::button("提升一级图形质量") && level + 1 < count)
            display.setQualityLevel(level + 1);
        const bool demand = PerformanceManager::IsDemandRenderingEnable();
        // The text names what a tap will do, the opposite of the current state, followed by the
        // current render interval.
        if (dbg::button(std::string(demand ? "关闭待机降渲染频率 当前频率:" : "开启待机降渲染频率 当前频率:") +
                        std::to_string(static_cast<int>(engine::app::renderFrameInterval))))
            PerformanceManager::SetDemandRenderingEnable(!demand);
    });
    group("语言", [&] {
        std::vector<std::string> cells;
        // Stays -1 when the current language is not among the enabled ones, and then no cell is
        // selected.
        int selected = -1;
        // A config that throws shows its message in the section, and the rest of the page still
        // draws.
        try {
            if (auto *config = LocalizationConfig::Instance())
                for (const auto &culture : config->EnableLanguageInfos()) {
                    if (culture.name == LocalizationHelper::CurrentLanguageCode())
                        selected = static_cast<int>(cells.size());
                    // Each language adds exactly one cell, so a cell's index is also its index in
                    // the config's list. The switch below relies on that.
                    cells.push_back(culture.name);
                }
        } catch (const std::exception &e) {
            dbg::label(e.what());
        }
        const int chosen = dbg::selectionGrid("语言", cells, selected, 2);
        // Acts only on a real change, so the language is not set again on each pass.
        if (chosen != selected && chosen >= 0)
            if (auto *config = LocalizationConfig::Instance())
                LocalizationHelper::SetCurrentLanguage(config->EnableLanguageInfos()[static_cast<std::size_t>(chosen)]);
        dbg::label("");
    });
    group("系统环境", [&] {
        const auto &gpu = info.graphics;
        dbg::label("操作系统：" + info.operatingSystem);
        dbg::label("语言：" + info.systemLanguage);
        // A figure the system does not tell reads "n/a", without a unit.
        const auto mb = [](const std::string &v) { return v == "n/a" ? v : v + "MB"; };
        dbg::label("系统内存：" + mb(info.systemMemoryMB));
        dbg::label("处理器：" + info.processorType);
        dbg::label("处理器数量：" + std::to_string(info.processorCount));
        dbg::label("显卡：" + gpu.name);
        dbg::label("显卡类型：" + gpu.type);
        dbg::label("API版本：" + gpu.version);
        dbg::label("显存：" + mb(gpu.memoryMB));
        dbg::label("显卡标识：" + gpu.id);
        dbg::label("显卡供应商：" + gpu.vendor);
        dbg::label("显卡供应商标识码：" + gpu.vendorId);
        dbg::label("设备模式：" + info.deviceModel);
        dbg::label("设备名称：" + info.deviceName);
        dbg::label("设备类型：" + info.deviceType);
        dbg::label("设备标识：" + MaskDeviceId(info.deviceUniqueIdentifier));
    });
    group("内存状态", [&] {
        // One snapshot feeds all five figures, so they belong to the same moment.
        const auto heap = engine::heapStats();
        dbg::label("总内存：" + MegabytesText(heap.reserved));
        dbg::label("已分配内存：" + MegabytesText(heap.allocated));
        dbg::label("未使用内存：" + MegabytesText(heap.unused));
        dbg::label("C++ 堆内存：" + MegabytesText(heap.arena));
        dbg::label("C++ 已分配内存：" + MegabytesText(heap.arenaUsed));
        dbg::beginVertical({true}, "内存碎片状态");
        if (dbg::button("强制GC"))
            engine::app::collectGarbage();
        // Filled by freeBlockStats with a count per size class, where index p stands for 2 to the
        // power p: index 10 is labelled 1024. The call also returns the total shown in the
        // heading.
        std::array<std::uint64_t, 24> blocks{};
        dbg::label("空闲内存块总数量[" + std::to_string(engine::freeBlockStats(blocks)) + "]");
        for (std::size_t p = 0; p < blocks.size(); ++p) {
            // Empty size classes are skipped to keep the list short.
            if (blocks[p] == 0)
                continue;
            dbg::beginHorizontal();
            dbg::label("内存块大小[" + std::to_string(1ULL << p) + "]", 200);
            dbg::label("数量[" + std::to_string(blocks[p]) + "]", 100);
            dbg::endHorizontal();
        }
        dbg::endVertical();
    });
}

} // namespace Nerith::Framework
#endif
#ifndef HH_DEBUG_BUILD
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/MLog.h"

namespace Nerith::Framework {
// The shipped build has no console: nothing starts and there is no instance.
void GameConsole::Init() {}
// Callers must therefore handle null, as they do in a debug build with the setting off.
GameConsoleWindow *GameConsole::Instance() { return nullptr; }
// Drops the message, so calls to it can stay in the code for both kinds of build.
void MLog::Log(std::string_view, const engine::GameObject *) {}
} // namespace Nerith::Framework
#endif
