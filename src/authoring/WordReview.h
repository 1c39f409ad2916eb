#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"

namespace TavroWordGame {

// The editors' verdict on every word that may become an answer, read by a fluent reader of
// Persian one word at a time: accepted, or refused for one reason. It is kept as a sorted file of
// lines "word<TAB>accepted<TAB>" or "word<TAB>refused<TAB>reason". Answers come only from
// accepted words; a refused word may still be a real word that counts when traced as an extra.
class WordReview {
 public:
  enum class Reason : uint8_t {
    None,  // accepted
    ProperNoun,
    ArchaicOrFormal,
    TechnicalOrForeign,
    InflectedForm,
    ColloquialSpelling,
    Unpleasant,
    Misspelled,
    NotAWord,
    ColloquialWord,  // speech's own word, spelled as written (خنگ, الکی)
  };
  static constexpr std::array<std::string_view, 10> ReasonNames = {
      "",           "proper noun", "archaic or formal", "technical or foreign", "inflected form", "colloquial spelling",
      "unpleasant", "misspelled",  "not a word",        "colloquial word",
  };

  struct Entry {
    std::u16string word;
    Reason reason = Reason::None;
    bool Accepted() const { return reason == Reason::None; }
  };

  static ContentResult<WordReview> Load(const std::filesystem::path& file);
  // fileLabel names the source in errors. The lines must be sorted by word, each word once, so
  // that the file stays easy to review and to merge.
  static ContentResult<WordReview> Parse(std::string_view text, const std::string& fileLabel);

  static std::string_view ReasonName(Reason reason) { return ReasonNames[static_cast<std::size_t>(reason)]; }
  static std::optional<Reason> ReasonFromName(std::string_view name);

  // Refused as an answer, yet a word people write: it still counts as an extra word. Proper
  // nouns, misspellings, speech spelled as it sounds (اومد, کدوم), non-words and unpleasant words
  // never count.
  static bool StillAWord(Reason reason);

  // Sorted by word (UTF-16 code units).
  const std::vector<Entry>& Entries() const { return entries; }
  const Entry* Find(std::u16string_view word) const;
  bool IsAccepted(std::u16string_view word) const;
  std::vector<std::u16string> AcceptedWords() const;

 private:
  std::vector<Entry> entries;
};

}  // namespace TavroWordGame
