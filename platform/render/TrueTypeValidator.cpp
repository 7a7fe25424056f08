/*
 * Walks a font's bytes in the order the later steps depend on, and stops at the first thing that
 * does not fit. The directory yields the table places, the headers yield the glyph count and
 * offset format, loca turns those into outline offsets, and only then can outlines, character map
 * and kerning be checked. Reads go through a bounds-checked reader, and a failure throws a private
 * exception that Validate turns into false and a message. Compound glyphs recurse into their parts
 * and share one summary per glyph, so an outline is walked once however many glyphs use it.
 */
#include "platform/render/TrueTypeValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sn {
namespace {

// Thrown from any depth of the walk and caught in Validate, so the checks need no return codes.
struct Bad {
  std::string what;
};

// A table's place in the file.
struct Table {
  uint64_t at = 0;
  uint64_t size = 0;
};

// Big-endian reads inside one table; a read past its end is a damaged font.
class TableReader {
 public:
  // The table must already lie inside the bytes: reads are checked against the table's size, not
  // the file's.
  TableReader(std::span<const uint8_t> bytes, Table table, std::string name)
      : bytes_(bytes), table_(table), name_(std::move(name)) {}

  void Need(uint64_t at, uint64_t count) const {
    // Subtracting after the first test avoids a sum that could wrap. With size 10, at 8 and count
    // 4, only 2 bytes remain, so it throws; a count of 0 at 10 passes.
    if (at > table_.size || count > table_.size - at) {
      throw Bad{name_ + " is cut short"};
    }
  }
  uint8_t U8(uint64_t at) const {
    Need(at, 1);
    return bytes_[table_.at + at];
  }
  int8_t S8(uint64_t at) const { return static_cast<int8_t>(U8(at)); }
  uint16_t U16(uint64_t at) const {
    Need(at, 2);
    const uint8_t* p = &bytes_[table_.at + at];
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
  }
  int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const {
    Need(at, 4);
    const uint8_t* p = &bytes_[table_.at + at];
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
  }
  uint64_t size() const { return table_.size; }

 private:
  std::span<const uint8_t> bytes_;
  Table table_;
  std::string name_;  ///< says what the bytes are, for the error
};

// What a glyph's outline amounts to, for the compound glyphs that use it.
struct GlyphSummary {
  // Visiting marks a glyph whose parts are still being walked, so meeting it again means a cycle;
  // Done lets later users take the summary as it is.
  enum class State { Unvisited, Visiting, Done } state = State::Unvisited;
  int64_t points = 0;
  bool empty = true;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;

