/*
 * Reads word files into sorted lists without repeats: both public readers share ReadLines, which
 * trims each line, skips blanks and comments and drops what Normalise turns down, and a file that
 * cannot be opened gives nullopt rather than an empty list.
 */
#include "WordLists.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "PersianAlphabet.h"
#include "engine/core/Utf.h"

namespace ContentBuilder {
namespace {

// The files are read in binary mode, so a line ending in CR LF keeps its \r, which must go before
// the word is normalised.
std::string Trim(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

std::optional<std::vector<std::u16string>> ReadLines(const std::filesystem::path& file, bool dictionary) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << file << "\n";
    return std::nullopt;
  }
  std::vector<std::u16string> words;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    line = Trim(line);
    const bool countLine = dictionary && first;
    first = false;
    if (countLine || line.empty() || line.front() == '#') continue;
    // Without a slash find returns npos and substr keeps the whole line.
    if (dictionary) line = line.substr(0, line.find('/'));
    if (auto word = PersianAlphabet::Normalise(engine::Utf8ToUtf16(line))) {
      words.push_back(std::move(*word));
    }
  }
  // unique removes only neighbouring repeats, so the sort must come first.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace

std::optional<std::vector<std::u16string>> WordLists::ReadDictionary(const std::filesystem::path& file) {
  return ReadLines(file, true);
}

std::optional<std::vector<std::u16string>> WordLists::ReadWordList(const std::filesystem::path& file) {
  return ReadLines(file, false);
}

std::set<std::u16string> WordLists::ToSet(const std::vector<std::u16string>& words) {
  return std::set<std::u16string>(words.begin(), words.end());
}

}  // namespace ContentBuilder
