/*
 * Opens a file either as a memory mapping or, under Emscripten, as a buffer read whole, and shows
 * both through the same pointer and size. The mapped flag records which one it is, so that closing
 * unmaps only what was mapped. Open drops the previous bytes first, so views taken earlier end
 * there even if the new file fails.
 */
#include "content/MappedFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TavroWordGame {

MappedFile::~MappedFile() { Close(); }

// Clearing the source's pointer and flag leaves one owner, so its destructor does not unmap the
// same pages again.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)),
      read_(std::move(other.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    read_ = std::move(other.read_);
  }
  return *this;
}

void MappedFile::Close() {
#if !defined(__EMSCRIPTEN__)
  if (mapped_) munmap(const_cast<uint8_t*>(data_), size_);
#endif
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
  read_.clear();
}

bool MappedFile::Open(const std::filesystem::path& file, std::string& error) {
  Close();
#if defined(__EMSCRIPTEN__)
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the position is the file's size; a failed open or tellg
  // gives -1.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    error = "cannot be opened";
    return false;
  }
  read_.resize(static_cast<std::size_t>(size));
  in.seekg(0, std::ios::beg);
  if (size > 0 && !in.read(reinterpret_cast<char*>(read_.data()), static_cast<std::streamsize>(size))) {
    read_.clear();
    error = "cannot be read";
    return false;
  }
  data_ = read_.data();
  size_ = read_.size();
  return true;
#else
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    ::close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file is not mapped and opens successfully with
  // empty Bytes().
  if (size > 0) {
    void* at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) {
      error = std::string("cannot be mapped: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    data_ = static_cast<const uint8_t*>(at);
    size_ = size;
    mapped_ = true;
  }
  ::close(fd);  // the mapping keeps the file
  return true;
#endif
}

}  // namespace TavroWordGame
