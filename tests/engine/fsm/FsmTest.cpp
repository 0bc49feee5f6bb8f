/*
 * Checks which state callbacks Fsm runs and in what order. Recording states append a line per
 * callback to one shared log, and most tests compare the whole log, so an extra or missing call
 * fails as well as a wrong order. A machine gets its states and start state first, then init(),
 * and only then logic calls and state changes.
 */
#include "engine/fsm/Fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
enum class S { A, B, C };

struct Recorder : FsmState {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onEnterHook;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void onEnter() override {
        log->push_back("enter " + name);
        // Runs after the "enter" line is written, so a change made by the hook is logged behind
        // it.
        if (onEnterHook) onEnterHook();
    }
    void onLogic() override { log->push_back("logic " + name); }
    void onExit() override { log->push_back("exit " + name); }
};

// The machine owns the states; a, b and c only point at them. The recorders keep the address of
// this log, so a Machine must stay where it was built.
struct Machine {
    Fsm<S> fsm;
    std::vector<std::string> log;
    Recorder* a;
    Recorder* b;
    Recorder* c;
    Machine() {
        auto make = [&](S id, const char* n) {
            auto r = std::make_unique<Recorder>(n, &log);
            auto* raw = r.get();
            fsm.addState(id, std::move(r));
            return raw;
        };
        a = make(S::A, "A");
        b = make(S::B, "B");
        c = make(S::C, "C");
        fsm.setStartState(S::A);
    }
};
} // namespace

TEST(Fsm, InitEntersTheStartStateAndChangesExitThenEnterAtOnce) {
    Machine m;
    m.fsm.onLogic();   // nothing before init
    EXPECT_FALSE(m.fsm.hasActiveState());
    m.fsm.init();
    m.fsm.onLogic();
    m.fsm.requestStateChange(S::B);
    EXPECT_EQ(m.fsm.activeStateId(), S::B);
    m.fsm.requestStateChange(S::B);   // the active state is left and entered again
    EXPECT_EQ(m.log, (std::vector<std::string>{"enter A", "logic A", "exit A", "enter B", "exit B", "enter B"}));
}

TEST(Fsm, ChangeInsideEnterRunsNestedAndTheLastEnteredIsActive) {
    Machine m;
    // The inner request runs while the outer one is still entering B. When the outer one returns,
    // it must not make B active again.
    m.b->onEnterHook = [&] { m.fsm.requestStateChange(S::C); };
    m.fsm.init();
    m.fsm.requestStateChange(S::B);
    EXPECT_EQ(m.fsm.activeStateId(), S::C);
    m.fsm.onLogic();
    EXPECT_EQ(m.log, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "enter C", "logic C"}));
}

TEST(Fsm, LogicGoesToTheActiveStatesObjectAlsoWhenItWasReplaced) {
    Machine m;
    m.fsm.init();
    // The log shows neither "exit A" nor "enter A2": the new object simply receives the calls from
    // here on.
    m.fsm.addState(S::A, std::make_unique<Recorder>("A2", &m.log));   // the active one, replaced: no enter
    m.fsm.onLogic();
    m.fsm.addState(S::B, std::make_unique<Recorder>("B2", &m.log));
    m.fsm.requestStateChange(S::B);
    m.fsm.onLogic();
    EXPECT_EQ(m.log, (std::vector<std::string>{"enter A", "logic A2", "exit A2", "enter B2", "logic B2"}));
}

TEST(Fsm, UnknownStatesAndMissingStartAreErrors) {
    Fsm<S> empty;
    EXPECT_THROW(empty.init(), std::logic_error);
    EXPECT_THROW(empty.activeStateId(), std::logic_error);
    Machine m;
    m.fsm.init();
    Fsm<S> partial;
    partial.addState(S::A, std::make_unique<FsmState>());
    partial.setStartState(S::A);
    partial.init();
    // C was never added. The failed request must leave A active, as the next line checks.
    EXPECT_THROW(partial.requestStateChange(S::C), std::logic_error);
    EXPECT_EQ(partial.activeStateId(), S::A);
}
