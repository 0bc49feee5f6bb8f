/*
 * Holds the app's settings, identity and device facts in one state object obtained from the
 * current engine, and forwards data paths, frame rate and quitting to the engine itself. The
 * public settings wrap functions that return references, so a read or write looks its target up
 * afresh. Creating the state also installs the hook through which the engine asks the quit
 * listeners.
 */
#include "engine/core/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sys/utsname.h>
#include <system_error>

namespace engine::app {
namespace {

struct AppState {
    Platform platform = Platform::LinuxPlayer;
    Identity identity;
    QuitListeners wantsToQuit;
    StepHandle quitHook;
    std::vector<std::string> urls;
    std::string deviceId;
    Reachability reachability = Reachability::ViaLocalAreaNetwork;
    std::string clipboard;
    bool runInBackground = false;
    int renderFrameInterval = 1;
    int sleepTimeout = -2;
    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;

    AppState() {
        // The hook captures this, so the state must stay at one address while quitHook is held.
        // Members are destroyed in reverse order, so the hook goes before the listeners it reads.
        quitHook = Engine::current().addWantsToQuit([this] { return wantsToQuit.ask(); });
    }
};

AppState& state() { return service<AppState>(); }

bool& runInBackgroundRef() { return state().runInBackground; }
int& targetFrameRateRef() { return Engine::current().targetFrameRate; }
int& renderFrameIntervalRef() { return state().renderFrameInterval; }
int& sleepTimeoutRef() { return state().sleepTimeout; }
ThreadPriority& backgroundLoadingPriorityRef() { return state().backgroundLoadingPriority; }

} // namespace

// These globals store only a function pointer, so constructing them needs no engine; reading or
// assigning one does.
Setting<bool> runInBackground(&runInBackgroundRef);
Setting<int> targetFrameRate(&targetFrameRateRef);
Setting<int> renderFrameInterval(&renderFrameIntervalRef);
Setting<int> sleepTimeout(&sleepTimeoutRef);
Setting<ThreadPriority> backgroundLoadingPriority(&backgroundLoadingPriorityRef);

const std::filesystem::path& dataPath() { return Engine::current().config().dataPath; }
const std::filesystem::path& persistentDataPath() { return Engine::current().config().persistentDataPath; }

Platform platform() { return state().platform; }
bool isMobilePlatform() {
    auto p = platform();
    return p == Platform::Android || p == Platform::IPhonePlayer;
}
bool isEditor() {
    auto p = platform();
    return p == Platform::WindowsEditor || p == Platform::OSXEditor || p == Platform::LinuxEditor;
}
void setPlatform(Platform p) { state().platform = p; }

std::string productName() { return state().identity.productName; }
std::string companyName() { return state().identity.companyName; }
std::string version() { return state().identity.version; }
std::string identifier() { return state().identity.identifier; }
void setIdentity(Identity id) { state().identity = std::move(id); }

void quit() {
    state();   // makes sure wantsToQuit is asked
    Engine::current().requestQuit();
}
bool isQuitting() { return Engine::current().isQuitting(); }

void QuitListeners::add(Delegate<bool()> d) {
    // Empty delegates are dropped here, so ask() has none to call.
    if (d) list_.push_back(std::move(d));
}
void QuitListeners::remove(const Delegate<bool()>& d) {
    // Walks from the back: with A, B, A in the list, removing A leaves A, B. A delegate that is
    // not in the list changes nothing.
    for (auto it = list_.end(); it != list_.begin();) {
        --it;
        if (*it == d) {
            list_.erase(it);   // the most recent equal one
            return;
        }
    }
}
bool QuitListeners::ask() const {
    // A listener may add or remove listeners while it is asked, which could invalidate iterators
    // into list_. Such a change counts from the next ask.
    auto copy = list_;
    bool allow = true;
    for (auto& d : copy) {
        try {
            // There is no early exit, so the remaining listeners are still called after a refusal.
            // One that throws does not refuse: allow keeps its value.
            if (!d()) allow = false;
        } catch (const std::exception& e) {
            log(LogLevel::Exception, std::string("wantsToQuit listener threw: ") + e.what());
        } catch (...) {
            log(LogLevel::Exception, "wantsToQuit listener threw a non-exception");
        }
    }
    return allow;
}
QuitListeners& wantsToQuit() { return state().wantsToQuit; }

void openUrl(std::string url) {
    // Logged first, because the move below leaves url with unspecified contents.
    log(LogLevel::Info, "openUrl: " + url);
    state().urls.push_back(std::move(url));
}
const std::vector<std::string>& openedUrls() { return state().urls; }

std::string deviceUniqueIdentifier() {
    // The id comes from memory, else from the file, else it is newly generated. With no persistent
    // folder it lasts only as long as this state.
    auto& s = state();
    if (!s.deviceId.empty()) return s.deviceId;
    const auto& dir = persistentDataPath();
    std::filesystem::path file = dir.empty() ? std::filesystem::path() : dir / "device_id";
    if (!file.empty()) {
        std::ifstream in(file);
        std::string id;
        // A missing file, or a first line that does not parse as a Guid, falls through to a new id
        // that replaces the file's contents.
        if (in && std::getline(in, id) && Guid::parse(id)) return s.deviceId = id;
    }
    s.deviceId = newGuid().toString();
    if (!file.empty()) {
        std::error_code ec;
        // With the error_code a failed creation does not throw; the file then fails to open, which
        // leads to the warning, and the id is still returned.
        std::filesystem::create_directories(dir, ec);
        std::ofstream out(file, std::ios::trunc);
        out << s.deviceId << '\n';
        if (!out) log(LogLevel::Warning, "deviceUniqueIdentifier: cannot keep the id in " + file.string());
    }
    return s.deviceId;
}

namespace {
utsname kernelFacts() {
    utsname u{};
    // Zeroed on failure, so the three functions below return empty strings.
    if (uname(&u) != 0) u = utsname{};
    return u;
}
} // namespace

std::string operatingSystem() { return kernelFacts().sysname; }
std::string operatingSystemVersion() { return kernelFacts().release; }
std::string deviceModel() { return kernelFacts().machine; }

Reachability reachability() { return state().reachability; }
void setReachability(Reachability r) { state().reachability = r; }
std::string clipboard() { return state().clipboard; }
void setClipboard(std::string text) { state().clipboard = std::move(text); }
void collectGarbage() {}

} // namespace engine::app
