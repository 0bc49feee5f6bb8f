#pragma once
// A list of listeners that can be joined and left; raising it calls them in join order.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TaviGameSDK_Core {

template <class... Args> class TaviEvent {
public:
    using Id = std::uint64_t;
    Id add(std::function<void(Args...)> fn) {
        listeners_.emplace_back(++next_, std::move(fn));
        return next_;
    }
    void remove(Id id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool empty() const { return listeners_.empty(); }
    void raise(Args... args) {
        auto copy = listeners_;   // a listener may leave while the event runs
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> listeners_;
    Id next_ = 0;
};

// Invariant decimal text, the shortest that reads back as the same number.
std::string decimalText(double v);

} // namespace TaviGameSDK_Core
