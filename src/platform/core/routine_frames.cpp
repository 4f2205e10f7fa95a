#include "platform/core/routine_frames.h"

#include <new>

#include "platform/core/routine.h"

namespace engine::routine_frames {

namespace {

// Kept frames form a list threaded through the frames themselves, one list per frame
// size: nothing here needs a destructor, so a frame given back while the thread's
// storage goes away still finds the pool.
struct KeptFrame {
    KeptFrame* next;
};
struct SizeList {
    std::size_t size = 0; // 0: unused
    KeptFrame* head = nullptr;
    int count = 0;
};
constexpr int kSizes = 32;
constexpr int kKeptPerSize = 64;
struct Pool {
    SizeList lists[kSizes];
    bool closed = false;
};
thread_local Pool pool;

// Frees the kept frames when the thread ends; later frames go straight to the heap.
struct Sweeper {
    ~Sweeper() {
        for (SizeList& list : pool.lists)
            while (KeptFrame* f = list.head) {
                list.head = f->next;
                ::operator delete(f);
            }
        pool.closed = true;
    }
};
thread_local Sweeper sweeper;

// Under the address sanitizer every frame comes from the heap, so that a routine used
// after it ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

} // namespace

bool pooling() noexcept {
    return kPooling;
}

void* take(std::size_t size) {
    if (kPooling && !pool.closed) {
        (void)&sweeper; // the thread's sweeper exists from the first frame on
        for (SizeList& list : pool.lists) {
            if (list.size == 0) break;
            if (list.size != size) continue;
            if (KeptFrame* f = list.head) {
                list.head = f->next;
                --list.count;
                return f;
            }
            break;
        }
    }
    return ::operator new(size < sizeof(KeptFrame) ? sizeof(KeptFrame) : size);
}

void give(void* frame, std::size_t size) noexcept {
    if (kPooling && !pool.closed) {
        for (SizeList& list : pool.lists) {
            if (list.size == 0) list.size = size; // the first free slot takes this size
            if (list.size != size) continue;
            if (list.count >= kKeptPerSize) break;
            auto* f = static_cast<KeptFrame*>(frame);
            f->next = list.head;
            list.head = f;
            ++list.count;
            return;
        }
    }
    ::operator delete(frame);
}

} // namespace engine::routine_frames
