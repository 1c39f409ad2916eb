/*
 * Packs lists of words into one block of bytes and answers lookups straight from that block.
 * Compile codes the words into single-byte letters, records running ends for packs and words,
 * fills the hash table and seals the result. Open checks such a block once and keeps pointers into
 * it, which is why Contains and DecodePack follow its numbers without checks of their own. Writing
 * and reading share LayoutOf, SlotHash and the slot format, so a change to one of these makes
 * existing blocks unreadable and needs a new FormatVersion.
 */
#include "content/CompactDictionary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace TavroWordGame {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'T', 'A', 'V', 'R', 'O', 'D', 'I', 'C'};

// Header fields: where each 32-bit number and the two 64-bit ones sit.
enum Field : std::size_t {
  kVersion = 8,
  kFileSize = 12,
  kCodeCount = 16,
  kPackCount = 20,
  kWordCount = 24,
  kDistinctCount = 28,
  kSlotCount = 32,
  kLetterBytes = 36,
  kMaxLength = 40,
  // The two 64-bit fields start at 44 and 52, not on multiples of eight; that works because Read64
  // and Put64 go byte by byte.
  kStamp = 44,
  kChecksum = 52,
  kHeaderSize = 60,
};

// Built from single bytes, so it works at any alignment and in either byte order. The casts come
// before the shifts, as a byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t Read32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
uint64_t Read64(const uint8_t* at) { return Read32(at) | static_cast<uint64_t>(Read32(at + 4)) << 32; }

// Overwrites in place and does not grow the vector: out must already hold at + 4 bytes.
void Put32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put64(std::vector<uint8_t>& out, std::size_t at, uint64_t value) {
  Put32(out, at, static_cast<uint32_t>(value));
  Put32(out, at + 4, static_cast<uint32_t>(value >> 32));
}

// Four lanes of eight bytes a step: a damaged or stale file is found in well under a millisecond.
// Not meant to resist anyone forging a file; every offset is checked on its own anyway.
uint64_t Mix(uint64_t hash, std::span<const uint8_t> bytes) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  const auto step = [](uint64_t lane, uint64_t word) {
    // The multiplier is odd, so the product modulo 2^64 loses nothing; it only carries bits
    // upward, and the shifted xor brings high bits back down.
    lane = (lane ^ word) * kMultiplier;
    return lane ^ (lane >> 29);
  };
  // The whole file passes here at every start: words loaded straight, the lanes in registers.
  const auto word = [](const uint8_t* at) {
    // A big-endian machine assembles the word from bytes, so that both kinds compute the same
    // checksum for the same file.
    if constexpr (std::endian::native != std::endian::little) return Read64(at);
    uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  std::array<uint64_t, 4> lanes = {hash, hash + 1, hash + 2, hash + 3};
  std::size_t i = 0;
  // With 77 bytes, two rounds take bytes 0 to 63, the loop below puts 64 to 71 into the first
  // lane, and the last five go into the tail.
  for (uint64_t a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];; i += 32) {
    if (i + 32 > bytes.size()) {
      lanes = {a, b, c, d};
      break;
    }
    const uint8_t* at = bytes.data() + i;
    a = step(a, word(at));
    b = step(b, word(at + 8));
    c = step(c, word(at + 16));
    d = step(d, word(at + 24));
  }
  for (; i + 8 <= bytes.size(); i += 8) lanes[0] = step(lanes[0], word(bytes.data() + i));
  uint64_t tail = bytes.size();  // the length too, so that where one text ends is part of it
  // At most seven bytes are left here, so shifts 8 to 56 suffice.
  for (std::size_t shift = 8; i < bytes.size(); ++i, shift += 8) tail ^= static_cast<uint64_t>(bytes[i]) << shift;
  uint64_t result = step(lanes[0], tail);
  // The lanes are folded in a fixed order, each through step, so swapping the contents of two
  // lanes gives another result.
  for (std::size_t lane = 1; lane < 4; ++lane) result = step(result, lanes[lane]);
  return result ^ (result >> 32);
}

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// FNV-1a over the coded letters (words are a few bytes long), then mixed: the table takes the
// low bits, which FNV alone leaves clustered for a small alphabet, and linear probing suffers.
uint32_t SlotHash(const uint8_t* letters, std::size_t length) {
  uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ letters[i]) * 16777619u;
  // Each shift brings high bits into the low ones, and each multiplication spreads them up again.
  // Compile stores slots by this value and Contains searches by it, so both must get the same
  // number for the same letters.
  hash ^= hash >> 16;
  hash *= 0x85EBCA6Bu;
  hash ^= hash >> 13;
  hash *= 0xC2B2AE35u;
  return hash ^ (hash >> 16);
}

