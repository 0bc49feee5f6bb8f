/*
 * Keeps a flag and a callback list in one mutex-guarded state shared by a source and its tokens. A
 * callback registered before cancellation is stored until cancel() takes the list; one registered
 * later runs on the registering thread. Callbacks run outside the lock.
 */
#include "engine/async/Cancellation.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace {
// A throwing callback is logged and the others still run: whatever it throws, cancel() goes on.
void runCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log(LogLevel::Exception, std::string("cancel callback threw: ") + e.what());
    } catch (...) {
        log(LogLevel::Exception, "cancel callback threw something that is no exception");
    }
}
} // namespace

void Registration::dispose() {
    auto s = state_.lock();
    if (!s) return;
    std::lock_guard lock(s->mutex);
    // Finds nothing once cancel() has taken the list, so a callback already taken still runs.
    std::erase_if(s->callbacks, [id = id_](const auto& c) { return c.first == id; });
    state_.reset();
}

bool CancellationToken::cancelled() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

Registration CancellationToken::onCancel(std::function<void()> fn) const {
    if (!state_ || !fn) return {};
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            auto id = state_->next++;
            state_->callbacks.emplace_back(id, std::move(fn));
            return Registration(state_, id);
        }
    }
    // Still holds its callback, as only the stored path moves it; running unlocked lets it use
    // this token without deadlock.
    runCallback(fn);
    return {};
}

void CancellationSource::cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        state_->cancelled = true;
        // Shares one lock with setting the flag, so no registration falls between the two.
        callbacks.swap(state_->callbacks);
    }
    for (auto& [id, fn] : callbacks) runCallback(fn);
}

bool CancellationSource::cancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

} // namespace engine
