#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "authoring/WordReview.h"

namespace ContentBuilder {

// The extra-word dictionary: the words a player may trace besides the answers. It holds every
// word the review keeps as a word, and the dictionary's own entries except the forms that its
// generator made by gluing suffixes or verb prefixes onto another of its words (غشت, جزوهید,
// دوختهنم: forms no one writes); such a form stays where the review met it in real text, and where
// it is an everyday word of the review with the adjective or indefinite ی.
// Hamza-less misspellings of hamza words (مسوول, رای) and blocked stems with every suffix they
// take are left out.
class ExtraWordList {
 public:
  struct Rejections {
    std::size_t refused = 0;  // judged by the review as no word to count
    std::size_t hamza = 0;    // a hamza word spelled without its hamza
    std::size_t blocked = 0;  // a blocked stem, alone or with suffixes
    std::size_t glued = 0;    // a dictionary word with suffixes or a verb prefix glued on
  };

  // dictionary and blocked: normalised words, sorted. The result is sorted, of minLength to
  // maxLength letters; errors name review words that the blocked list contradicts.
  static std::vector<std::u16string> Build(const std::vector<std::u16string>& dictionary,
                                           const TavroWordGame::WordReview& review,
                                           const std::vector<std::u16string>& blocked, std::size_t minLength,
                                           std::size_t maxLength, Rejections& rejections,
                                           std::vector<std::string>& errors);

  // The endings that the dictionary's generator glues on: pronoun and plural suffixes, the
  // indefinite and adjective ی, comparatives, verb endings and the copula, in any chain.
  static bool IsSuffixChain(std::u16string_view rest);
};

}  // namespace ContentBuilder