// Offsets of the sections for these sizes, in 64 bits so that no size in a header can wrap, even
// where size_t has 32.
// A slot: the top eight bits of the word's hash, to pass over most other words without reading
// them, above the word's number + 1 (0 is an empty slot).
constexpr unsigned kTagShift = 24;
constexpr uint32_t kNumberMask = (uint32_t{1} << kTagShift) - 1;
// The number + 1 must fit in 24 bits, or it would run into the tag; Compile refuses longer lists.
// Hash 0xAB123456 and word 4 give 0xAB000005.
uint32_t SlotOf(uint32_t hash, std::size_t word) {
  return (hash >> kTagShift) << kTagShift | static_cast<uint32_t>(word + 1);
}
// Only a filter: different words can share a tag, so a match still needs the letters compared.
bool SameTag(uint32_t slot, uint32_t hash) { return (slot >> kTagShift) == (hash >> kTagShift); }

struct Layout {
  uint64_t code, packs, words, slots, letters, end;
};

uint64_t RoundUp4(uint64_t size) { return (size + 3) & ~uint64_t{3}; }

// Compile places the sections with this and Open finds them again. For 3 code letters, 1 pack, 2
// words, 4 slots and 5 letter bytes: code at 60, packs at 68 (66 rounded up), words at 72, slots
// at 80, letters at 96, end at 104.
Layout LayoutOf(uint64_t codeCount, uint64_t packCount, uint64_t wordCount, uint64_t slotCount, uint64_t letterBytes) {
  Layout layout{};
  layout.code = kHeaderSize;
  layout.packs = RoundUp4(layout.code + 2 * codeCount);
  layout.words = layout.packs + 4 * packCount;
  layout.slots = layout.words + 4 * wordCount;
  layout.letters = layout.slots + 4 * slotCount;
  layout.end = RoundUp4(layout.letters + letterBytes);
  return layout;
}

}  // namespace

void CompactDictionary::SourceStamp::Add(std::string_view name, std::string_view text) {
  // Each call continues from the previous value, so the order of the lists counts. Mix takes in
  // the length, so moving a character from the end of the name to the start of the text changes
  // the stamp too.
  value_ = Mix(Mix(value_, AsBytes(name)), AsBytes(text));
}

