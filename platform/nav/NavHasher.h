#pragma once
// NavHasher: a 128-bit content hash (two independent 64-bit lanes) for keying baked navigation
// meshes by their input, and a 64-bit checksum for the cache files. Not cryptographic: it
// tells apart inputs that differ, it does not resist crafted collisions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace sn {

class NavHasher {
 public:
  void Add(const void* data, size_t size);
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void AddValue(const T& value) { Add(&value, sizeof value); }
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void AddVector(const std::vector<T>& values) {
    AddValue(values.size());
    Add(values.data(), values.size() * sizeof(T));
  }
  /// The hash of everything added so far.
  std::array<uint64_t, 2> Digest() const;
  /// The digest as 32 lower-case hexadecimal digits.
  std::string Hex() const;

  /// A 64-bit checksum of a byte range.
  static uint64_t Checksum(const void* data, size_t size);

 private:
  uint64_t a_ = 0xcbf29ce484222325ull;  // FNV-1a offset basis
  uint64_t b_ = 0x9e3779b97f4a7c15ull;
  uint64_t length_ = 0;
};

}  // namespace sn
