/*
 * Reads a whole file into a vector or a string through one shared template. ReadCapped checks the
 * file's type and size before opening it, reads exactly the measured size, then probes for one
 * more byte. Each failure sets error and returns nullopt, so callers never receive partial
 * contents.
 */
#include "platform/core/ReadFile.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace sn {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads into any byte container; the cap holds even if the file grew since it was measured.
template <class Container>
std::optional<Container> ReadCapped(const std::filesystem::path& path, uint64_t maxBytes,
                                    std::string& error) {
  const std::string name = path.generic_string();
  std::error_code ec;
  // Checked before opening, because opening a pipe could block until something writes to it.
  // status follows symbolic links, so a link to a regular file is accepted.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = name + ": no such file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = name + ": not a regular file";
    return std::nullopt;
  }
  const uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = name + ": cannot read its size (" + ec.message() + ")";
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = name + ": " + std::to_string(size) + " bytes, more than the " +
            std::to_string(maxBytes) + " allowed";
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = name + ": cannot be opened";
    return std::nullopt;
  }
  Container out;
  // Allocated only after the cap check, so an oversized file costs no memory.
  out.resize(static_cast<size_t>(size));
  const size_t got = std::fread(out.data(), 1, out.size(), file.get());
  // A file that shrank since it was measured gives fewer bytes and is refused here.
  if (got != out.size() || std::ferror(file.get())) {
    error = name + ": read failed";
    return std::nullopt;
  }
  // One byte beyond the measured size means the file grew; it is refused rather than returned cut
  // short.
  if (std::fgetc(file.get()) != EOF) {
    error = name + ": changed while it was read";
    return std::nullopt;
  }
  // Clears any message the caller's string still held from an earlier failure.
  error.clear();
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  uint64_t maxBytes, std::string& error) {
  return ReadCapped<std::vector<uint8_t>>(path, maxBytes, error);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, uint64_t maxBytes,
                                        std::string& error) {
  return ReadCapped<std::string>(path, maxBytes, error);
}

}  // namespace sn
