/*
 * Checks the reader and writer of a string list in the .NET binary format against streams laid out
 * by hand. One complete sample fixes the writer's output byte for byte, and a small builder makes
 * variants of it for the reader. Reading has three outcomes that the tests keep apart: a list,
 * std::nullopt for an object of another type, and a SerializationError whose text names the
 * problem. The last tests cut and damage the sample at every position to show that no other kind
 * of failure comes out.
 */
#include "engine/serialization/NrbfStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>

#include "engine/serialization/SerializationError.h"

namespace engine {
namespace {
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::u16string>;

// Its 127 bytes are the most that a one-byte length prefix can express. One more character would
// need a second length byte, and the 0x7F in the sample below would no longer fit.
constexpr std::string_view kListName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The list {"آب", "نان", "کتاب", "سیب", "گل"} as the platform's binary formatter lays it out,
// record by record after [MS-NRBF]. All numbers are little-endian.
const Bytes& PersianWordsStream() {
  // Built on the first call and shared from then on. Tests that change bytes work on a copy.
  static const Bytes bytes = [] {
    Bytes b = {// SerializationHeaderRecord: RecordTypeEnum 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
               0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
               // SystemClassWithMembersAndTypes (4): ObjectId 1, then the class name, 127 bytes long
               0x04, 0x01, 0x00, 0x00, 0x00, 0x7F};
    for (const char c : kListName) b.push_back(static_cast<std::uint8_t>(c));
    // The class record goes by kind and not by member: all names, then all binary types, then a
    // primitive type for each primitive member, then all values. _items holds only a reference, so
    // the array follows as a record of its own. Its eight places are filled by five strings and a
    // run of three nulls.
    const Bytes rest = {// MemberCount 3; member names as LengthPrefixedStrings: "_items", "_size", "_version"
                        0x03, 0x00, 0x00, 0x00, 0x06, '_', 'i', 't', 'e', 'm', 's', 0x05, '_', 's', 'i', 'z', 'e', 0x08,
                        '_', 'v', 'e', 'r', 's', 'i', 'o', 'n',
                        // BinaryTypeEnums: StringArray (6), Primitive (0), Primitive (0); then the primitive types:
                        // Int32 (8), Int32 (8)
                        0x06, 0x00, 0x00, 0x08, 0x08,
                        // Member values: _items = MemberReference (9) to object 2; _size = 5; _version = 5
                        0x09, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                        // ArraySingleString (17): ObjectId 2, Length 8 (the list's capacity)
                        0x11, 0x02, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                        // BinaryObjectString (6): ObjectId 3, 4 bytes: U+0622 U+0628 in UTF-8
                        0x06, 0x03, 0x00, 0x00, 0x00, 0x04, 0xD8, 0xA2, 0xD8, 0xA8,
                        // ObjectId 4, 6 bytes: U+0646 U+0627 U+0646
                        0x06, 0x04, 0x00, 0x00, 0x00, 0x06, 0xD9, 0x86, 0xD8, 0xA7, 0xD9, 0x86,
                        // ObjectId 5, 8 bytes: U+06A9 U+062A U+0627 U+0628
                        0x06, 0x05, 0x00, 0x00, 0x00, 0x08, 0xDA, 0xA9, 0xD8, 0xAA, 0xD8, 0xA7, 0xD8, 0xA8,
                        // ObjectId 6, 6 bytes: U+0633 U+06CC U+0628
                        0x06, 0x06, 0x00, 0x00, 0x00, 0x06, 0xD8, 0xB3, 0xDB, 0x8C, 0xD8, 0xA8,
                        // ObjectId 7, 4 bytes: U+06AF U+0644
                        0x06, 0x07, 0x00, 0x00, 0x00, 0x04, 0xDA, 0xAF, 0xD9, 0x84,
                        // ObjectNullMultiple256 (13): the three unused places of the capacity
                        0x0D, 0x03,
                        // MessageEnd (11)
                        0x0B};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  }();
  return bytes;
}

// Each of these letters takes two bytes in UTF-8, so words of 2, 3, 4, 3 and 2 letters give the
// text lengths 4, 6, 8, 6 and 4 in the sample.
const Words kPersianWords = {u"\u0622\u0628", u"\u0646\u0627\u0646", u"\u06A9\u062A\u0627\u0628", u"\u0633\u06CC\u0628",
                             u"\u06AF\u0644"};

// How the list's class record is laid out in a hand-made stream.
struct ListRecord {
  // How many places of the array belong to the list. It is independent of the array's length, so a
  // case can make the two disagree.
  std::int32_t size = 0;
  // Has no influence on the list that is read: one case stores 9 for a list of two items and still
  // gets both.
  std::int32_t version = 0;
  // The object id under which the item array is expected. The arrays below are written with id 2,
  // so another value here leaves the reference without a target.
  std::int32_t itemsRef = 2;
  Bytes items = {};         // the _items value when not a reference to itemsRef
  std::uint8_t record = 4;  // SystemClassWithMembersAndTypes; 5 (ClassWithMembersAndTypes) adds a library
  // Written only when record is 5.
  std::int32_t library = 0;
  std::string_view className = kListName;
  // Applied to names, types and values alike, so a reordered record stays consistent in itself.
  std::array<int, 3> order = {0, 1, 2};  // _items, _size, _version
};

// Hand-made streams, one [MS-NRBF] structure per call.
class Stream {
 public:
  // Takes ints so that byte literals need no cast, and returns the stream so that calls can be
  // chained.
  Stream& Raw(std::initializer_list<int> values) {
    for (const int v : values) bytes_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Stream& Int32(std::int32_t value) {
    // Unsigned before shifting, so negative numbers split into their two's complement bytes: -5
    // becomes FB FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    return Raw({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
  }
  // A LengthPrefixedString short enough for a one-byte length.
  Stream& Text(std::string_view utf8) {
    // From 128 bytes on, the length itself takes more than one byte. The exception stops a test
    // from building a broken stream by accident. Cases that want long or invalid lengths spell
    // them out with Raw.
    if (utf8.size() >= 0x80) throw std::logic_error("hand-made strings stay below 128 bytes");
    bytes_.push_back(static_cast<std::uint8_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
    return *this;
  }
  // The defaults give a header that Read accepts. List always writes its object as id 1, so any
  // other rootId makes a list that is not the root.
  Stream& Header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return Raw({0x00}).Int32(rootId).Int32(-1).Int32(major).Int32(minor);
  }
  Stream& Library(std::int32_t id, std::string_view name) { return Raw({0x0C}).Int32(id).Text(name); }
  Stream& List(const ListRecord& list) {
    static constexpr std::string_view kNames[] = {"_items", "_size", "_version"};
    Raw({list.record}).Int32(1).Text(list.className).Int32(3);
    for (const int m : list.order) Text(kNames[m]);
    // With the order {2, 0, 1} this gives 0 6 0. The loop after it adds 8 8, because _items has no
    // primitive type and must not leave a gap there.
    for (const int m : list.order) Raw({m == 0 ? 6 : 0});  // StringArray or Primitive
    for (const int m : list.order)
      if (m != 0) Raw({8});  // Int32
    // The library id belongs between the member types and the values, and only record type 5 has
    // one.
    if (list.record == 5) Int32(list.library);
    for (const int m : list.order) {
      // Either this line or the next has an effect: without items the reference is written and the
      // insert adds nothing, and with items their raw bytes take the reference's place.
      if (m == 0 && list.items.empty()) Reference(list.itemsRef);
      if (m == 0) bytes_.insert(bytes_.end(), list.items.begin(), list.items.end());
      if (m == 1) Int32(list.size);
      if (m == 2) Int32(list.version);
    }
    return *this;
  }
  // Writes only the head of the array. The caller has to follow it with records that fill exactly
  // length places, or the stream is malformed.
  Stream& StringArray(std::int32_t id, std::int32_t length) { return Raw({0x11}).Int32(id).Int32(length); }
  Stream& String(std::int32_t id, std::string_view utf8) { return Raw({0x06}).Int32(id).Text(utf8); }
  Stream& Reference(std::int32_t id) { return Raw({0x09}).Int32(id); }
  Stream& End() { return Raw({0x0B}); }

  // A reference into the stream. The tests copy it in the same statement, while a temporary Stream
  // is still alive.
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

Bytes Written(const Words& words) {
  MemoryBuffer buffer;
  NrbfStringList::Write(words, buffer);
  // Copied into a vector, so the result does not depend on the local buffer.
  const auto written = buffer.Written();
  return {written.begin(), written.end()};
}

TEST(NrbfStringListTest, WritesPersianWordsAsThePlatformDoes) {
  MemoryBuffer buffer;
  NrbfStringList::Write(kPersianWords, buffer);
  const auto written = buffer.Written();
  EXPECT_EQ(Bytes(written.begin(), written.end()), PersianWordsStream());
  // 264 bytes: the buffer grew from 256 to 512, and the rest of it is zeros.
  ASSERT_EQ(written.size(), 264u);
  // The whole backing array is thus a stream followed by zero padding, the same input that the
  // next test makes with resize.
  ASSERT_EQ(buffer.Capacity(), 512u);
  const auto backing = buffer.Backing();
  EXPECT_TRUE(std::all_of(backing.begin() + static_cast<std::ptrdiff_t>(written.size()), backing.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST(NrbfStringListTest, ReadsPersianWordsAndIgnoresThePaddingAfterTheEnd) {
  EXPECT_EQ(NrbfStringList::Read(PersianWordsStream()), kPersianWords);
  Bytes padded = PersianWordsStream();
  // Zero is also the record type of a stream header, so the reader has to stop at the end record
  // and not try the bytes behind it.
  padded.resize(512, 0);
  EXPECT_EQ(NrbfStringList::Read(padded), kPersianWords);
}

TEST(NrbfStringListTest, AnEmptyListRoundTripsAsAnEmptyList) {
  // An empty list has capacity 0. Its array therefore has neither strings nor a null record, and
  // the end record follows the array's head directly.
  const Bytes expected = Stream().Header().List({.size = 0, .version = 0}).StringArray(2, 0).End().bytes();
  EXPECT_EQ(Written({}), expected);
  const auto read = NrbfStringList::Read(expected);
  // Keeps an empty list apart from std::nullopt, which stands for an object of another type.
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->empty());
}

TEST(NrbfStringListTest, WritesUnusedCapacityWithTheShortestNullRecord) {
  struct Case {
    std::size_t count;
    Bytes beforeEnd;  // the bytes that end the array
  };
  // Capacity starts at 4 and doubles until the words fit. 257 words need 512 places and leave 255,
  // the most a one-byte count can hold. 513 words need 1024 and leave 511, which is 0x1FF, so the
  // count takes four bytes: FF 01 00 00.
  const Case cases[] = {
      {1, {0x0D, 0x03}},                            // capacity 4: three nulls, ObjectNullMultiple256
      {3, {0x0A}},                                  // capacity 4: one null, ObjectNull
      {4, {'a'}},                                   // capacity 4: full, the last string's text ends the array
      {257, {0x0D, 0xFF}},                          // capacity 512: 255 nulls
      {257 + 256, {0x0E, 0xFF, 0x01, 0x00, 0x00}},  // capacity 1024: 511 nulls, ObjectNullMultiple
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const Bytes bytes = Written(Words(c.count, u"a"));
    // Keeps the iterator arithmetic below inside the buffer.
    ASSERT_GT(bytes.size(), c.beforeEnd.size());
    EXPECT_EQ(bytes.back(), 0x0B);
    // The - 1 steps over the end record, so the comparison covers the last bytes of the array
    // itself.
    EXPECT_TRUE(std::equal(c.beforeEnd.begin(), c.beforeEnd.end(),
                           bytes.end() - 1 - static_cast<std::ptrdiff_t>(c.beforeEnd.size())));
    EXPECT_EQ(NrbfStringList::Read(bytes), Words(c.count, u"a"));
  }
}

TEST(NrbfStringListTest, LongAndUnusualStringsRoundTrip) {
  // An empty text, a text whose length needs two bytes, a character that is a surrogate pair in
  // UTF-16 but four bytes in UTF-8, plain ASCII, and an invisible character that must not be
  // dropped.
  const Words words = {u"", std::u16string(200, u'\u0628'), u"\U0001F600 emoji", u"plain ascii", u"\u200C zwnj"};
  const Bytes bytes = Written(words);
  EXPECT_EQ(NrbfStringList::Read(bytes), words);
  // 400 bytes of text: the 7-bit length is 0x90 0x03.
  const Bytes longRecord = {0x06, 0x04, 0x00, 0x00, 0x00, 0x90, 0x03, 0xD8, 0xA8};
  // 400 is 3 * 128 + 16: the low group 16 with the continuation bit is 0x90, and 3 remains. The
  // string has id 4 because the list is 1, the array 2 and the empty string before it 3. The
  // search ends after the first letter of the text, which is enough to place the record.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), longRecord.begin(), longRecord.end()), bytes.end());
}

TEST(NrbfStringListTest, ReadsTheOtherShapesTheFormatAllows) {
  struct Case {
    const char* name;
    Bytes bytes;
    Words expected;
  };
  // The same two letters in both encodings: ab goes into the streams and abWide is expected back.
  const std::string ab = "\xD8\xA2\xD8\xA8";
  const std::u16string abWide = u"\u0622\u0628";
  // Differs from kListName only in the library version, so the type check must not insist on one
  // version.
  const std::string olderName =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  // _size decides how many elements come back. Places beyond it are dropped, whether they hold
  // nulls or, as in the "stale" case, a string. Strings are found by object id, so a reference
  // works for one inside the array as well as for one stored ahead of it. The BinaryArray case
  // spells out id 2, array type 0 for a single dimension, rank 1, length 2 and element type 1 for
  // strings.
  const Case cases[] = {
      {"a string shared through a reference",
       Stream()
           .Header()
           .List({.size = 2, .version = 2})
           .StringArray(2, 4)
           .String(3, ab)
           .Reference(3)
           .Raw({0x0D, 2})
           .End()
           .bytes(),
       {abWide, abWide}},
      {"a long null run as ObjectNullMultiple",
       Stream()
           .Header()
           .List({.size = 1, .version = 1})
           .StringArray(2, 300)
           .String(3, ab)
           .Raw({0x0E})
           .Int32(299)
           .End()
           .bytes(),
       {abWide}},
      {"a BinaryArray of strings",
       Stream()
           .Header()
           .List({.size = 2, .version = 9})
           .Raw({0x07})
           .Int32(2)
           .Raw({0x00})
           .Int32(1)
           .Int32(2)
           .Raw({0x01})
           .String(3, "x")
           .String(4, "y")
           .End()
           .bytes(),
       {u"x", u"y"}},
      {"a class record with its library",
       Stream()
           .Header()
           .Library(5, "mscorlib")
           .List({.size = 1, .version = 1, .record = 5, .library = 5})
           .StringArray(2, 1)
           .String(3, "x")
           .End()
           .bytes(),
       {u"x"}},
      {"an older platform library",
       Stream().Header().List({.size = 1, .className = olderName}).StringArray(2, 1).String(3, "x").End().bytes(),
       {u"x"}},
      {"members in another order",
       Stream()
           .Header()
           .List({.size = 1, .version = 3, .order = {2, 0, 1}})
           .StringArray(2, 4)
           .String(3, "x")
           .Raw({0x0D, 3})
           .End()
           .bytes(),
       {u"x"}},
      {"a string stored ahead of the array",
       Stream().Header().List({.size = 1}).String(7, "x").StringArray(2, 1).Reference(7).End().bytes(),
       {u"x"}},
      {"unused capacity that holds strings",
       Stream().Header().List({.size = 1}).StringArray(2, 2).String(3, "x").String(4, "stale").End().bytes(),
       {u"x"}},
      {"bytes after the end record",
       Stream().Header().List({.size = 0}).StringArray(2, 0).End().Raw({0x06, 0xFF, 0x42}).bytes(),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NrbfStringList::Read(c.bytes), c.expected);
  }
}

TEST(NrbfStringListTest, AnObjectOfAnotherTypeReadsAsNone) {
  const std::string intList =
      "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  // The last two streams break off early, the final one directly after the class name. They still
  // read as none and do not throw, so the name has to settle the matter before the reader asks for
  // anything behind it.
  const Bytes cases[] = {
      Stream().Header().String(1, "just a string").End().bytes(),
      Stream().Header().StringArray(1, 0).End().bytes(),
      Stream().Header().List({.className = intList}).bytes(),
      Stream().Header().Raw({0x04}).Int32(1).Text("TavroWordGame.Profile").bytes(),
  };
  for (const auto& bytes : cases) EXPECT_EQ(NrbfStringList::Read(bytes), std::nullopt);
}

TEST(NrbfStringListTest, RejectsMalformedAndHostileData) {
  struct Case {
    const char* name;
    Bytes bytes;
    // A part of the expected message, often with the numbers found, so a case cannot pass by
    // failing for some other reason.
    const char* problem;
  };
  // For cases that begin with a normal header: the fault then lies in the record's fields or in
  // what is appended.
  const auto list = [](const ListRecord& record) { return Stream().Header().List(record); };
  // Many streams stop right at their fault, so it has to be reported before more data is asked
  // for. The length FF FF FF FF 07 is 2^31 - 1, which is valid and only then compared with the 3
  // bytes left, while 80 80 80 80 08 is 2^31 and already out of range. The array of 0x7FFFFFFF
  // places must fail as missing data: reserving room for the declared length first could end in an
  // allocation failure instead.
  const Case cases[] = {
      {"no data", {}, "ends inside the record type"},
      {"no stream header", Stream().List({}).bytes(), "does not start with a stream header"},
      {"another format version", Stream().Header(1, 2, 0).bytes(), "format version 2.0"},
      {"nothing after the header", Stream().Header().End().bytes(), "record type 11 cannot start"},
      {"a class name longer than the data",
       Stream().Header().Raw({0x04}).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b', 'c'}).bytes(),
       "declares 2147483647 bytes but only 3 are left"},
      {"a string length of more than five bytes",
       Stream().Header().Raw({0x04}).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).bytes(), "not a valid length"},
      {"a string length past 2^31 - 1",
       list({.size = 1}).StringArray(2, 1).Raw({0x06}).Int32(3).Raw({0x80, 0x80, 0x80, 0x80, 0x08}).bytes(),
       "not a valid length"},
      {"a huge member count", Stream().Header().Raw({0x04}).Int32(1).Text(kListName).Int32(0x7FFFFFFF).bytes(),
       "3 members"},
      {"an unknown member",
       Stream()
           .Header()
           .Raw({0x04})
           .Int32(1)
           .Text(kListName)
           .Int32(3)
           .Text("_items")
           .Text("_size")
           .Text("_syncRoot")
           .bytes(),
       "does not know"},
      {"a member twice",
       Stream()
           .Header()
           .Raw({0x04})
           .Int32(1)
           .Text(kListName)
           .Int32(3)
           .Text("_items")
           .Text("_size")
           .Text("_size")
           .bytes(),
       "_size appears twice"},
      {"a member of another binary type",
       Stream()
           .Header()
           .Raw({0x04})
           .Int32(1)
           .Text(kListName)
           .Int32(3)
           .Text("_items")
           .Text("_size")
           .Text("_version")
           .Raw({6, 1, 0})
           .bytes(),
       "_size has binary type 1"},
      {"a member of another primitive type",
       Stream()
           .Header()
           .Raw({0x04})
           .Int32(1)
           .Text(kListName)
           .Int32(3)
           .Text("_items")
           .Text("_size")
           .Text("_version")
           .Raw({6, 0, 0, 8, 9})
           .bytes(),
       "_version is not an Int32"},
      {"a library never declared", list({.record = 5, .library = 9}).bytes(), "library 9 was never declared"},
      {"a library declared twice", Stream().Header().Library(3, "a").Library(3, "b").bytes(),
       "library 3 is declared twice"},
      {"a list without member types", Stream().Header().Raw({0x03}).Int32(1).Text(kListName).bytes(),
       "without member types"},
      {"a list that is not the root", Stream().Header(5).List({}).bytes(), "not the root object"},
      {"no item array", list({.items = {0x0A}}).bytes(), "no item array"},
      {"an item array that is a string", list({.items = {0x06, 2, 0, 0, 0, 1, 'x'}}).bytes(),
       "record type 6 cannot hold"},
      {"an unexpected record after the list", list({}).Raw({0x05}).bytes(), "record type 5 is not part of a list"},
      {"a record that is no array element", list({.size = 1}).StringArray(2, 4).Raw({0x08, 0x08}).bytes(),
       "record type 8 cannot be an element"},
      {"a null run past the array", list({}).StringArray(2, 4).Raw({0x0D, 0x05}).bytes(),
       "run of 5 nulls does not fit"},
      {"an empty null run", list({}).StringArray(2, 4).Raw({0x0D, 0x00}).bytes(), "run of 0 nulls"},
      {"a negative null run", list({}).StringArray(2, 4).Raw({0x0E}).Int32(-5).bytes(), "negative null count"},
      {"a negative array length", list({}).StringArray(2, -1).bytes(), "negative array length"},
      {"a huge array that is not there", list({.size = 1}).StringArray(2, 0x7FFFFFFF).bytes(),
       "ends inside the record type"},
      {"a size past the array", list({.size = 5}).StringArray(2, 4).Raw({0x0D, 4}).End().bytes(),
       "list size 5 does not fit its array of 4"},
      {"a negative size", list({.size = -1}).StringArray(2, 0).End().bytes(), "list size -1"},
      {"a null inside the list", list({.size = 2}).StringArray(2, 2).String(3, "x").Raw({0x0A}).End().bytes(),
       "null at index 1"},
      {"an item array that is missing", list({.itemsRef = 9}).StringArray(2, 0).End().bytes(),
       "item array (object 9) is missing"},
      {"an element that refers to the list", list({.size = 1}).StringArray(2, 1).Reference(1).End().bytes(),
       "refers to object 1, which is not a string"},
      {"an element that refers to nothing", list({.size = 1}).StringArray(2, 1).Reference(42).End().bytes(),
       "refers to object 42"},
      {"an object id twice", list({.size = 2}).StringArray(2, 2).String(3, "x").String(3, "y").End().bytes(),
       "object 3 is defined twice"},
      {"no end record", list({.size = 1}).StringArray(2, 1).String(3, "x").bytes(), "ends inside the record type"},
      {"a jagged BinaryArray", list({}).Raw({0x07}).Int32(2).Raw({0x01}).bytes(), "single-dimensional"},
      {"a BinaryArray of rank 2", list({}).Raw({0x07}).Int32(2).Raw({0x00}).Int32(2).bytes(), "rank 1"},
      {"a BinaryArray of objects", list({}).Raw({0x07}).Int32(2).Raw({0x00}).Int32(1).Int32(0).Raw({0x02}).bytes(),
       "arrays of strings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      NrbfStringList::Read(c.bytes);
      // Also reached when Read returns std::nullopt, so a malformed list must not pass for an
      // object of another type.
      ADD_FAILURE() << "accepted";
    } catch (const SerializationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
  }
}

TEST(NrbfStringListTest, EveryTruncationIsRejected) {
  const Bytes& whole = PersianWordsStream();
  // Ends one short of the full size, because the whole stream is valid. At 263 bytes only the end
  // record is missing, and that must throw too. A cut within the class name has to throw as well
  // and not read as another type.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(NrbfStringList::Read(part), SerializationError) << length;
  }
}

// Any single damaged byte is either read as some list or rejected with a SerializationError; it
// never reads outside the input (the sanitizer build checks) or fails in another way.
TEST(NrbfStringListTest, ASingleDamagedByteNeverEscapesAsAnotherFailure) {
  const Bytes& whole = PersianWordsStream();
  int rejected = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // The extremes of a byte and of a one-byte length: 0x7F is the largest such length, and 0x80
    // sets the continuation bit, which draws the next byte into the length.
    for (const std::uint8_t replacement : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      // Putting the same value back would leave the stream undamaged.
      if (whole[at] == replacement) continue;
      Bytes damaged = whole;
      damaged[at] = replacement;
      try {
        // The result is ignored, since damage to a letter or to _version can still leave a
        // readable list. Only the way of failing is checked.
        NrbfStringList::Read(damaged);
      } catch (const SerializationError&) {
        ++rejected;
      } catch (const std::exception& other) {
        // A std::bad_alloc or std::length_error caused by a damaged count would end up here.
        ADD_FAILURE() << "byte " << at << " = " << int{replacement} << ": " << other.what();
      }
    }
  }
  // Without this, a reader that accepts everything would pass the loop above.
  EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace engine
