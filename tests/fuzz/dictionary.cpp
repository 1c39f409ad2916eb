// The compiled extra-word dictionary from outside the program: a damaged or forged file is refused
// with a reason, and a file that is accepted answers every lookup without reading past its bytes
// (a forged table may miss words; it must never lead a lookup astray).
// Inputs are sealed first, so that the fuzzer reaches the checks behind the checksum.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "content/CompactDictionary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A buffer of its own, so that AddressSanitizer sees a read past its end.
  std::vector<std::uint8_t> bytes(data, data + size);
  TavroWordGame::CompactDictionary::Seal(bytes);
  std::string error;
  const auto dictionary = TavroWordGame::CompactDictionary::Open(bytes, error);
  if (!dictionary) {
    fuzz::Expect(!error.empty(), "a refused file has a reason");
    return 0;
  }
  for (std::size_t p = 0; p < dictionary->PackCount(); ++p) {
    const TavroWordGame::WordList words = dictionary->DecodePack(p);
    for (std::u16string_view word : words) (void)dictionary->Contains(word);
  }
  (void)dictionary->Contains(u"\u06A9\u062A\u0627\u0628");
  return 0;
}
