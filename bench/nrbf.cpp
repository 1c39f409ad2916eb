// The stored form of a found-word list of 5,000 Persian words: encoding it (MS-NRBF records into
// the padded buffer, then Base64) and decoding it back, goal 1 ms each.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/serialization/Base64.h"
#include "engine/serialization/MemoryBuffer.h"
#include "engine/serialization/NrbfStringList.h"

namespace {
using engine::Base64;
using engine::MemoryBuffer;
using engine::NrbfStringList;

// Words of three to seven letters of the Persian alphabet, the same every run.
std::vector<std::u16string> PersianWords(std::size_t count) {
  static constexpr std::u16string_view kLetters =
      u"\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698\u0633\u0634"
      u"\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u06AF\u0644\u0645\u0646\u0648\u0647\u06CC";
  std::mt19937 random(5000);
  std::uniform_int_distribution<std::size_t> length(3, 7);
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::vector<std::u16string> words(count);
  for (auto& word : words)
    for (std::size_t n = length(random); n > 0; --n) word.push_back(kLetters[letter(random)]);
  return words;
}

std::string Encode(const std::vector<std::u16string>& words) {
  MemoryBuffer buffer;
  NrbfStringList::Write(words, buffer);
  return Base64::Encode(buffer.Backing());
}

void BM_EncodeFoundWords(benchmark::State& state) {
  const auto words = PersianWords(5000);
  for (auto _ : state) benchmark::DoNotOptimize(Encode(words));
  state.counters["stored_bytes"] = static_cast<double>(Encode(words).size());
}
BENCHMARK(BM_EncodeFoundWords)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodeFoundWords(benchmark::State& state) {
  const auto words = PersianWords(5000);
  const std::string stored = Encode(words);
  for (auto _ : state) {
    const auto read = NrbfStringList::Read(Base64::Decode(stored));
    if (!read || read->size() != words.size()) {
      state.SkipWithError("the list did not read back");
      return;
    }
    benchmark::DoNotOptimize(read->data());
  }
}
BENCHMARK(BM_DecodeFoundWords)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