  void Include(double x, double y) {
    // The first point replaces the zeros; otherwise the box would stretch to the origin even for
    // an outline far from it.
    if (empty) {
      minX = maxX = x;
      minY = maxY = y;
      empty = false;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// Packs four characters, first one highest, to match a big-endian read: "cmap" gives 0x636D6170.
// The name must have at least four characters.
uint32_t Tag(const char* name) {
  return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
         static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

class FontCheck {
 public:
  explicit FontCheck(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  void Run() {
    ReadDirectory();
    CheckHeaders();
    CheckLoca();
    // Sized once before the walk and never resized during it, because CheckGlyph and
    // CheckCompoundGlyph hold references into it across recursive calls.
    glyphs_.assign(numGlyphs_, GlyphSummary{});
    for (uint32_t g = 0; g < numGlyphs_; ++g)
      CheckGlyph(g, 0);
    CheckCmap();
    CheckKern();
  }

 private:
  // The first table of each tag is the one the rasteriser finds.
  void ReadDirectory() {
    const TableReader file(bytes_, {0, bytes_.size()}, "the table directory");
    if (bytes_.size() < 12) throw Bad{"not a TrueType font (too short)"};
    const uint32_t version = file.U32(0);
    if (version != 0x00010000 && version != Tag("true")) {
      throw Bad{"not a TrueType font (OpenType CFF outlines and font collections are not read)"};
    }
    const uint16_t count = file.U16(4);
    // Checks the room for all the records at once: 10 tables need 160 bytes after the 12-byte
    // header.
    file.Need(12, uint64_t{count} * 16);
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t record = 12 + uint64_t{i} * 16;
      const Table table{file.U32(record + 8), file.U32(record + 12)};
      // Both values come from 32 bits and are added in 64, so the sum cannot wrap and slip under
      // the file size.
      if (table.at + table.size > bytes_.size()) {
        throw Bad{"the table directory points past the end of the file"};
      }
      // emplace leaves an existing entry alone, so a repeated tag is ignored, though its range has
      // been checked too.
      tables_.emplace(file.U32(record), table);
    }
    for (const char* name : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
      if (!tables_.count(Tag(name))) throw Bad{std::string("the '") + name + "' table is missing"};
    }
  }

  // The table must exist, since at() would throw something Validate does not catch. ReadDirectory
  // ensures this for the required tables, and CheckKern looks before it asks.
  TableReader Reader(const char* name) const {
    return TableReader(bytes_, tables_.at(Tag(name)), std::string("the '") + name + "' table");
  }

  void CheckHeaders() {
    const TableReader head = Reader("head");
    const uint16_t unitsPerEm = head.U16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384)
      throw Bad{"the font's units per em are not 16-16384"};
    locaFormat_ = head.U16(50);
    if (locaFormat_ > 1) throw Bad{"unknown glyph offset format"};
    numGlyphs_ = Reader("maxp").U16(4);
    if (numGlyphs_ == 0) throw Bad{"the font has no glyphs"};
    const uint16_t longMetrics = Reader("hhea").U16(34);
    // This must come before the size sum below, where a count above the glyph count would make the
    // unsigned subtraction wrap.
    if (longMetrics == 0 || longMetrics > numGlyphs_)
      throw Bad{"the metrics count is out of range"};
    // The first longMetrics glyphs take 4 bytes each and the rest 2: 100 glyphs with 60 long
    // metrics need 240 + 80 = 320 bytes.
    Reader("hmtx").Need(0, uint64_t{longMetrics} * 4 + uint64_t{numGlyphs_ - longMetrics} * 2);
  }

  void CheckLoca() {
    const TableReader loca = Reader("loca");
    const uint64_t glyfSize = Reader("glyf").size();
    // One entry more than there are glyphs, because a glyph's length is the next offset minus its
    // own.
    offsets_.resize(numGlyphs_ + 1);
    for (uint32_t g = 0; g <= numGlyphs_; ++g) {
      // Format 0 stores half the offset in 16 bits, so a stored 100 means byte 200; format 1
      // stores the byte offset in 32 bits.
      offsets_[g] = locaFormat_ == 0 ? uint64_t{loca.U16(uint64_t{g} * 2)} * 2
                                     : uint64_t{loca.U32(uint64_t{g} * 4)};
      // Rising offsets keep the length subtraction in CheckGlyph from wrapping, and the limit
      // keeps each outline inside glyf. Equal neighbours are allowed and mean a glyph without an
      // outline.
      if (offsets_[g] > glyfSize || (g > 0 && offsets_[g] < offsets_[g - 1])) {
        throw Bad{"glyph " + std::to_string(g) + " has a bad outline offset"};
      }
    }
  }

  void CheckGlyph(uint32_t g, int depth) {
    GlyphSummary& summary = glyphs_[g];
    if (summary.state == GlyphSummary::State::Done) return;
    if (summary.state == GlyphSummary::State::Visiting) {
      throw Bad{"compound glyph " + std::to_string(g) + " contains itself"};
    }
    // Bounds the recursion itself: depth 0 is the glyph Run asked for, depth 8 still passes and 9
    // throws.
    if (depth > TrueTypeValidator::kMaxCompoundDepth) throw Bad{"compound glyphs nest too deep"};
    summary.state = GlyphSummary::State::Visiting;
    const uint64_t length = offsets_[g + 1] - offsets_[g];
    if (length > 0) {
      // A reader for this outline alone, so that damaged data cannot run on into the next glyph
      // unnoticed.
      const TableReader glyph(bytes_, {tables_.at(Tag("glyf")).at + offsets_[g], length},
                              "the outline of glyph " + std::to_string(g));
      const int16_t contours = glyph.S16(0);
      glyph.Need(0, 10);
      // The rasteriser sizes the glyph's bitmap from this box.
      if (glyph.S16(2) > glyph.S16(6) || glyph.S16(4) > glyph.S16(8)) {
        throw Bad{"glyph " + std::to_string(g) + " has a reversed bounding box"};
      }
      // A positive count means contours of its own, a negative one a compound. With zero contours,
      // as with zero length, the summary stays empty with no points.
      if (contours > 0) CheckSimpleGlyph(glyph, contours, glyphs_[g]);
      if (contours < 0) CheckCompoundGlyph(glyph, g, depth);
    }
    glyphs_[g].state = GlyphSummary::State::Done;
  }

  // Walks the flags and coordinates exactly as the rasteriser does.
  static void CheckSimpleGlyph(const TableReader& glyph, int contours, GlyphSummary& summary) {
    uint64_t at = 10;
    int lastEnd = -1;
    std::vector<int> ends;
    for (int c = 0; c < contours; ++c) {
      const int end = glyph.U16(at + 2 * static_cast<uint64_t>(c));
      // Ends are point indices and must strictly rise, so every contour has at least one point.
      // Starting from -1 lets the first contour end at point 0.
      if (end <= lastEnd) throw Bad{"a glyph's contours are out of order"};
      lastEnd = end;
      ends.push_back(end);
    }
    at += 2 * static_cast<uint64_t>(contours);
    // Steps over the 2-byte length and the instructions it counts; if that leads past the outline,
    // the first flag read below throws.
    at += 2 + glyph.U16(at);  // instructions
    const auto points = static_cast<size_t>(lastEnd) + 1;
    std::vector<uint8_t> flags(points);
    uint8_t flag = 0, repeat = 0;
    for (size_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        flag = glyph.U8(at++);
        // Bit 8 says a repeat count follows: a count of 3 gives the same flag to this point and
        // the next three. A count running past the last point is simply left unused.
        if (flag & 8) repeat = glyph.U8(at++);
      } else {
        --repeat;
      }
      flags[i] = flag;
    }
    // The rasteriser looks one point ahead of a contour that starts off the curve.
    for (size_t c = 0; c < ends.size(); ++c) {
      // A contour starts right after the previous one's end: ends of 3 and 7 give starts of 0 and
      // 4.
      const int start = c == 0 ? 0 : ends[c - 1] + 1;
      if (start == ends[c] && !(flags[static_cast<size_t>(start)] & 1)) {
        throw Bad{"a glyph's contour is a single off-curve point"};
      }
    }
    std::vector<int16_t> xs(points), ys(points);
    // All x values are stored before all y values, so the first call must leave the position where
    // the second begins.
    ReadCoordinates(glyph, at, flags, 2, 16, xs);
    ReadCoordinates(glyph, at, flags, 4, 32, ys);
    for (size_t i = 0; i < points; ++i)
      summary.Include(xs[i], ys[i]);
    // Two are added per contour, so a single contour of four points counts as 6 towards a
    // compound's limit.
    summary.points = static_cast<int64_t>(points) + 2 * contours;
  }

  static void ReadCoordinates(const TableReader& glyph, uint64_t& at,
                              const std::vector<uint8_t>& flags, uint8_t shortBit, uint8_t sameBit,
                              std::vector<int16_t>& out) {
    // Coordinates are stored as steps from the previous point. There are at most 65536 points and
    // a step fits 16 bits, so the 32-bit sum cannot overflow.
    int32_t value = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
      // With the short bit set, the step is one byte and the other bit is its sign: set is plus,
      // clear is minus. With the short bit clear, the other bit means no step and no bytes;
      // neither bit means a signed 16-bit step.
      if (flags[i] & shortBit) {
        const int32_t delta = glyph.U8(at++);
        value += (flags[i] & sameBit) ? delta : -delta;
      } else if (!(flags[i] & sameBit)) {
        value += glyph.S16(at);
        at += 2;
      }
      out[i] = static_cast<int16_t>(value);  // the rasteriser keeps 16 bits
    }
  }

  void CheckCompoundGlyph(const TableReader& glyph, uint32_t g, int depth) {
    uint64_t at = 10;
    int64_t points = 0;
    GlyphSummary whole;
    // Each round moves on by at least 6 bytes, so an outline whose last part never clears the
    // "more" bit ends in a failed read.
    for (bool more = true; more;) {
      const uint16_t flags = glyph.U16(at);
      const int16_t part = glyph.S16(at + 2);
      at += 4;
      if (!(flags & 2)) throw Bad{"point-matched compound glyphs are not read"};
      double dx = 0, dy = 0;
      if (flags & 1) {
        dx = glyph.S16(at);
        dy = glyph.S16(at + 2);
        at += 4;
      } else {
        dx = glyph.S8(at);
        dy = glyph.S8(at + 1);
        at += 2;
      }
      // Starts as the identity. Stored scales are 16-bit fixed point with 16384 as 1, so 8192
      // becomes 0.5.
      std::array<double, 4> m{1, 0, 0, 1};
      if (flags & 8) {
        m[0] = m[3] = glyph.S16(at) / 16384.0;
        at += 2;
      } else if (flags & 64) {
        m[0] = glyph.S16(at) / 16384.0;
        m[3] = glyph.S16(at + 2) / 16384.0;
        at += 4;
      } else if (flags & 128) {
        for (int i = 0; i < 4; ++i)
          m[static_cast<size_t>(i)] = glyph.S16(at + 2 * static_cast<uint64_t>(i)) / 16384.0;
        at += 8;
      }
      if (part < 0 || static_cast<uint32_t>(part) >= numGlyphs_) {
        throw Bad{"compound glyph " + std::to_string(g) + " names a glyph the font lacks"};
      }
      // The part must be finished before its summary is read; this is also where a cycle shows up.
      CheckGlyph(static_cast<uint32_t>(part), depth + 1);
      const GlyphSummary& piece = glyphs_[static_cast<size_t>(part)];
      points += piece.points;
      // A part used twice counts twice though it was walked once, and the test inside the loop
      // stops as soon as the total is too high.
      if (points > TrueTypeValidator::kMaxGlyphPoints) {
        throw Bad{"compound glyph " + std::to_string(g) + " has too many points"};
      }
      if (!piece.empty) Place(piece, m, dx, dy, g, whole);
      more = (flags & 32) != 0;
    }
    whole.points = points;
    // The copy below overwrites the glyph's state as well, so the mark is carried over; CheckGlyph
    // sets Done afterwards.
    whole.state = GlyphSummary::State::Visiting;
    glyphs_[g] = whole;
  }

  // The part's corners as the rasteriser transforms them must stay within 16-bit coordinates.
  static void Place(const GlyphSummary& piece, const std::array<double, 4>& m, double dx, double dy,
                    uint32_t g, GlyphSummary& whole) {
    // The lengths of the matrix's two rows scale the offset too. With a plain scale of 0.5, x =
    // 1000 and dx = 100, px is 0.5 * (500 + 100) = 300.
    const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const double sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    for (double x : {piece.minX, piece.maxX}) {
      for (double y : {piece.minY, piece.maxY}) {
        const double px = sx * (m[0] * x + m[2] * y + dx);
        const double py = sy * (m[1] * x + m[3] * y + dy);
        if (std::abs(px) > 32000 || std::abs(py) > 32000) {
          throw Bad{"compound glyph " + std::to_string(g) + " places a part out of range"};
        }
        whole.Include(px, py);
      }
    }
  }

  // The rasteriser takes the last Unicode encoding record it knows.
  void CheckCmap() {
    const TableReader cmap = Reader("cmap");
    const uint16_t records = cmap.U16(2);
    std::optional<uint32_t> chosen;
    for (uint32_t i = 0; i < records; ++i) {
      const uint64_t record = 4 + uint64_t{i} * 8;
      const uint16_t platform = cmap.U16(record);
      const uint16_t encoding = cmap.U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
        chosen = cmap.U32(record + 4);
      }
    }
    if (!chosen) throw Bad{"the font has no Unicode character map"};
    const uint64_t at = *chosen;
    switch (cmap.U16(at)) {
      case 0:
        return CheckMapBytes(cmap, at);
      case 4:
        return CheckMapSegments(cmap, at);
      case 6:
        return CheckMapTrimmed(cmap, at);
      case 12:
      case 13:
        // Format 12 numbers a group's glyphs consecutively; format 13 gives the whole group one
        // glyph.
        return CheckMapGroups(cmap, at, cmap.U16(at) == 12);
      default:
        throw Bad{"character map format " + std::to_string(cmap.U16(at)) + " is not read"};
    }
  }

