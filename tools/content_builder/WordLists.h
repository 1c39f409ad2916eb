#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ContentBuilder {

// The builder's word sources, read and normalised to wheel letters; every list is sorted and
// free of repeats so that the output depends only on the sources' contents.
class WordLists {
 public:
  // A hunspell .dic (UTF-8): the first line is the entry count; "/flags" after a word are dropped.
  static std::optional<std::vector<std::u16string>> ReadDictionary(const std::filesystem::path& file);
  // One word a line (UTF-8); lines starting with '#' are comments.
  static std::optional<std::vector<std::u16string>> ReadWordList(const std::filesystem::path& file);

  static std::set<std::u16string> ToSet(const std::vector<std::u16string>& words);
};

}  // namespace ContentBuilder
