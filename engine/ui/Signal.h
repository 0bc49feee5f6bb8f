#pragma once
// Listener lists for UI components. Event<Sig> holds code-added listeners; EventList<A...> also holds the
// calls wired in data, which run first.
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/data/Codec.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class Sig> class Event;

template <class... A> class Event<void(A...)> {
public:
    using Listener = Delegate<void(A...)>;
    void add(Listener l) { listeners_.push_back(std::move(l)); }
    void remove(const Listener& l) {
        auto it = std::find(listeners_.begin(), listeners_.end(), l);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void clear() { listeners_.clear(); }
    int count() const { return static_cast<int>(listeners_.size()); }
    // A throwing listener is logged; the others still run. Listeners added meanwhile wait for the next
    // invoke; one removed by an earlier listener (its owner destroyed, say) is not called.
    void invoke(A... args) const {
        if (listeners_.empty()) return;
        auto copy = listeners_;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            if (i > 0 && std::find(listeners_.begin(), listeners_.end(), copy[i]) == listeners_.end()) continue;
            try {
                copy[i](args...);
            } catch (const std::exception& e) {
                logError(std::string("event listener threw: ") + e.what());
            } catch (...) {
                logError("event listener threw a non-exception");
            }
        }
    }
    void operator()(A... args) const { invoke(args...); }

private:
    std::vector<Listener> listeners_;
};

template <class... A> class EventList {
public:
    using Listener = Delegate<void(A...)>;
    // Calls wired in data (target object, method, fixed argument), run before the code-added ones.
    data::EventList wired;

    void addListener(Listener l) { listeners_.add(std::move(l)); }
    void removeListener(const Listener& l) { listeners_.remove(l); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return listeners_.count(); }
    void invoke(A... args) const {
        wired.invoke();   // logs what a call throws
        listeners_.invoke(args...);
    }

private:
    Event<void(A...)> listeners_;
};

namespace data {
template <class... A> struct Codec<engine::EventList<A...>> {
    static void read(const Json& j, engine::EventList<A...>& v, ReadContext& ctx) { readValue(j, v.wired, ctx); }
    static void write(const engine::EventList<A...>& v, Json& out, WriteContext& ctx) { writeValueInto(v.wired, out, ctx); }
};
} // namespace data

} // namespace engine
