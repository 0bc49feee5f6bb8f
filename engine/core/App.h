#pragma once
// Facts about the running app and the switches the game sets on it, for the current engine. Device facts
// are plain values here that tests set (setPlatform, setReachability, ...). The device language is in
// engine/text/DeviceLocale.h.
//   app::targetFrameRate = 30;   int fps = app::targetFrameRate;   app::quit();
#include "engine/core/Delegate.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class Platform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, OSXEditor, LinuxEditor };
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

namespace app {

// A setting of the current engine that reads and writes like a plain variable.
template <class T> class Setting {
public:
    explicit constexpr Setting(T& (*ref)()) : ref_(ref) {}
    operator T() const { return ref_(); }
    Setting& operator=(T v) {
        ref_() = v;
        return *this;
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    T& (*ref_)();
};

const std::filesystem::path& dataPath();
const std::filesystem::path& persistentDataPath();

Platform platform();
bool isMobilePlatform();
bool isEditor();
void setPlatform(Platform p);

std::string productName();
std::string companyName();
std::string version();
std::string identifier();
struct Identity {
    std::string productName = "Hearthold", companyName = "Hearthold", version = "0.1.0",
                identifier = "com.hearthold.game";
};
void setIdentity(Identity id);

// Asks the engine to quit at the end of this frame; wantsToQuit listeners may refuse.
void quit();
bool isQuitting();
// Listeners asked before quitting; any that returns false refuses. Compare by value to remove.
class QuitListeners {
public:
    void add(Delegate<bool()> d);
    void remove(const Delegate<bool()>& d);
    QuitListeners& operator+=(Delegate<bool()> d) {
        add(std::move(d));
        return *this;
    }
    QuitListeners& operator-=(const Delegate<bool()>& d) {
        remove(d);
        return *this;
    }
    bool ask() const;   // true when nobody refuses
    std::size_t size() const { return list_.size(); }

private:
    std::vector<Delegate<bool()>> list_;
};
QuitListeners& wantsToQuit();

// Headless: recorded, not opened.
void openUrl(std::string url);
const std::vector<std::string>& openedUrls();

// Stable per persistent data folder: made once and kept there.
std::string deviceUniqueIdentifier();
// The operating system's name and release and the machine's model, as the kernel reports them.
std::string operatingSystem();
std::string operatingSystemVersion();
std::string deviceModel();
Reachability reachability();
void setReachability(Reachability r);
std::string clipboard();
void setClipboard(std::string text);
void collectGarbage();   // nothing to collect

extern Setting<bool> runInBackground;
extern Setting<int> targetFrameRate;       // the engine's own pacing rate
extern Setting<int> renderFrameInterval;   // render every nth frame
extern Setting<int> sleepTimeout;          // seconds; -1 never sleep, -2 system setting
extern Setting<ThreadPriority> backgroundLoadingPriority;

} // namespace app
} // namespace engine
