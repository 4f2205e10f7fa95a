#include "platform/core/routine_frames.h"

#include <new>

#include "platform/core/routine.h"

namespace engine::routine_frames {

namespace {

// Frames come in size classes of kStep bytes. A class's first frame carves a whole slab
// into frames of that class, and frames given back go on the class's list, threaded
// through the frames themselves. A behaviour that starts a routine every frame and lets
// each run for seconds (a parking countdown) keeps a couple of hundred alive at once: the
// slab holds them all, so none of those starts allocates.
struct KeptFrame {
    KeptFrame* next;
};
constexpr std::size_t kStep = 64;
constexpr int kClasses = 16; // frames up to 1 KiB; bigger ones come from the heap
constexpr std::size_t kSlabBytes = 32 * 1024;
constexpr std::size_t kMinFramesPerSlab = 256;

// A slab's first bytes link it to the slab before, so the sweeper can free them all.
struct Slab {
    Slab* next;
    std::size_t bytes;
};
constexpr std::size_t kSlabHeader = (sizeof(Slab) + kStep - 1) / kStep * kStep;

struct Pool {
    KeptFrame* lists[kClasses] = {};
    Slab* slabs = nullptr;
    std::size_t live = 0; // frames out of the slabs
    bool closed = false;
};
thread_local Pool pool;

void freeSlabs() {
    while (Slab* s = pool.slabs) {
        pool.slabs = s->next;
        ::operator delete(s);
    }
}

// Frees the slabs when the thread ends, unless a routine still lives in one (a world
// that outlives the thread's storage): then they go when its last frame is given back.
// Frames taken later come straight from the heap. Nothing here needs a destructor, so a
// frame given back while the thread's storage goes away still finds the pool.
struct Sweeper {
    ~Sweeper() {
        for (KeptFrame*& list : pool.lists)
            list = nullptr;
        pool.closed = true;
        if (pool.live == 0) freeSlabs();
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

int classOf(std::size_t size) {
    return size == 0 ? 0 : static_cast<int>((size - 1) / kStep);
}

// Carves a new slab into frames of class `c` and puts them on its list.
void refill(int c) {
    const std::size_t frameBytes = static_cast<std::size_t>(c + 1) * kStep;
    std::size_t frames = kSlabBytes / frameBytes;
    if (frames < kMinFramesPerSlab) frames = kMinFramesPerSlab;
    const std::size_t bytes = kSlabHeader + frames * frameBytes;
    auto* slab = static_cast<Slab*>(::operator new(bytes));
    slab->next = pool.slabs;
    slab->bytes = bytes;
    pool.slabs = slab;
    char* first = reinterpret_cast<char*>(slab) + kSlabHeader;
    for (std::size_t i = frames; i-- > 0;) {
        auto* f = reinterpret_cast<KeptFrame*>(first + i * frameBytes);
        f->next = pool.lists[c];
        pool.lists[c] = f;
    }
}

bool inSlab(const void* frame) {
    const auto* p = static_cast<const char*>(frame);
    for (const Slab* s = pool.slabs; s; s = s->next) {
        const auto* begin = reinterpret_cast<const char*>(s);
        if (p >= begin && p < begin + s->bytes) return true;
    }
    return false;
}

} // namespace

bool pooling() noexcept {
    return kPooling;
}

void* take(std::size_t size) {
    if (kPooling && !pool.closed && classOf(size) < kClasses) {
        (void)&sweeper; // the thread's sweeper exists from the first frame on
        const int c = classOf(size);
        if (!pool.lists[c]) refill(c);
        KeptFrame* f = pool.lists[c];
        pool.lists[c] = f->next;
        ++pool.live;
        return f;
    }
    return ::operator new(size < sizeof(KeptFrame) ? sizeof(KeptFrame) : size);
}

void give(void* frame, std::size_t size) noexcept {
    if (kPooling && classOf(size) < kClasses) {
        if (!pool.closed) { // taken while the pool was open: from a slab
            auto* f = static_cast<KeptFrame*>(frame);
            const int c = classOf(size);
            f->next = pool.lists[c];
            pool.lists[c] = f;
            --pool.live;
            return;
        }
        if (inSlab(frame)) {
            if (--pool.live == 0) freeSlabs();
            return;
        }
    }
    ::operator delete(frame);
}

} // namespace engine::routine_frames