  void CheckGlyphIndex(uint64_t glyph) const {
    if (glyph >= numGlyphs_) throw Bad{"the character map names a glyph the font lacks"};
  }

  void CheckMapBytes(const TableReader& cmap, uint64_t at) const {
    // The length includes the 6-byte header, so 262 means 256 one-byte glyph numbers; a length of
    // 6 or less checks none.
    const int length = cmap.U16(at + 2);
    for (int i = 0; i < length - 6; ++i)
      CheckGlyphIndex(cmap.U8(at + 6 + static_cast<uint64_t>(i)));
  }

  void CheckMapTrimmed(const TableReader& cmap, uint64_t at) const {
    const uint16_t count = cmap.U16(at + 8);
    for (uint32_t i = 0; i < count; ++i)
      CheckGlyphIndex(cmap.U16(at + 10 + 2 * uint64_t{i}));
  }

  void CheckMapSegments(const TableReader& cmap, uint64_t at) const {
    const uint32_t segments = cmap.U16(at + 6) / 2u;
    if (segments == 0) throw Bad{"the character map has no segments"};
    // The rasteriser's binary search trusts these three; they must be the ones the count gives.
    uint32_t power = 1, log = 0;
    // Finds the largest power of two not above the count. For 39 segments that is 32 with log 5,
    // so the header must hold 64, 5 and 78 - 64 = 14.
    while (power * 2 <= segments) {
      power *= 2;
      ++log;
    }
    if (cmap.U16(at + 8) != 2 * power || cmap.U16(at + 10) != log ||
        cmap.U16(at + 12) != 2 * segments - 2 * power) {
      throw Bad{"the character map's search header does not match its segments"};
    }
    // Four parallel arrays of 16-bit values, with 2 bytes between the first two. For 3 segments at
    // offset 0 they begin at 14, 22, 28 and 34.
    const uint64_t ends = at + 14, starts = ends + 2 * uint64_t{segments} + 2;
    const uint64_t deltas = starts + 2 * uint64_t{segments};
    const uint64_t ranges = deltas + 2 * uint64_t{segments};
    cmap.Need(ranges, 2 * uint64_t{segments});
    int32_t lastEnd = -1;
    for (uint32_t i = 0; i < segments; ++i) {
      const uint16_t end = cmap.U16(ends + 2 * uint64_t{i});
      const uint16_t start = cmap.U16(starts + 2 * uint64_t{i});
      // Segments must rise without overlap, which also means a code is visited at most once and
      // the whole walk stays within 65536 steps.
      if (start > end || start <= lastEnd) throw Bad{"the character map's segments overlap"};
      lastEnd = end;
      const uint16_t delta = cmap.U16(deltas + 2 * uint64_t{i});
      const uint64_t rangeAt = ranges + 2 * uint64_t{i};
      const uint16_t rangeOffset = cmap.U16(rangeAt);
      // The counter is wider than 16 bits so that a segment ending at 0xFFFF can finish.
      for (uint32_t c = start; c <= end; ++c) {
        // Without a range offset the glyph is code plus delta modulo 65536: 65 + 65500 gives 29.
        // Otherwise the offset counts from its own place in the table.
        CheckGlyphIndex(rangeOffset == 0 ? (c + delta) & 0xFFFFu
                                         : cmap.U16(rangeAt + rangeOffset + 2 * (c - start)));
      }
    }
  }

