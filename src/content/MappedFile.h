#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace TavroWordGame {

// A file's bytes, read-only, for as long as the object lives. On Linux the file is mapped, so
// its pages are read only when touched and shared with the page cache; in the browser, whose
// file system lives in memory anyway, it is read whole. Moving keeps the bytes where they are.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False with the reason in error when the file cannot be opened or read.
  bool Open(const std::filesystem::path& file, std::string& error);
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  void Close();

  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::vector<uint8_t> read_;  // the bytes when they are read rather than mapped
};

}  // namespace TavroWordGame
