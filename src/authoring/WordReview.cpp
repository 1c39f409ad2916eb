/*
 * Reads the editors' word list into entries sorted by word and answers lookups on it. Load reads
 * the whole file and hands the text to Parse, which goes line by line and stops at the first bad
 * line with an error naming the file and line, so a caller gets a complete review or none. The
 * strict word order that Parse enforces is what lets Find use a binary search, and IsAccepted and
 * AcceptedWords build on the same entries.
 */
#include "authoring/WordReview.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

ContentError LineError(const std::string& file, std::size_t line, std::string message) {
  return ContentError{file, "line " + std::to_string(line), std::move(message)};
}

// Returns one field more than there are tabs, and empty fields are kept: "word", tab, "accepted",
// tab gives three fields, the last one empty. The views point into the line, so they live only as
// long as its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::optional<WordReview::Reason> WordReview::ReasonFromName(std::string_view name) {
  // Starts past None, whose name is empty, so a refused line with an empty reason is an error
  // instead of turning into an accepted word.
  for (std::size_t i = 1; i < ReasonNames.size(); ++i) {
    if (ReasonNames[i] == name) return static_cast<Reason>(i);
  }
  return std::nullopt;
}

bool WordReview::StillAWord(Reason reason) {
  switch (reason) {
    case Reason::None:
    case Reason::ArchaicOrFormal:
    case Reason::TechnicalOrForeign:
    case Reason::InflectedForm:
    case Reason::ColloquialWord:
      return true;
    case Reason::ColloquialSpelling:
    case Reason::ProperNoun:
    case Reason::Unpleasant:
    case Reason::Misspelled:
    case Reason::NotAWord:
      break;
  }
  return false;
}

ContentResult<WordReview> WordReview::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ContentError{file.string(), "", "cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

ContentResult<WordReview> WordReview::Parse(std::string_view text, const std::string& fileLabel) {
  WordReview review;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts; start then lands past the end of the text and
    // the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and # lines are skipped, so the numbers in errors match the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    const std::vector<std::string_view> fields = SplitTabs(line);
    // An accepted line needs its closing tab too: without it there are only two fields.
    if (fields.size() != 3) {
      return LineError(fileLabel, lineNumber, "expected word, verdict and reason separated by tabs");
    }
    Entry entry{engine::Utf8ToUtf16(fields[0]), Reason::None};
    if (entry.word.empty()) return LineError(fileLabel, lineNumber, "the word is empty");
    if (fields[1] == "accepted") {
      if (!fields[2].empty()) return LineError(fileLabel, lineNumber, "an accepted word has no reason");
    } else if (fields[1] == "refused") {
      const auto reason = ReasonFromName(fields[2]);
      if (!reason) return LineError(fileLabel, lineNumber, "unknown reason \"" + std::string(fields[2]) + "\"");
      entry.reason = *reason;
    } else {
      return LineError(fileLabel, lineNumber, "the verdict must be accepted or refused");
    }
    // Comparing with the previous entry alone is enough, since those before it are already in
    // strictly rising order.
    if (!review.entries.empty() && review.entries.back().word >= entry.word) {
      return LineError(
          fileLabel, lineNumber,
          review.entries.back().word == entry.word ? "the word is judged twice" : "the words are not sorted");
    }
    review.entries.push_back(std::move(entry));
  }
  return review;
}

// The pointer leads into entries, so it is valid only while this review lives and is unchanged.
const WordReview::Entry* WordReview::Find(std::u16string_view word) const {
  const auto it = std::lower_bound(entries.begin(), entries.end(), word,
                                   [](const Entry& entry, std::u16string_view w) { return entry.word < w; });
  return it != entries.end() && it->word == word ? &*it : nullptr;
}

bool WordReview::IsAccepted(std::u16string_view word) const {
  const Entry* entry = Find(word);
  return entry != nullptr && entry->Accepted();
}

std::vector<std::u16string> WordReview::AcceptedWords() const {
  std::vector<std::u16string> words;
  for (const Entry& entry : entries) {
    if (entry.Accepted()) words.push_back(entry.word);
  }
  return words;
}

}  // namespace TavroWordGame
