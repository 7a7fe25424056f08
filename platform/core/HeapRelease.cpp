/*
 * Wraps glibc's malloc controls behind compile-time checks, so other C libraries get calls without
 * effect.
 */
#include "platform/core/HeapRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sn {

void HeapRelease::LimitArenas(int arenas) {
#if defined(__GLIBC__)
  if (arenas > 0) mallopt(M_ARENA_MAX, arenas);
#else
  (void)arenas;
#endif
}

void HeapRelease::ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

size_t HeapRelease::FreedBytesKept() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  // mallinfo2 needs glibc 2.33, hence a tighter check than for the calls above.
  return mallinfo2().fordblks;
#else
  return 0;
#endif
}

}  // namespace sn
