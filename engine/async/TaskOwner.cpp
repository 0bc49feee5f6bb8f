/*
 * Keeps the current owner token in one thread-local slot that nested scopes swap and restore, and
 * makes an owner's cancellation source on demand.
 */
#include "engine/async/TaskOwner.h"

namespace engine {
namespace detail {
namespace {
thread_local CancellationToken t_owner;
}

OwnerScope::OwnerScope(CancellationToken owner) : saved_(std::exchange(t_owner, std::move(owner))) {}
OwnerScope::~OwnerScope() { t_owner = std::move(saved_); }

const CancellationToken& currentOwner() { return t_owner; }
} // namespace detail

CancellationToken TaskOwner::token() {
    if (!source_) {
        source_.emplace();
        // cancel() may have run before any source existed, so a late one starts cancelled.
        if (cancelled_) source_->cancel();
    }
    return source_->token();
}

void TaskOwner::cancel() {
    cancelled_ = true;
    if (source_) source_->cancel();
}

} // namespace engine
