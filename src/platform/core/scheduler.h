// Delayed calls and routines, on the world's clock. Targets are held by weak handles:
// an entry whose component is destroyed is dropped, never called.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/routine.h"

namespace engine {

class Component;
class GameTime;
class Log;

class Scheduler {
  public:
    Scheduler(const GameTime& time, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls. An interval <= 0 calls once.
    void invoke(Component& target, std::string_view op, float delaySeconds,
                float intervalSeconds = 0);
    void cancel(const Component& target, std::string_view op);
    void cancelAll(const Component& target);
    bool isInvoking(const Component& target, std::string_view op) const;

    // Routines. Starting one runs it at once up to its first wait.
    RoutineId start(Component& owner, Routine r);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    std::size_t routineCount() const;

    /// Runs the routines and delayed calls that are due this frame.
    void runDue();

  private:
    struct Call {
        std::weak_ptr<Component> target;
        const Component* key;
        const std::string* op; // one of names_
        double due;
        float interval;
        std::uint64_t seq;
        bool cancelled = false;
    };
    struct Task {
        RoutineId id;
        std::weak_ptr<Component> owner;
        const Component* key;
        std::vector<Routine::Handle> stack; // outermost first
        bool running = false;
        bool stopped = false;
    };

    void step(Task& t);
    bool ready(Routine::promise_type& p) const;
    void stamp(Routine::promise_type& p) const;
    static void destroy(Task& t);
    void runCalls();
    void runRoutines();
    /// Builds the spare tasks, at the first routine: a world that never starts one
    /// (most tests) does not pay for them.
    void makeTasksReady();

    // A call names its operation by a pointer to the name its type registered, kept as
    // long as the program runs: asking for a call copies no text, however long the name.
    // A name the type does not have (the call fails with an error when due) is kept once
    // here, where the set's nodes never move.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Names = std::unordered_set<std::string, NameHash, std::equal_to<>>;
    const std::string& nameOf(const Component& target, std::string_view op);

    const GameTime& time_;
    Log& log_;
    Names names_;
    std::vector<Call> calls_;
    std::vector<Call> newCalls_; // added while calls run: they start next frame
    bool runningCalls_ = false;
    std::vector<std::unique_ptr<Task>> tasks_;
    // Finished tasks kept for the next routine, and the due calls' scratch list: a
    // behaviour that starts a routine or a delayed call every frame allocates nothing
    // once these have grown.
    std::vector<std::unique_ptr<Task>> spareTasks_;
    std::vector<std::size_t> due_;
    bool tasksReady_ = false;
    std::uint64_t nextSeq_ = 1;
    RoutineId nextRoutine_ = 1;
};

} // namespace engine
