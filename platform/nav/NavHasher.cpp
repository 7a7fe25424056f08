/*
 * Hashes input one byte at a time through two 64-bit lanes with different steps, then mixes each
 * lane with the total length when a digest is read.
 */
#include "platform/nav/NavHasher.h"

#include <cstdio>

namespace sn {
namespace {

// The finaliser of MurmurHash3: spreads every input bit over the whole word.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace

// The result depends on the byte stream alone: "ab" then "c" hashes like "abc", so variable-length
// parts need their length added first.
void NavHasher::Add(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    a_ = (a_ ^ p[i]) * 0x100000001b3ull;  // FNV-1a 64
    b_ = (b_ + p[i] + 1) * 0xc6a4a7935bd1e995ull;
    b_ ^= b_ >> 29;
  }
  length_ += size;
}

// Leaves the lanes untouched, so more can be added afterwards.
std::array<uint64_t, 2> NavHasher::Digest() const {
  return {Mix(a_ ^ length_), Mix(b_ + Mix(length_))};
}

std::string NavHasher::Hex() const {
  const auto d = Digest();
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(d[0]),
                static_cast<unsigned long long>(d[1]));
  return text;
}

uint64_t NavHasher::Checksum(const void* data, size_t size) {
  NavHasher h;
  h.Add(data, size);
  return h.Digest()[0];
}

}  // namespace sn
