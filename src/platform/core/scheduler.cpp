/*
 * Runs delayed calls and coroutine routines for components, driven by runDue() each frame. A call
 * waits in calls_ until its due time, then runs by operation name. A routine is a Task whose stack
 * holds the coroutine it started with and those being awaited, and only the top one is resumed.
 * Cancelling and stopping just set flags, because the entry may be in use at that moment;
 * runCalls() and runRoutines() remove flagged entries after their loops. The raw key pointers are
 * compared, never followed, while the weak handles tell whether a component still lives.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace engine {

namespace {
// Room for what a busy level keeps going at once: a parking countdown starts a routine
// and two delayed calls every frame and lets each run for up to three seconds. Tasks and
// calls are made ready up front, so those starts allocate nothing.
constexpr std::size_t kReadyTasks = 256;
constexpr std::size_t kReadyCalls = 512;
constexpr std::size_t kTaskDepth = 4; // routines awaiting routines, as deep as is usual
} // namespace

Scheduler::Scheduler(const GameTime& time, Log& log) : time_(time), log_(log) {
    calls_.reserve(kReadyCalls);
    newCalls_.reserve(kReadyCalls / 8);
    due_.reserve(kReadyCalls);
}

void Scheduler::makeTasksReady() {
    tasks_.reserve(kReadyTasks);
    spareTasks_.reserve(kReadyTasks);
    while (spareTasks_.size() < kReadyTasks) {
        auto t = std::make_unique<Task>();
        t->stack.reserve(kTaskDepth);
        spareTasks_.push_back(std::move(t));
    }
    tasksReady_ = true;
}

// Coroutine handles do not free their frames by themselves, so unfinished routines are destroyed
// here; spare tasks have empty stacks.
Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        destroy(*t);
}

const std::string& Scheduler::nameOf(const Component& target, std::string_view op) {
    if (const TypeInfo* type = target.typeInfo())
        if (const OpInfo* registered = type->op(op)) return registered->name;
    auto it = names_.find(op);
    if (it == names_.end()) it = names_.emplace(op).first;
    return *it;
}

void Scheduler::invoke(Component& target, std::string_view op, float delaySeconds,
                       float intervalSeconds) {
    // A negative delay counts as zero. At time 10, a delay of 2 and an interval of 0.5 give due
    // times 12, 12.5, 13 and so on.
    Call c{target.weak_from_this(), &target,
           &nameOf(target, op),     time_.time() + std::max(0.0f, delaySeconds),
           intervalSeconds,         nextSeq_++};
    (runningCalls_ ? newCalls_ : calls_).push_back(std::move(c));
}

// newCalls_ is searched too, so a call asked for during runCalls() can be cancelled before it
// joins calls_.
void Scheduler::cancel(const Component& target, std::string_view op) {
    for (auto* list : {&calls_, &newCalls_})
        for (auto& c : *list)
            if (c.key == &target && *c.op == op) c.cancelled = true;
}

void Scheduler::cancelAll(const Component& target) {
    for (auto* list : {&calls_, &newCalls_})
        for (auto& c : *list)
            if (c.key == &target) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view op) const {
    for (const auto* list : {&calls_, &newCalls_})
        for (const auto& c : *list)
            if (!c.cancelled && c.key == &target && *c.op == op && !c.target.expired()) return true;
    return false;
}

void Scheduler::runCalls() {
    const double now = time_.time();
    // Due calls in the order they fall due; ties keep the order they were asked for.
    std::vector<std::size_t>& due = due_;
    due.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].seq < calls_[b].seq;
    });
    runningCalls_ = true;
    for (std::size_t i : due) {
        // Copy what we need: the call below may cancel or add calls.
        if (calls_[i].cancelled) continue;
        auto target = calls_[i].target.lock();
        const std::string& op = *calls_[i].op;
        // The next time counts from the old due time, so repeats do not drift. With interval 0.1,
        // due 1.0 and now 1.35, this pass runs the call once and sets 1.1; the backlog is worked
        // off one run per frame. Updating before the call lets the operation cancel its own
        // repeats, and isInvoking() already says no for a one-shot.
        if (calls_[i].interval > 0)
            calls_[i].due += calls_[i].interval;
        else
            calls_[i].cancelled = true;
        if (!target || target->isDestroyed()) {
            calls_[i].cancelled = true;
            continue;
        }
        std::string error = callOperation(*target, op, Arg::none());
        if (!error.empty()) {
            log_.error("delayed call on '" + target->gameObject()->path() + "': " + error);
            calls_[i].cancelled = true;
        }
    }
    runningCalls_ = false;
    // Erasing waits until here because due_ holds positions in calls_, which would shift.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || c.target.expired(); }),
                 calls_.end());
    for (auto& c : newCalls_)
        calls_.push_back(std::move(c));
    newCalls_.clear();
}

RoutineId Scheduler::start(Component& owner, Routine r) {
    // Ids start at 1, so 0 can mean that nothing was started.
    if (!r.valid()) return 0;
    if (!tasksReady_) makeTasksReady();
    std::unique_ptr<Task> t;
    if (spareTasks_.empty()) {
        t = std::make_unique<Task>();
    } else {
        t = std::move(spareTasks_.back());
        spareTasks_.pop_back();
        t->running = t->stopped = false;
    }
    t->id = nextRoutine_++;
    t->owner = owner.weak_from_this();
    t->key = &owner;
    t->stack.push_back(r.release());
    // Tasks live on the heap, so this pointer stays good even if the routine starts others and
    // tasks_ reallocates during the step.
    Task* raw = t.get();
    tasks_.push_back(std::move(t));
    step(*raw);
    return raw->id;
}

// Goes from the innermost routine outward, so an awaited frame is gone before the one awaiting it.
void Scheduler::destroy(Task& t) {
    for (auto it = t.stack.rbegin(); it != t.stack.rend(); ++it)
        if (*it) it->destroy();
    t.stack.clear();
}

void Scheduler::stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t->key == &owner) t->stopped = true;
}

std::size_t Scheduler::routineCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (!t->stopped && !t->stack.empty()) ++n;
    return n;
}

bool Scheduler::ready(Routine::promise_type& p) const {
    using W = Routine::promise_type::Wait;
    if (p.wait == W::None) return true;
    // Holds a wait back until a later frame than the one it began in, so waiting zero seconds
    // still gives up one frame.
    if (time_.frameCount() < p.resumeFrame) return false;
    switch (p.wait) {
    case W::Seconds:
        return time_.time() + 1e-9 >= p.resumeAt;
    case W::RealSeconds:
        return time_.unscaledTime() + 1e-9 >= p.resumeAt;
    case W::Frame:
        return true;
    case W::Until:
        return !p.until || (*p.until)();
    case W::Child:
        return false;
    default:
        return true;
    }
}

// Turns a wait into a deadline when the routine suspends: 2 seconds asked for at time 10 in frame
// 100 give resumeAt 12 and resumeFrame 101.
void Scheduler::stamp(Routine::promise_type& p) const {
    using W = Routine::promise_type::Wait;
    if (!p.fresh) return;
    p.fresh = false;
    p.resumeFrame = time_.frameCount() + 1;
    if (p.wait == W::Seconds) p.resumeAt = time_.time() + p.seconds;
    if (p.wait == W::RealSeconds) p.resumeAt = time_.unscaledTime() + p.seconds;
}

void Scheduler::step(Task& t) {
    using W = Routine::promise_type::Wait;
    while (!t.stack.empty() && !t.stopped) {
        Routine::Handle h = t.stack.back();
        auto& p = h.promise();
        if (!ready(p)) return;
        // Cleared before resuming, so that whatever wait holds afterwards was set by this run of
        // the body.
        p.wait = W::None;
        t.running = true;
        h.resume();
        t.running = false;
        if (t.stopped) return;
        // An error in an awaited routine does not reach its parent: the whole task is stopped, and
        // runRoutines() destroys the stack.
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                log_.error(std::string("a routine stopped with an error: ") + e.what());
            } catch (...) {
                log_.error("a routine stopped with an error");
            }
            t.stopped = true;
            return;
        }
        if (h.done()) {
            h.destroy();
            t.stack.pop_back();
            if (!t.stack.empty()) {
                auto& parent = t.stack.back().promise();
                parent.child = {};
                parent.wait = W::None; // the parent continues at once
            }
            continue;
        }
        if (p.wait == W::Child) {
            t.stack.push_back(p.child);
            p.fresh = false;
            continue; // a child starts at once
        }
        stamp(p);
        return;
    }
}

void Scheduler::runRoutines() {
    // Routines started during this loop were already run up to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.stopped || t.stack.empty()) continue;
        auto owner = t.owner.lock();
        // An owner that is disabled or inactive ends the routine for good; enabling it again does
        // not resume it.
        if (!owner || owner->isDestroyed() || !owner->isActiveAndEnabled()) {
            t.stopped = true;
            continue;
        }
        step(t);
    }
    // Drop finished and stopped routines (kept as spares); none is running here.
    std::size_t kept = 0;
    // Survivors move down in order: of A, B, C with B finished, C goes to slot 1 and kept ends at
    // 2.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::unique_ptr<Task>& t = tasks_[i];
        if (!t->running && (t->stopped || t->stack.empty())) {
            destroy(*t);
            t->owner.reset();
            spareTasks_.push_back(std::move(t));
        } else {
            if (kept != i) tasks_[kept] = std::move(t);
            ++kept;
        }
    }
    tasks_.resize(kept);
}

void Scheduler::runDue() {
    // Routines go first, so a zero-delay call made by one still runs in the same frame.
    runRoutines();
    runCalls();
}

} // namespace engine
