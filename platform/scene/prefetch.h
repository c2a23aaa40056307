#pragma once
// Asking for memory ahead of its use. A walk over many scene objects that lie
// all over memory (a horde's components, colliders, transforms) waits on one
// cache miss after another; asking for the next few objects while the
// current one is worked on lets the waits overlap. Only a hint: it never
// faults (a null pointer included) and changes no result. Ask for the lines
// that will be read, no more: asking for whole objects measured slower on a
// big horde.
namespace platform {

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// An object's first two cache lines: a component's own bookkeeping and hook
// table pointer, and the first fields of the derived class after it.
inline void PrefetchObject(const void* p) {
  if (!p) return;
  Prefetch(p);
  Prefetch(static_cast<const char*>(p) + 64);
}

}  // namespace platform
