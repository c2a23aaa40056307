#pragma once
// Asking for memory ahead of its use. A walk over many scene objects that lie
// all over memory (a horde's components, colliders, transforms) waits on one
// cache miss after another; asking for the next few objects while the
// current one is worked on lets the waits overlap. Only a hint: it never
// faults (a null pointer included) and changes no result. One line per
// object is enough: asking for more measured slower on a big horde.
namespace platform {

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

}  // namespace platform
