// The second file of ServiceTest.cpp.
#include "engine/core/Engine.h"

#include <string>

namespace hh::servicetest {
namespace {
struct State {
    std::string text = "forty-two";
    int value = 42;
};
} // namespace
int otherFileState() { return engine::service<State>().value; }
} // namespace hh::servicetest
