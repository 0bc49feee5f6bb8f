#pragma once
// The console object of debug builds ("GameConsoleInstance"): the entry area at the left edge with its
// frame-rate readout, the draggable "GM面板" window with a button per category and the current category's
// pages, and the log captured from every thread with its page "日志" and the system page "系统".
#include "engine/async/TaskOwner.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}

namespace Nerith::Framework {

struct GameConsoleCloseWindowEvent : IEvent {};

struct GameConsoleCategory;

enum class ConsoleLogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogData {
    std::uint64_t Id = 0;
    ConsoleLogType Type = ConsoleLogType::Log;
    std::string TimeStr, TypeStr, Message, StackTrace;
};

class GameConsoleWindow final : public engine::Behaviour {
public:
    ~GameConsoleWindow() override;

    // Sets up from the settings: the window background, the window rect, the two pages and the capture.
    void Setup();
    void lateUpdate() override;

    // One pass of the GUI: the entry area, then the window while open.
    void OnGUI();
    void OpenWindow();
    void CloseWindow();
    bool IsOpenWindow() const { return _isOpenWindow; }
    bool IsShowFps = true;

    GameConsoleCategory *CurrentCategory() const;
    void SetCurrentCategory(const std::string &name) { _currentCategory = name; }
    const std::string &CurrentCategoryName() const { return _currentCategory; }

    // The entry area and the window, in screen pixels, for the current screen.
    engine::debug::Rect EntryScreenRect() const;
    engine::debug::Rect WindowScreenRect() const;
    float GuiScaleFactor() const { return _guiScaleFactor; }
    float WindowScaleFactor() const { return _windowScaleFactor; }
    static engine::debug::Rect GetRect(float x, float y, float width, float height);
    // Readout colour of a frame count: red below 20, yellow below 40, else green.
    static engine::debug::Tint FpsColor(int frames);
    // The notice pulse of a category button at scaled time t: (1, p, p, 1), p the ping-pong of t over 0.5.
    static engine::debug::Tint PulseColor(double scaledTime);
    // Category buttons in rows: each row's names, wrapped where the next button no longer fits.
    static std::vector<std::vector<std::string>> WrapButtons(const std::vector<std::string> &names,
                                                             const std::vector<float> &widths, float windowWidth);

    // Capture: from any thread; recorded on the main thread.
    void LogHandler(ConsoleLogType type, std::string message, std::string stackTrace);
    const std::vector<LogData> &Logs() const { return _logInformations; }
    int InfoLogCount() const { return _infoLogCount; }
    int WarningLogCount() const { return _warningLogCount; }
    int ErrorLogCount() const { return _errorLogCount; }
    int FatalLogCount() const { return _fatalLogCount; }
    std::optional<std::uint64_t> SelectedLog() const { return _currentLogId; }
    bool ShowsLogDetail() const;
    bool LogNotice() const { return _sawErrorOrFatal; }
    void SelectLog(std::uint64_t id) { _currentLogId = id; }
    std::size_t LogCapacity() const { return _logCapacity; }

    void OnGUI_Log();
    void OnGUI_System();
    // A device identifier with all but its last four characters hidden.
    static std::string MaskDeviceId(const std::string &id);
    static std::string QualityText(const std::string &name, int level, int levelCount);
    // Bytes as whole megabytes, truncated: "12MB".
    static std::string MegabytesText(std::uint64_t bytes);
    // The camera's pixel size "WxH"; "n/a" without a camera.
    static std::string CameraResolutionText(const engine::Camera *camera);

private:
    void LogHandler2(ConsoleLogType type, std::string message, std::string stackTrace);
    void OnGUI_Entry();
    void OnGUI_Window();
    void OnGUI_Window2();
    void BeginUIResizing();

    // Window
    float _nativeWidth = 1080, _nativeHeight = 1920;
    float _guiScaleFactor = -1, _windowScaleFactor = 1;
    float _offsetX = 0, _offsetY = 0;
    engine::debug::Rect _windowRect;
    bool _isOpenWindow = false;
    engine::GameObject *_background = nullptr, *_entryBlocker = nullptr;
    engine::vec2 _pointer{-1, -1}, _lastMouse{0, 0};
    std::string _currentCategory;   // empty: none

    // Log
    bool _showInfoLog = true, _showWarningLog = true, _showErrorLog = true, _showFatalLog = true;
    int _infoLogCount = 0, _warningLogCount = 0, _errorLogCount = 0, _fatalLogCount = 0;
    std::vector<LogData> _logInformations;
    std::size_t _logCapacity = 250;
    int _maxLogCount = 200;
    std::uint64_t _logId = 0;
    float _scrollLogX = 0, _scrollLogY = 0, _scrollDetailX = 0, _scrollDetailY = 0;
    std::optional<std::uint64_t> _currentLogId;
    bool _sawErrorOrFatal = false;   // the "日志" notice stays on
    std::uint64_t _listener = 0;
    engine::TaskOwner _owner; // a capture posted from another thread is dropped once the window goes
};

} // namespace Nerith::Framework