  void CheckMapGroups(const TableReader& cmap, uint64_t at, bool consecutive) const {
    const uint32_t groups = cmap.U32(at + 12);
    // Done before the loop, so an absurd group count fails here and not after a long walk.
    cmap.Need(at + 16, uint64_t{groups} * 12);
    for (uint32_t i = 0; i < groups; ++i) {
      const uint64_t group = at + 16 + uint64_t{i} * 12;
      const uint32_t first = cmap.U32(group), last = cmap.U32(group + 4);
      if (first > last) throw Bad{"a character map group is reversed"};
      const uint64_t glyph = cmap.U32(group + 8);
      // Glyphs rise through a consecutive group, so checking its last one is enough: codes 65 to
      // 90 from glyph 10 reach glyph 35. The sum is 64-bit and cannot wrap.
      CheckGlyphIndex(consecutive ? glyph + (last - first) : glyph);
    }
  }

  void CheckKern() const {
    if (!tables_.count(Tag("kern"))) return;
    const TableReader kern = Reader("kern");
    if (kern.U16(2) < 1 || kern.U16(8) != 1) return;  // read no further by the rasteriser
    // Pairs take 6 bytes each from offset 18, so 10 pairs need the table to reach byte 78.
    kern.Need(18, uint64_t{kern.U16(10)} * 6);
  }

  // A view, not a copy: the font's bytes must outlive the check.
  std::span<const uint8_t> bytes_;
  std::map<uint32_t, Table> tables_;
  uint32_t numGlyphs_ = 0;
  uint16_t locaFormat_ = 0;
  std::vector<uint64_t> offsets_;
  std::vector<GlyphSummary> glyphs_;
};

}  // namespace

// On success `error` is left as it was. Only Bad is caught, so a failed allocation goes on to the
// caller.
bool TrueTypeValidator::Validate(std::span<const uint8_t> font, std::string& error) {
  try {
    FontCheck(font).Run();
    return true;
  } catch (const Bad& bad) {
    error = bad.what;
    return false;
  }
}

}  // namespace sn
