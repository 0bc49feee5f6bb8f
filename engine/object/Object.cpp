#include "engine/object/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), control_(std::make_shared<detail::ObjectControl>()) {
    control_->object = this;
}

Object::~Object() { control_->object = nullptr; }

} // namespace engine
