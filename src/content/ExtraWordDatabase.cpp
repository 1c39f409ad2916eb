#include "content/ExtraWordDatabase.h"

#include <utility>

ExtraWordDatabase::ExtraWordDatabase(std::vector<PackWordClass> packs) { SetPackWords(std::move(packs)); }

void ExtraWordDatabase::SetPackWords(std::vector<PackWordClass> packs) {
  packWords = std::move(packs);
  BuildMembers();
}

bool ExtraWordDatabase::IsExtraWord(std::u16string_view item) const { return members.Contains(item); }

void ExtraWordDatabase::BuildMembers() {
  std::size_t total = 0;
  for (const PackWordClass& pack : packWords) total += pack.words.size();
  std::vector<std::u16string_view> all;
  all.reserve(total);
  for (const PackWordClass& pack : packWords) {
    for (std::u16string_view word : pack.words) all.push_back(word);
  }
  members.Assign(std::move(all));
}
