#pragma once
// WorkerThreads: how many threads the engine's parallel work (the navigation bake) may use.
// 1 means none are started: the work runs on the calling thread. 0 asks for the default, which
// is $SN_WORKER_THREADS when it holds a valid count, else one thread per core. Every count is
// kept within 1 to kMax.

namespace sn {

class WorkerThreads {
 public:
  static constexpr int kMax = 8;

  /// The count to use for a request of `requested` (0: the default).
  static int Resolve(int requested);
  /// The default: $SN_WORKER_THREADS if it is a whole number from 1 to kMax, else the core
  /// count (at most kMax).
  static int Default();
};

}  // namespace sn
