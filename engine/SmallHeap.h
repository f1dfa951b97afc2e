#pragma once
#include <cstddef>

namespace engine {

// The heap behind operator new: blocks up to kMaxSmall bytes come from per-size free lists
// in 64 KiB slabs of one reserved address range, larger ones (and all of them where the range
// cannot be reserved) from malloc. A frame makes and drops thousands of small objects
// (routine entries, tween callbacks, layout runs, components); a push or a pop on a list
// costs a fraction of malloc's bins. Slabs are never given back: the game's working set is
// bounded and comes back each stage. The lists belong to the thread that allocates first
// (the main one), so they need no lock; other threads use malloc, and a block of the lists
// that another thread frees goes back to them through a shared stack.
//
// Sanitizer builds keep the system allocator for operator new (so a use after free is still
// caught); these functions are there either way.
namespace SmallHeap {
constexpr size_t kMaxSmall = 1024;
void* Allocate(size_t bytes);      // never null: throws std::bad_alloc
void Free(void* p) noexcept;       // null, small or large
bool Owns(const void* p) noexcept; // a block of the slab range
}  // namespace SmallHeap

}  // namespace engine
