// Routines: C++20 coroutines resumed by the frame loop, so behaviours read like
// "wait 0.5 s, then ...":
//
//     engine::Routine Fader::fadeIn(float length) {
//         while (t < length) { ...; co_await engine::nextFrame(); }
//     }
//
// A routine runs at once up to its first wait. Scaled waits stand still while the time
// scale is 0; a routine waiting for the next frame (or for a condition) still resumes
// every frame, so loading screens and fades keep working on a paused game.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// Where routine frames come from: a frame given back is kept for the next routine of the
/// same frame size (per thread), so a behaviour that starts a routine every frame does
/// not allocate every frame.
namespace routine_frames {
void* take(std::size_t size);
void give(void* frame, std::size_t size) noexcept;
} // namespace routine_frames

struct WaitSeconds {
    float seconds;
    bool realtime;
};
struct NextFrame {};
/// Owns its condition through a plain pointer so the awaited value stays trivially
/// destructible: g++ 12 can destroy non-trivial temporaries of a co_await twice.
struct WaitUntil {
    std::function<bool()>* condition;
};

/// Waits this many seconds of scaled game time.
inline WaitSeconds waitSeconds(float s) {
    return {s, false};
}
/// Waits this many seconds of unscaled time (runs on a paused game).
inline WaitSeconds waitRealSeconds(float s) {
    return {s, true};
}
/// Resumes in the next frame.
inline NextFrame nextFrame() {
    return {};
}
/// Resumes in the first later frame in which `condition` holds. The condition may only
/// capture what needs no destructor (pointers, references, `this`, numbers): g++ 12
/// destroys a non-trivial temporary of a co_await expression twice, so owning captures
/// (strings, shared pointers) are refused at compile time. Keep owned values in the
/// routine's own locals and capture a pointer to them.
template <class Condition>
requires std::is_trivially_destructible_v<Condition> && std::is_invocable_r_v<bool, Condition&>
    WaitUntil waitUntil(Condition condition) {
    return {new std::function<bool()>(condition)};
}

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Seconds, RealSeconds, Frame, Until, Child };
        Wait wait = Wait::None;
        float seconds = 0;
        bool fresh = false; // the wait was just set; the scheduler stamps its times
        double resumeAt = 0;
        std::uint64_t resumeFrame = 0;
        std::unique_ptr<std::function<bool()>> until;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return routine_frames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::give(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) {
            set(w.realtime ? Wait::RealSeconds : Wait::Seconds);
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            set(Wait::Frame);
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            set(Wait::Until);
            until.reset(w.condition);
            return {};
        }
        /// `co_await otherRoutine()` runs it to its end, then continues here.
        std::suspend_always await_transform(Routine&& r) {
            set(Wait::Child);
            child = r.release();
            return {};
        }

      private:
        void set(Wait w) {
            wait = w;
            fresh = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

} // namespace engine
