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
    Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : weak_(std::shared_ptr<T>(p)), raw_(p.get()) {}
    /// From a live raw pointer (a component or object owned by the world).
    Ref(T* p) {
        if (p) {
            weak_ = std::static_pointer_cast<T>(selfOf(p));
            raw_ = p;
        }
    }

    T* get() const {
        // Single-threaded: a target whose owner still holds it is alive at least until
        // the end of the frame, so the raw pointer is safe for the caller's use. Asking
        // whether the handle expired reads the count; locking it would write it twice,
        // and behaviours read their handles many times a frame.
        return raw_ && !weak_.expired() && !isDead(raw_) ? raw_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

  private:
    template <class P> static auto selfOf(P* p) { return p->shared_from_this(); }
    template <class P> static bool isDead(P* p) { return p->isDestroyed(); }
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr; // the target while weak_ has not expired
};

} // namespace engine