std::optional<std::vector<uint8_t>> CompactDictionary::Compile(std::span<const WordList* const> packs,
                                                               uint64_t sourceStamp, std::string& error) {
  // All packs in one row: a word's index here is its number in the words section and in the slots.
  std::vector<std::u16string_view> words;
  for (const WordList* pack : packs) {
    for (std::u16string_view word : *pack) words.push_back(word);
  }
  const std::optional<LetterCode> code = LetterCode::Covering(words);
  if (!code) {
    error = "the words use more than " + std::to_string(LetterCode::MaxLetters) + " different characters";
    return std::nullopt;
  }
  std::size_t letterBytes = 0;
  std::size_t maxLength = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() > MaxWordLength) {
      error = "word " + std::to_string(i + 1) + " is longer than " + std::to_string(MaxWordLength) + " letters";
      return std::nullopt;
    }
    letterBytes += words[i].size();
    maxLength = std::max(maxLength, words[i].size());
  }
  // The largest number + 1 has to stay within the 24 bits of a slot, which allows 16777214 words.
  if (words.size() >= kNumberMask) {
    error = "more than " + std::to_string(kNumberMask - 1) + " words";
    return std::nullopt;
  }
  // A power of two, so that a mask can wrap the probing. Starting at 2 leaves an empty slot even
  // without words; 5 words double it to 16, the first power that is at least 10.
  std::size_t slotCount = 2;
  while (slotCount < 2 * words.size()) slotCount *= 2;  // at most half full: short probe runs
  const Layout layout = LayoutOf(code->Size(), packs.size(), words.size(), slotCount, letterBytes);
  // The file size and the word ends are stored in 32 bits, so this comes before anything is
  // narrowed or allocated.
  if (layout.end > UINT32_MAX) {
    error = "the words take more than 4 GB";
    return std::nullopt;
  }

  // Zero-filled, so the padding between sections is the same for the same words; the checksum
  // covers it.
  std::vector<uint8_t> out(layout.end, 0);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  for (std::size_t i = 0; i < code->Size(); ++i) {
    out[layout.code + 2 * i] = static_cast<uint8_t>(code->Letters()[i]);
    out[layout.code + 2 * i + 1] = static_cast<uint8_t>(code->Letters()[i] >> 8);
  }
  std::size_t wordsSoFar = 0;
  for (std::size_t p = 0; p < packs.size(); ++p) {
    // Running totals: packs of 3, 0 and 2 words are stored as 3, 3, 5, and an empty pack repeats
    // the end before it.
    wordsSoFar += packs[p]->size();
    Put32(out, layout.packs + 4 * p, static_cast<uint32_t>(wordsSoFar));
  }
  uint8_t* letters = out.data() + layout.letters;
  std::vector<uint32_t> ends(words.size());
  std::size_t letterAt = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // ByteOf can be dereferenced unchecked because the code was made to cover these same words.
    for (char16_t letter : words[i]) letters[letterAt++] = *code->ByteOf(letter);
    ends[i] = static_cast<uint32_t>(letterAt);
    Put32(out, layout.words + 4 * i, ends[i]);
  }

  // A word already in the table (a second pack may repeat one) keeps its first entry.
  std::vector<uint32_t> slots(slotCount, 0);
  std::size_t distinct = 0;
  const std::size_t mask = slotCount - 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const uint32_t start = i == 0 ? 0 : ends[i - 1];
    const std::size_t length = ends[i] - start;
    const uint32_t hash = SlotHash(letters + start, length);
    std::size_t at = hash & mask;
    bool present = false;
    // Ends because the table is at most half full. Without a match, at is left on the empty slot
    // where the new word belongs.
    for (; slots[at] != 0; at = (at + 1) & mask) {
      if (!SameTag(slots[at], hash)) continue;
      const std::size_t other = (slots[at] & kNumberMask) - 1;
      const uint32_t otherStart = other == 0 ? 0 : ends[other - 1];
      if (ends[other] - otherStart == length && std::memcmp(letters + otherStart, letters + start, length) == 0) {
        present = true;
        break;
      }
    }
    if (!present) {
      slots[at] = SlotOf(hash, i);
      ++distinct;
    }
  }
  for (std::size_t at = 0; at < slotCount; ++at) Put32(out, layout.slots + 4 * at, slots[at]);

  Put32(out, kVersion, FormatVersion);
  Put32(out, kFileSize, static_cast<uint32_t>(out.size()));
  Put32(out, kCodeCount, static_cast<uint32_t>(code->Size()));
  Put32(out, kPackCount, static_cast<uint32_t>(packs.size()));
  Put32(out, kWordCount, static_cast<uint32_t>(words.size()));
  Put32(out, kDistinctCount, static_cast<uint32_t>(distinct));
  Put32(out, kSlotCount, static_cast<uint32_t>(slotCount));
  Put32(out, kLetterBytes, static_cast<uint32_t>(letterBytes));
  Put32(out, kMaxLength, static_cast<uint32_t>(maxLength));
  Put64(out, kStamp, sourceStamp);
  // Comes after all sections are written, since the checksum is taken over them.
  Seal(out);
  return out;
}

