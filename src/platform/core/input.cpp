/*
 * Queues key changes as they arrive and releases them as one frame's edges; held keys and axes
 * change at once.
 */
#include "platform/core/input.h"

namespace engine {

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setKey(const std::string& name, bool down) {
    if (down) {
        // A repeated press while the key is held inserts nothing, so it queues no second keyDown.
        if (held_.insert(name).second) queuedDown_.insert(name);
    } else {
        if (held_.erase(name)) queuedUp_.insert(name);
    }
}

void Input::beginFrame() {
    down_.swap(queuedDown_);
    up_.swap(queuedUp_);
    queuedDown_.clear();
    queuedUp_.clear();
}

} // namespace engine
