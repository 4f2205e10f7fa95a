// A typed handle to a game object or component: it reads as empty once its target is
// destroyed, so a behaviour never holds a dangling pointer.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : weak_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : weak_(std::shared_ptr<T>(p)) {}
    /// From a live raw pointer (a component or object owned by the world).
    Ref(T* p) {
        if (p) weak_ = std::static_pointer_cast<T>(selfOf(p));
    }

    T* get() const {
        // Single-threaded: the owner keeps the target alive at least until the end of the
        // frame, so a raw pointer from here is safe for the caller's use.
        auto p = weak_.lock();
        return p && !isDead(p.get()) ? p.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { weak_.reset(); }

  private:
    template <class P> static auto selfOf(P* p) { return p->shared_from_this(); }
    template <class P> static bool isDead(P* p) { return p->isDestroyed(); }
    std::weak_ptr<T> weak_;
};

} // namespace engine
