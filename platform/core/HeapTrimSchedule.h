#pragma once
// HeapTrimSchedule: when the freed heap is worth giving back to the system. The allocator keeps
// what is freed, and a software GL frees megabytes at a time after it builds shaders at a draw;
// giving it back walks the heap, so it is worth it only once enough has been freed since the
// last time. Fed the allocator's free bytes now and then, it asks for a trim when they have grown
// by `step` above the least they were since the last trim (a trim leaves the count as it was:
// the pages go, the free chunks stay).

#include <cstddef>

namespace sn {

class HeapTrimSchedule {
 public:
  explicit HeapTrimSchedule(size_t step) : step_(step) {}

  /// True when the heap should be trimmed now, given its free bytes.
  bool Check(size_t freeBytes);
  /// The heap has just been trimmed with this many bytes free.
  void Trimmed(size_t freeBytes) { least_ = freeBytes; }

 private:
  size_t step_;
  size_t least_ = 0;  // the fewest free bytes seen since the last trim
};

}  // namespace sn
