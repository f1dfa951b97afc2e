#include "engine/SmallHeap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr size_t kGrain = 16;  // operator new's alignment
constexpr size_t kClasses = SmallHeap::kMaxSmall / kGrain + 1;
constexpr size_t kSlabShift = 16;  // 64 KiB
constexpr size_t kSlab = size_t(1) << kSlabShift;
// address space only: pages are made as they are first touched
constexpr size_t kRangeSizes[] = {size_t(16) << 30, size_t(4) << 30, size_t(1) << 30, size_t(256) << 20};

struct Range {
    // read by every thread's frees: set once, before the first block of the range exists
    std::atomic<char*> base{nullptr};
    std::atomic<char*> end{nullptr};
    std::atomic<size_t> nextSlab{0};
    size_t slabs = 0;
    uint8_t* slabClass = nullptr;  // the size class of each slab handed out
};

Range g_Range;
std::once_flag g_Once;

void Reserve() {
    for (size_t size : kRangeSizes) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) continue;
        // Huge pages where the system gives them: the slabs are handed out in order and
        // filled densely, so a 2 MB page costs one fault instead of 512 and little memory
        // beyond what the heap would have touched anyway (and fewer TLB misses per frame).
        madvise(p, size, MADV_HUGEPAGE);
        size_t slabs = size >> kSlabShift;
        // the class table lives in the range's first slabs
        size_t tableSlabs = (slabs + kSlab - 1) / kSlab;
        // slabs start on a slab boundary, so a block's slab is its address rounded down
        char* start = (char*)(((uintptr_t)p + kSlab - 1) & ~(uintptr_t)(kSlab - 1));
        char* base = start + tableSlabs * kSlab;
        g_Range.slabClass = (uint8_t*)start;
        g_Range.slabs = (size_t)((char*)p + size - base) >> kSlabShift;
        g_Range.end.store(base + g_Range.slabs * kSlab, std::memory_order_relaxed);
        g_Range.base.store(base, std::memory_order_release);
        return;
    }
}

struct Lists {
    void* head[kClasses];
    char* bump[kClasses];
    char* bumpEnd[kClasses];
};
// The thread that first allocates (the main thread, during static initialisation) owns the
// lists; other threads (audio, a GL driver's workers) use malloc. Blocks the owner made and
// another thread frees wait on a shared stack per size until the owner runs dry.
Lists g_Lists;
std::atomic<bool> g_Claimed{false};
std::atomic<void*> g_Remote[kClasses];
enum : uint8_t { kUnknown, kOwner, kOther };
thread_local uint8_t t_Role = kUnknown;  // zero-initialised: usable at any time

// a thread's first call: out of line, so the calls after it save no registers for it
[[gnu::noinline]] void ClaimRole() {
    bool expected = false;
    t_Role = g_Claimed.compare_exchange_strong(expected, true) ? kOwner : kOther;
}

inline bool IsOwner() {
    if (t_Role == kUnknown) [[unlikely]]
        ClaimRole();
    return t_Role == kOwner;
}

inline size_t ClassOf(size_t bytes) { return bytes == 0 ? 1 : (bytes + kGrain - 1) / kGrain; }

void* Refill(Lists& l, size_t cls) {
    // what other threads gave back first
    if (g_Remote[cls].load(std::memory_order_relaxed)) {
        if (void* p = g_Remote[cls].exchange(nullptr, std::memory_order_acquire)) {
            l.head[cls] = *(void**)p;
            return p;
        }
    }
    std::call_once(g_Once, Reserve);
    char* base = g_Range.base.load(std::memory_order_relaxed);
    if (!base) return nullptr;
    size_t slab = g_Range.nextSlab.fetch_add(1, std::memory_order_relaxed);
    if (slab >= g_Range.slabs) return nullptr;
    char* s = base + (slab << kSlabShift);
    g_Range.slabClass[slab] = (uint8_t)cls;
    const size_t size = cls * kGrain;
    l.bump[cls] = s + size;
    l.bumpEnd[cls] = s + (kSlab / size) * size;
    return s;
}

}  // namespace

namespace SmallHeap {

namespace {
// a new slab, malloc, or the new handler: out of line, so the list's pop saves no registers
[[gnu::noinline]] void* AllocateSlow(size_t bytes) {
    if (bytes <= kMaxSmall && IsOwner())
        if (void* p = Refill(g_Lists, ClassOf(bytes))) return p;
    // large, another thread, or no room left in the range
    for (;;) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}
}  // namespace

void* Allocate(size_t bytes) {
    if (bytes <= kMaxSmall && IsOwner()) {
        Lists& l = g_Lists;
        const size_t cls = ClassOf(bytes);
        if (void* p = l.head[cls]) {
            l.head[cls] = *(void**)p;
            return p;
        }
        if (l.bump[cls] < l.bumpEnd[cls]) {
            void* p = l.bump[cls];
            l.bump[cls] += cls * kGrain;
            return p;
        }
    }
    return AllocateSlow(bytes);
}

bool Owns(const void* p) noexcept {
    return (const char*)p >= g_Range.base.load(std::memory_order_acquire) &&
           (const char*)p < g_Range.end.load(std::memory_order_relaxed);
}

void Free(void* p) noexcept {
    if (!p) return;
    if (!Owns(p)) {
        std::free(p);
        return;
    }
    const size_t cls = g_Range.slabClass[(size_t)((char*)p - g_Range.base.load(std::memory_order_relaxed)) >> kSlabShift];
    if (IsOwner()) {
        *(void**)p = g_Lists.head[cls];
        g_Lists.head[cls] = p;
        return;
    }
    void* top = g_Remote[cls].load(std::memory_order_relaxed);
    do {
        *(void**)p = top;
    } while (!g_Remote[cls].compare_exchange_weak(top, p, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace SmallHeap

}  // namespace engine

// The program's operator new and delete (the array and nothrow forms reach these). Sanitizer
// builds keep their own, which track every block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLABY_SYSTEM_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUILLABY_SYSTEM_NEW 1
#endif
#endif

#ifndef QUILLABY_SYSTEM_NEW
void* operator new(std::size_t n) { return engine::SmallHeap::Allocate(n); }
void* operator new[](std::size_t n) { return engine::SmallHeap::Allocate(n); }
void operator delete(void* p) noexcept { engine::SmallHeap::Free(p); }
void operator delete[](void* p) noexcept { engine::SmallHeap::Free(p); }
void operator delete(void* p, std::size_t) noexcept { engine::SmallHeap::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { engine::SmallHeap::Free(p); }
#endif
