#pragma once
// A finite-state machine over an enum. Each state has enter, logic and exit. init() enters the start
// state; requestStateChange exits the active state and enters the new one at once, also when it is the
// active one. A change requested inside onEnter runs at once, nested; the last state entered is active.
// A change requested inside onExit enters its state at once without exiting anything again.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

struct FsmState {
    virtual ~FsmState() = default;
    virtual void onEnter() {}
    virtual void onLogic() {}
    virtual void onExit() {}
};

template <class Id> class Fsm {
public:
    void addState(Id id, std::unique_ptr<FsmState> state) {
        if (!state) throw std::invalid_argument("fsm: state is null");
        FsmState* added = state.get();
        states_[id] = std::move(state);
        if (active_ && *active_ == id) activeState_ = added;
    }
    void setStartState(Id id) { start_ = id; }

    void init() {
        if (!start_) throw std::logic_error("fsm: init without a start state");
        active_.reset();
        activeState_ = nullptr;
        requestStateChange(*start_);
    }

    void requestStateChange(Id id) {
        FsmState& next = find(id);
        if (active_ && !exiting_) {
            exiting_ = true;
            try {
                find(*active_).onExit();
            } catch (...) {
                exiting_ = false;
                throw;
            }
            exiting_ = false;
        }
        active_ = id;
        activeState_ = &next;
        next.onEnter();
    }

    // The active state's logic; nothing before init. Ticked every frame, so it reads the state it keeps
    // rather than walking the map.
    void onLogic() {
        if (activeState_) activeState_->onLogic();
    }

    Id activeStateId() const {
        if (!active_) throw std::logic_error("fsm: no active state before init");
        return *active_;
    }
    bool hasActiveState() const { return active_.has_value(); }
    FsmState* state(Id id) const {
        auto it = states_.find(id);
        return it == states_.end() ? nullptr : it->second.get();
    }

private:
    FsmState& find(Id id) const {
        auto it = states_.find(id);
        if (it == states_.end())
            throw std::logic_error("fsm: no state " + std::to_string(static_cast<long long>(id)));
        return *it->second;
    }

    std::map<Id, std::unique_ptr<FsmState>> states_;
    std::optional<Id> start_;
    std::optional<Id> active_;
    FsmState* activeState_ = nullptr;   // the state active_ names
    bool exiting_ = false;
};

} // namespace engine