void CompactDictionary::Seal(std::span<uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return;
  const uint64_t checksum = Mix(0, bytes.subspan(kHeaderSize));
  for (std::size_t i = 0; i < 8; ++i) bytes[kChecksum + i] = static_cast<uint8_t>(checksum >> (8 * i));
}

std::optional<CompactDictionary> CompactDictionary::Open(std::span<const uint8_t> bytes, std::string& error) {
  // Sets the reason and returns nullopt, so each check below can leave in one statement.
  const auto fail = [&](std::string reason) {
    error = std::move(reason);
    return std::nullopt;
  };
  // The checks build on each other: the length before any header field is read, the version before
  // fields whose meaning depends on it, the sizes before the sections they locate.
  if (bytes.size() < kHeaderSize)
    return fail("is truncated: " + std::to_string(bytes.size()) + " bytes, shorter than its header");
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return fail("is not a compiled extra-word dictionary");
  const uint8_t* data = bytes.data();
  const uint32_t version = Read32(data + kVersion);
  if (version != FormatVersion) {
    return fail("has format version " + std::to_string(version) + ", this game reads version " +
                std::to_string(FormatVersion));
  }
  if (Read32(data + kFileSize) != bytes.size()) {
    return fail("is truncated or overlong: its header says " + std::to_string(Read32(data + kFileSize)) +
                " bytes, the file has " + std::to_string(bytes.size()));
  }
  const uint32_t codeCount = Read32(data + kCodeCount);
  const uint32_t packCount = Read32(data + kPackCount);
  const uint32_t wordCount = Read32(data + kWordCount);
  const uint32_t distinctCount = Read32(data + kDistinctCount);
  const uint32_t slotCount = Read32(data + kSlotCount);
  const uint32_t letterBytes = Read32(data + kLetterBytes);
  const uint32_t maxLength = Read32(data + kMaxLength);
  // A power of two shares no bit with the number below it (8 & 7 is 0, 12 & 11 is 8). More slots
  // than distinct words leaves an empty one to end a search, and the limit on maxLength keeps a
  // word within the buffer in Contains.
  if (codeCount > LetterCode::MaxLetters || maxLength > MaxWordLength || distinctCount > wordCount || slotCount == 0 ||
      (slotCount & (slotCount - 1)) != 0 || slotCount <= distinctCount) {
    return fail("has impossible sizes in its header");
  }
  const Layout layout = LayoutOf(codeCount, packCount, wordCount, slotCount, letterBytes);
  // Compared in 64 bits; equality puts every section inside the bytes, so the loops below can read
  // them by offset.
  if (layout.end != bytes.size()) return fail("has sections that do not fill the file its header describes");
  if (Mix(0, bytes.subspan(kHeaderSize)) != Read64(data + kChecksum))
    return fail("is damaged: its checksum does not match");

  CompactDictionary dictionary;
  std::array<char16_t, LetterCode::MaxLetters> letters{};
  for (std::size_t i = 0; i < codeCount; ++i) {
    letters[i] = static_cast<char16_t>(data[layout.code + 2 * i] | data[layout.code + 2 * i + 1] << 8);
  }
  const std::optional<LetterCode> code = LetterCode::FromLetters(std::span(letters.data(), codeCount));
  if (!code) return fail("has a letter code that is not in ascending order");
  dictionary.code_ = *code;

  uint32_t previous = 0;
  for (std::size_t p = 0; p < packCount; ++p) {
    const uint32_t end = Read32(data + layout.packs + 4 * p);
    // Ends may repeat, for an empty pack, but not go back. With no packs, previous stays 0 and the
    // check after the loop accepts only a file without words.
    if (end < previous || end > wordCount) return fail("has pack " + std::to_string(p + 1) + " outside its words");
    previous = end;
  }
  if (previous != wordCount) return fail("has words that belong to no pack");
  previous = 0;
  for (std::size_t w = 0; w < wordCount; ++w) {
    const uint32_t end = Read32(data + layout.words + 4 * w);
    // end < previous is tested first, so the subtraction cannot wrap.
    if (end < previous || end > letterBytes || end - previous > maxLength) {
      return fail("has word " + std::to_string(w + 1) + " outside its letters");
    }
    previous = end;
  }
  if (previous != letterBytes) return fail("has letters that belong to no word");
  const uint8_t* letterBytesAt = data + layout.letters;
  if (std::any_of(letterBytesAt, letterBytesAt + letterBytes, [&](uint8_t b) { return b >= codeCount; })) {
    return fail("has a letter outside its letter code");
  }
  std::size_t used = 0;
  for (std::size_t s = 0; s < slotCount; ++s) {
    const uint32_t slot = Read32(data + layout.slots + 4 * s);
    // Refuses a tag without a number, such as 0xAB000000: it counts as occupied, yet subtracting 1
    // from its number would wrap.
    if ((slot & kNumberMask) > wordCount || (slot != 0 && (slot & kNumberMask) == 0)) {
      return fail("has slot " + std::to_string(s) + " pointing past its words");
    }
    used += slot != 0 ? 1 : 0;
  }
  // The count of occupied slots equals distinctCount, which is below slotCount, so an empty slot
  // really exists and Contains cannot circle forever.
  if (used != distinctCount) return fail("has a table that does not hold its distinct words");

  dictionary.packEnds_ = data + layout.packs;
  dictionary.wordEnds_ = data + layout.words;
  dictionary.slots_ = data + layout.slots;
  dictionary.letters_ = letterBytesAt;
  dictionary.packCount_ = packCount;
  dictionary.wordCount_ = wordCount;
  dictionary.distinctCount_ = distinctCount;
  dictionary.slotMask_ = slotCount - 1;
  dictionary.maxLength_ = maxLength;
  dictionary.stamp_ = Read64(data + kStamp);
  return dictionary;
}

