#include "ExtraWordList.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/core/Utf.h"

namespace ContentBuilder {
namespace {

using TavroWordGame::WordReview;
using WordSet = std::unordered_set<std::u16string_view>;

constexpr std::array<std::u16string_view, 27> kSuffixes = {
    u"م",  u"ت",  u"ش",  u"مان", u"تان", u"شان", u"ی",   u"ها",  u"ان", u"ات", u"تر", u"ترین", u"ن",  u"ند",
    u"ید", u"یم", u"ام", u"اش",  u"ای",  u"اید", u"ایم", u"اند", u"یت", u"ین", u"ه",  u"نده",  u"نه",
};

constexpr std::size_t kMinStemLength = 2;

// The hamza-less spellings people mistake for a hamza word: ئ written as ی or و or left out, أ
// as ا, ؤ as و, ء left out or written as ی.
void HamzaLessSpellings(std::u16string_view word, std::size_t from, std::u16string& current,
                        std::vector<std::u16string>& out) {
  if (from == word.size()) {
    if (current != word) out.push_back(current);
    return;
  }
  std::u16string_view choices;
  switch (word[from]) {
    case u'\u0626':
      choices = u"\u06CC\u0648-";
      break;
    case u'\u0623':
      choices = u"\u0627-";
      break;
    case u'\u0624':
      choices = u"\u0648-";
      break;
    case u'\u0621':
      choices = u"-\u06CC";
      break;
    default:
      current.push_back(word[from]);
      HamzaLessSpellings(word, from + 1, current, out);
      current.pop_back();
      return;
  }
  for (char16_t choice : choices) {
    if (choice != u'-') current.push_back(choice);
    HamzaLessSpellings(word, from + 1, current, out);
    if (choice != u'-') current.pop_back();
  }
}

bool HasHamza(std::u16string_view word) {
  return word.find_first_of(u"\u0621\u0623\u0624\u0626") != std::u16string_view::npos;
}

// A word of the set with a chain of suffixes after it.
bool GluedOnto(std::u16string_view word, const WordSet& stems) {
  for (std::size_t stem = kMinStemLength; stem < word.size(); ++stem) {
    if (stems.contains(word.substr(0, stem)) && ExtraWordList::IsSuffixChain(word.substr(stem))) return true;
  }
  return false;
}

// The continuous prefix می or نمی, or the verb prefix ب or ن, glued onto a dictionary form: the
// generator's verb forms, where the written form keeps the prefix apart (می‌رود) or is a different
// word the review would have met.
bool VerbPrefixGlued(std::u16string_view word, const WordSet& dictionary) {
  const auto known = [&](std::u16string_view rest) {
    return !rest.empty() && (dictionary.contains(rest) || GluedOnto(rest, dictionary));
  };
  if (word.starts_with(u"بآ") || word.starts_with(u"نآ")) return true;
  if (word.starts_with(u"نمی") && known(word.substr(3))) return true;
  if (word.starts_with(u"می") && known(word.substr(2))) return true;
  return (word.front() == u'ب' || word.front() == u'ن') && known(word.substr(1));
}

// An everyday word of the review with the adjective or indefinite ی (جاودانی, وجدانی, کتابی): forms
// people write, which the glued-form test would take for the generator's. After a vowel letter
// the ending is written apart (خانه‌ای, بازی‌ای), so such forms stay out.
bool AcceptedWordWithEnding(std::u16string_view word, const WordReview& review) {
  if (word.size() <= kMinStemLength + 1 || !word.ends_with(u"ی")) return false;
  const std::u16string_view stem = word.substr(0, word.size() - 1);
  return std::u16string_view(u"اوهیء").find(stem.back()) == std::u16string_view::npos && review.IsAccepted(stem);
}

}  // namespace

bool ExtraWordList::IsSuffixChain(std::u16string_view rest) {
  // reachable[i]: rest[0, i) is a chain of suffixes.
  std::vector<bool> reachable(rest.size() + 1, false);
  reachable[0] = true;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (!reachable[i]) continue;
    for (std::u16string_view suffix : kSuffixes) {
      if (rest.substr(i).starts_with(suffix)) reachable[i + suffix.size()] = true;
    }
  }
  return reachable[rest.size()];
}

std::vector<std::u16string> ExtraWordList::Build(const std::vector<std::u16string>& dictionary,
                                                 const WordReview& review, const std::vector<std::u16string>& blocked,
                                                 std::size_t minLength, std::size_t maxLength, Rejections& rejections,
                                                 std::vector<std::string>& errors) {
  const WordSet dictionarySet(dictionary.begin(), dictionary.end());
  const auto stillAWord = [&](std::u16string_view word) {
    const WordReview::Entry* entry = review.Find(word);
    return entry != nullptr && WordReview::StillAWord(entry->reason);
  };

  // Blocked stems: the list, and every word the review refuses as unpleasant.
  WordSet blockedStems(blocked.begin(), blocked.end());
  for (const auto& entry : review.Entries()) {
    if (entry.reason == WordReview::Reason::Unpleasant) blockedStems.insert(entry.word);
  }
  for (const auto& word : blocked) {
    if (stillAWord(word)) {
      errors.push_back("\"" + engine::Utf16ToUtf8(word) + "\" is blocked, but the review keeps it as a word");
    }
  }

  // Misspellings: every hamza-less spelling of a hamza word, unless the review keeps that
  // spelling as a word of its own (پایین, آیین), and every word the review calls misspelled.
  std::vector<std::u16string> misspelt;
  std::vector<std::u16string> spellings;
  std::u16string scratch;
  const auto addHamzaLess = [&](std::u16string_view word) {
    spellings.clear();
    HamzaLessSpellings(word, 0, scratch, spellings);
    for (auto& spelling : spellings) {
      if (!stillAWord(spelling)) misspelt.push_back(std::move(spelling));
    }
  };
  for (const auto& word : dictionary) {
    const WordReview::Entry* entry = review.Find(word);
    if (HasHamza(word) && (entry == nullptr || WordReview::StillAWord(entry->reason))) addHamzaLess(word);
  }
  for (const auto& entry : review.Entries()) {
    if (HasHamza(entry.word) && WordReview::StillAWord(entry.reason)) addHamzaLess(entry.word);
    if (entry.reason == WordReview::Reason::Misspelled) misspelt.push_back(entry.word);
  }
  const WordSet misspeltSet(misspelt.begin(), misspelt.end());

  std::vector<std::u16string> words;
  const auto inRange = [&](std::u16string_view word) { return word.size() >= minLength && word.size() <= maxLength; };
  for (const auto& entry : review.Entries()) {
    if (inRange(entry.word) && WordReview::StillAWord(entry.reason)) words.push_back(entry.word);
  }
  for (const auto& word : dictionary) {
    if (!inRange(word)) continue;
    if (const WordReview::Entry* entry = review.Find(word)) {
      if (!WordReview::StillAWord(entry->reason)) ++rejections.refused;
      continue;  // taken above when it counts
    }
    if (misspeltSet.contains(word) || GluedOnto(word, misspeltSet)) {
      ++rejections.hamza;
    } else if (blockedStems.contains(word) || GluedOnto(word, blockedStems)) {
      ++rejections.blocked;
    } else if (!AcceptedWordWithEnding(word, review) &&
               (GluedOnto(word, dictionarySet) || VerbPrefixGlued(word, dictionarySet))) {
      ++rejections.glued;
    } else {
      words.push_back(word);
    }
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace ContentBuilder
