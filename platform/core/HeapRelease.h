#pragma once
// HeapRelease: what the C library's allocator keeps of freed memory. By default it keeps freed
// heap for later instead of giving it back, and every thread that allocates may get an arena of
// its own that keeps its freed memory too: after a scene is left, its pictures and sounds would
// stay resident. Where the allocator offers no such control, the calls do nothing (and no bytes
// are counted free).

#include <cstddef>

namespace sn {

class HeapRelease {
 public:
  /// At most `arenas` allocation arenas from now on; call before the threads start.
  static void LimitArenas(int arenas);
  /// Gives the pages of freed heap back to the system.
  static void ReturnFreedMemory();
  /// Bytes of heap freed and kept by the allocator for later (whether or not still resident).
  static size_t FreedBytesKept();
};

}  // namespace sn