uint32_t CompactDictionary::WordEnd(std::size_t word) const { return Read32(wordEnds_ + 4 * word); }

bool CompactDictionary::Contains(std::u16string_view word) const {
  // The length test also keeps the loop inside coded. The second test answers for a
  // default-constructed dictionary, whose slots_ is null.
  if (word.size() > maxLength_ || distinctCount_ == 0) return false;
  std::array<uint8_t, MaxWordLength> coded;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const std::optional<uint8_t> byte = code_.ByteOf(word[i]);
    // A character outside the code occurs in no stored word, so no search is needed.
    if (!byte) return false;
    coded[i] = *byte;
  }
  const uint32_t hash = SlotHash(coded.data(), word.size());
  for (std::size_t at = hash & slotMask_;; at = (at + 1) & slotMask_) {
    const uint32_t slot = Read32(slots_ + 4 * at);
    // Compile puts a word in the first empty slot of its run and removes none, so an empty slot
    // proves the word absent.
    if (slot == 0) return false;
    if (!SameTag(slot, hash)) continue;
    const std::size_t number = (slot & kNumberMask) - 1;
    const uint32_t start = WordStart(number);
    const uint32_t end = WordEnd(number);
    // Lengths are compared first, so memcmp reads only the letters of that word.
    if (end - start == word.size() && std::memcmp(letters_ + start, coded.data(), word.size()) == 0) return true;
  }
}

WordList CompactDictionary::DecodePack(std::size_t pack) const {
  WordList words;
  if (pack >= packCount_) return words;
  // With pack ends 3, 3, 5, pack 1 runs from 3 to 3 and is empty, and pack 2 holds words 3 and 4.
  // Words repeated from an earlier pack are still decoded, as only the table drops them.
  const std::size_t first = pack == 0 ? 0 : Read32(packEnds_ + 4 * (pack - 1));
  const std::size_t last = Read32(packEnds_ + 4 * pack);
  // WordStart(last) is the end of word last - 1, so it reads no entry past the section even for
  // the last pack.
  words.reserve(last - first, WordStart(last) - WordStart(first));
  std::u16string word;
  for (std::size_t w = first; w < last; ++w) {
    word.clear();
    for (uint32_t at = WordStart(w); at < WordEnd(w); ++at) word.push_back(code_.LetterOf(letters_[at]));
    words.push_back(word);
  }
  return words;
}

}  // namespace TavroWordGame
