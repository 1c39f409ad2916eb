/*
 * Stores a list of strings as a .NET binary object stream and reads such a stream back. Writing
 * emits the list record, its item array padded with nulls to the platform's capacity, and the end
 * record. Reading goes once through the records, collecting strings, arrays and an id table, and
 * links them by id afterwards, because the list names its array before the array appears. A
 * well-formed stream whose root is something else gives no value, while malformed data throws
 * SerializationError.
 */
#include "engine/serialization/NrbfStringList.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <unordered_set>

#include "engine/core/Utf.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/SerializationError.h"

namespace engine {
namespace {
using nrbf::BinaryType;
using nrbf::RecordType;

// Ids as the platform's formatter hands them out: the list, its array, then each string.
constexpr std::int32_t kListId = 1;
constexpr std::int32_t kItemsId = 2;
constexpr std::int32_t kFirstStringId = 3;

// The enumerators index kMembers, so both must keep the same order. kMemberCount is the number of
// members and not a member itself.
enum Member : std::size_t { kItems, kSize, kVersion, kMemberCount };
constexpr std::array<NrbfMember, kMemberCount> kMembers = {{
    {"_items", BinaryType::StringArray},
    {"_size", BinaryType::Primitive, nrbf::PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, nrbf::PrimitiveType::Int32},
}};

// Every version of the platform's library names the same list of strings.
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[System.String, mscorlib,";

// The text between prefix and suffix, where the library's version stands, is left unchecked.
bool IsStringListClass(std::string_view name) { return name.starts_with(kListClassPrefix) && name.ends_with("]]"); }

// The platform's list starts with no array, allocates 4 slots at the first add and doubles.
std::size_t PlatformCapacity(std::size_t count) {
  // An empty list keeps capacity 0; 5 strings go from 4 to 8, which leaves 3 slots to be written
  // as nulls.
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// One element position, or a run of them, of a string array.
struct Slot {
  // A run of nulls takes a single slot however long it is, so a few input bytes cannot demand a
  // large table.
  enum class Kind : std::uint8_t { String, Reference, Nulls };
  Kind kind;
  std::int32_t value;  // index into the strings read, the referenced object id, or the number of nulls
};

// length is the declared number of elements with nulls included, so it can exceed slots.size():
// two strings and a run of 6 nulls have length 8 and 3 slots.
struct StringArray {
  std::int32_t length = 0;
  std::vector<Slot> slots;
  // Set when an element refers to an object by id. Resolve then copies strings instead of moving
  // them, since one string may be needed more than once.
  bool hasReferences = false;
};

struct ObjectEntry {
  enum class Kind : std::uint8_t { List, String, Array };
  std::int32_t id;
  Kind kind;
  // Not used for the list itself, which is registered with 0.
  std::size_t index;   // into the strings or arrays read
  std::size_t offset;  // where its record starts, for errors
};

// Each string record takes at least this many bytes: record type, id and a length.
constexpr std::size_t kSmallestStringRecord = 6;

// Reads the record stream of one list of strings into tables of objects by id, then resolves the
// list from them. Everything it keeps is bounded by the records actually present in the input.
class StringListReader {
 public:
  explicit StringListReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  // The order matters: the root must be recognised before the records after it are read as parts
  // of a list, and the lookups in Resolve need the sorted table. The result is empty when the root
  // is another kind of object.
  std::optional<std::vector<std::u16string>> Read() {
    const std::int32_t rootId = Header();
    if (!RootIsStringList(rootId)) return std::nullopt;
    Referenceables();
    SortObjectsById();
    return Resolve();
  }

 private:
  RecordType NextRecord() { return static_cast<RecordType>(in_.Byte("record type")); }

  std::int32_t Header() {
    if (NextRecord() != RecordType::SerializedStreamHeader)
      in_.FailAt("the data does not start with a stream header", 0);
    const std::int32_t rootId = in_.Int32("root id");
    // Read to move past it; its value is not checked.
    in_.Int32("header id");
    // Taken before both version numbers so the error points at the first of them: byte 9, after
    // one type byte and two four-byte ids.
    const std::size_t versionAt = in_.Offset();
    const std::int32_t major = in_.Int32("major version");
    const std::int32_t minor = in_.Int32("minor version");
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
      in_.FailAt("unsupported format version " + Number(major) + "." + Number(minor), versionAt);
    return rootId;
  }

  // Returns true once the list record has been read completely, members included. False means that
  // the stream holds another kind of object, and the caller stops reading there.
  bool RootIsStringList(std::int32_t rootId) {
    RecordType type = NextRecord();
    // Library records may come ahead of the root and are collected here, because a class record
    // can refer to them by id.
    while (type == RecordType::BinaryLibrary) {
      Library();
      type = NextRecord();
    }
    switch (type) {
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers: {
        const std::size_t at = in_.Offset();
        const std::int32_t id = in_.Int32("object id");
        // The name is tested before the id and the record form, so an object of another class is
        // reported as a different type and not as a damaged list.
        if (!IsStringListClass(in_.LengthPrefixedString("class name"))) return false;
        if (id != rootId) in_.FailAt("the list is not the root object", at);
        if (type == RecordType::SystemClassWithMembers || type == RecordType::ClassWithMembers)
          in_.FailAt("a list record without member types is not supported", at);
        // Registering the list reserves its id, so a later string or array with the same id is
        // caught as a duplicate.
        Register(id, ObjectEntry::Kind::List, 0, at);
        ListMembers(type == RecordType::ClassWithMembersAndTypes);
        return true;
      }
      // These records can start a stream of their own, such as a single string or an array, so
      // they are no error.
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return false;
      default:
        // The type byte has already been consumed, hence the offset minus one.
        in_.FailAt("record type " + Number(static_cast<int>(type)) + " cannot start an object graph", in_.Offset() - 1);
    }
  }

  // Reads the rest of the list record in the order the format lays it out: member names, their
  // binary types, the extra type data of the primitives, the library id if there is one, then the
  // values. The names may come in a different order from kMembers, so declared records the order
  // found and the later passes follow it.
  void ListMembers(bool withLibrary) {
    const std::size_t countAt = in_.Offset();
    const std::int32_t count = in_.Count("member count");
    if (count != static_cast<std::int32_t>(kMemberCount))
      in_.FailAt("a list of strings has 3 members, the record declares " + Number(count), countAt);

    std::array<Member, kMemberCount> declared{};
    std::array<bool, kMemberCount> seen{};
    for (auto& member : declared) {
      const std::string_view name = in_.LengthPrefixedString("member name");
      std::size_t found = 0;
      while (found < kMemberCount && kMembers[found].name != name) ++found;
      if (found == kMemberCount) in_.Fail("the list has a member it does not know");
      // With exactly three names required, refusing unknown and repeated ones also proves that
      // none is missing.
      if (seen[found]) in_.Fail("member " + std::string(name) + " appears twice");
      seen[found] = true;
      member = static_cast<Member>(found);
    }
    for (const Member member : declared) {
      const auto type = in_.Byte("member type");
      if (type != static_cast<std::uint8_t>(kMembers[member].type))
        in_.Fail("member " + std::string(kMembers[member].name) + " has binary type " + Number(type));
    }
    for (const Member member : declared) {
      // The string array member has no extra type data, so reading a byte for it would shift
      // everything after it.
      if (kMembers[member].type != BinaryType::Primitive) continue;
      if (in_.Byte("primitive type") != static_cast<std::uint8_t>(kMembers[member].primitive))
        in_.Fail("member " + std::string(kMembers[member].name) + " is not an Int32");
    }
    if (withLibrary) {
      const std::size_t at = in_.Offset();
      const std::int32_t library = in_.Int32("library id");
      if (!libraries_.contains(library)) in_.FailAt("library " + Number(library) + " was never declared", at);
    }
    for (const Member member : declared) {
      switch (member) {
        case kItems:
          ItemsReference();
          break;
        case kSize:
          // Checked in Resolve, because the length of the array is not known yet.
          size_ = in_.Int32("list size");
          break;
        case kVersion:
          // The value is dropped, but its four bytes must be consumed to reach the next field.
          in_.Int32("list version");
          break;
        case kMemberCount:
          break;
      }
    }
  }

  // Stores just the id of the item array. The array's own record comes later in the stream, so it
  // cannot be looked up yet.
  void ItemsReference() {
    const std::size_t at = in_.Offset();
    const RecordType type = NextRecord();
    if (type == RecordType::ObjectNull) in_.FailAt("the list has no item array", at);
    if (type != RecordType::MemberReference)
      in_.FailAt("record type " + Number(static_cast<int>(type)) + " cannot hold the item array", at);
    itemsId_ = in_.Int32("reference id");
  }

  // Collects the records after the list until MessageEnd. Data that stops earlier fails in
  // NextRecord, so the loop cannot run on without input.
  void Referenceables() {
    for (;;) {
      const std::size_t at = in_.Offset();
      switch (const RecordType type = NextRecord()) {
        case RecordType::MessageEnd:
          return;
        case RecordType::BinaryLibrary:
          Library();
          break;
        case RecordType::BinaryObjectString:
          String();
          break;
        case RecordType::ArraySingleString: {
          // The id is read in its own statement, because the order in which function arguments are
          // evaluated is not fixed and the id must come before the length.
          const std::int32_t id = in_.Int32("object id");
          Array(id, in_.Count("array length"), at);
          break;
        }
        // The general array record can describe the same string array as ArraySingleString. It is
        // accepted when it has one dimension and string elements, and then takes the same path.
        case RecordType::BinaryArray: {
          const std::int32_t id = in_.Int32("object id");
          if (in_.Byte("array type") != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single))
            in_.Fail("only single-dimensional arrays are supported");
          if (in_.Int32("array rank") != 1) in_.Fail("only arrays of rank 1 are supported");
          const std::int32_t length = in_.Count("array length");
          if (in_.Byte("element type") != static_cast<std::uint8_t>(BinaryType::String))
            in_.Fail("only arrays of strings are supported");
          Array(id, length, at);
          break;
        }
        default:
          in_.FailAt("record type " + Number(static_cast<int>(type)) + " is not part of a list of strings", at);
      }
    }
  }

  // Reads elements until the declared length is filled. A string or a reference fills one position
  // and a null run fills several: with length 4, two strings bring filled to 2 and a run of 2
  // nulls completes the array. The three null records differ in how they give their count, so they
  // share the check below the switch.
  void Array(std::int32_t id, std::int32_t length, std::size_t at) {
    // The index is the place the array takes at the end of this method. It stays right because
    // reading elements adds strings but no other arrays.
    Register(id, ObjectEntry::Kind::Array, arrays_.size(), at);
    StringArray array{length, {}};
    // A hint bounded by the bytes present, not by the declared length.
    const auto expected = std::min(static_cast<std::size_t>(length), in_.Remaining() / kSmallestStringRecord);
    array.slots.reserve(expected);
    strings_.reserve(strings_.size() + expected);
    std::int64_t filled = 0;
    while (filled < length) {
      const std::size_t elementAt = in_.Offset();
      std::int64_t nulls = 0;
      switch (const RecordType type = NextRecord()) {
        case RecordType::BinaryObjectString:
          array.slots.push_back({Slot::Kind::String, String()});
          ++filled;
          // Continues the while loop and so skips the null handling below; the null cases break
          // out of the switch to reach it.
          continue;
        case RecordType::MemberReference:
          array.slots.push_back({Slot::Kind::Reference, in_.Int32("reference id")});
          array.hasReferences = true;
          ++filled;
          continue;
        case RecordType::ObjectNull:
          nulls = 1;
          break;
        case RecordType::ObjectNullMultiple256:
          nulls = in_.Byte("null count");
          break;
        case RecordType::ObjectNullMultiple:
          nulls = in_.Count("null count");
          break;
        default:
          in_.FailAt("record type " + Number(static_cast<int>(type)) + " cannot be an element of a string array",
                     elementAt);
      }
      // A run of 0 would add a slot without filling anything, and a run longer than the space left
      // would overshoot the length. With length 4 and 3 elements read, 1 is the one count
      // accepted.
      if (nulls == 0 || nulls > length - filled)
        in_.FailAt("a run of " + Number(nulls) + " nulls does not fit an array of " + Number(length) + " with " +
                       Number(filled) + " elements read",
                   elementAt);
      array.slots.push_back({Slot::Kind::Nulls, static_cast<std::int32_t>(nulls)});
      filled += nulls;
    }
    arrays_.push_back(std::move(array));
  }

  // Reads a BinaryObjectString after its record type; returns its index among the strings read.
  std::int32_t String() {
    // Strings get here from inside an array and as records of their own; both end up in the same
    // tables, so a reference finds either.
    const std::size_t at = in_.Offset();
    const std::int32_t id = in_.Int32("object id");
    const std::string_view utf8 = in_.LengthPrefixedString("string");
    Register(id, ObjectEntry::Kind::String, strings_.size(), at);
    strings_.push_back(Utf8ToUtf16(utf8));
    return static_cast<std::int32_t>(strings_.size() - 1);
  }

  void Library() {
    const std::size_t at = in_.Offset();
    const std::int32_t id = in_.Int32("library id");
    in_.LengthPrefixedString("library name");
    if (!libraries_.insert(id).second) in_.FailAt("library " + Number(id) + " is declared twice", at);
  }

  // Accepts any id for now, as duplicates are looked for after sorting. Nothing may be looked up
  // by id before that.
  void Register(std::int32_t id, ObjectEntry::Kind kind, std::size_t index, std::size_t at) {
    objects_.push_back({id, kind, index, at});
  }

  // Ids are checked once all are known: sorted, a repeated id sits next to its first definition.
  void SortObjectsById() {
    // Ordering equal ids by offset puts the earlier definition first, so the error below can name
    // the place of the second one.
    const auto byIdThenPlace = [](const ObjectEntry& a, const ObjectEntry& b) {
      return a.id != b.id ? a.id < b.id : a.offset < b.offset;
    };
    // The platform numbers objects in the order it writes them, so this is usually done already.
    if (!std::is_sorted(objects_.begin(), objects_.end(), byIdThenPlace))
      std::sort(objects_.begin(), objects_.end(), byIdThenPlace);
    const auto repeated = std::adjacent_find(objects_.begin(), objects_.end(),
                                             [](const ObjectEntry& a, const ObjectEntry& b) { return a.id == b.id; });
    if (repeated != objects_.end())
      in_.FailAt("object " + Number(repeated->id) + " is defined twice", (repeated + 1)->offset);
  }

  // A binary search that relies on SortObjectsById having run. Returns null both for an unknown id
  // and for an object of another kind, so a reference to the list or to an array is not taken for
  // a string.
  const ObjectEntry* FindObject(std::int32_t id, ObjectEntry::Kind kind) const {
    const auto found =
        std::lower_bound(objects_.begin(), objects_.end(), id,
                         [](const ObjectEntry& entry, std::int32_t wanted) { return entry.id < wanted; });
    return found != objects_.end() && found->id == id && found->kind == kind ? &*found : nullptr;
  }

  // The index serves the error message. The result refers into strings_, and the caller copies it,
  // since several elements may name the same string.
  const std::u16string& StringObject(std::int32_t id, std::size_t index) const {
    const ObjectEntry* found = FindObject(id, ObjectEntry::Kind::String);
    if (!found)
      in_.Fail("element " + Number(static_cast<std::int64_t>(index)) + " refers to object " + Number(id) +
               ", which is not a string");
    return strings_[found->index];
  }

  // Builds the result from the first size_ elements of the item array. An array of 4 with a list
  // size of 3 gives three strings, and the unused last slot is not looked at.
  std::vector<std::u16string> Resolve() {
    const ObjectEntry* found = FindObject(itemsId_, ObjectEntry::Kind::Array);
    if (!found) in_.Fail("the list's item array (object " + Number(itemsId_) + ") is missing");
    const StringArray& items = arrays_[found->index];
    // Because the slots cover the full array length, this check also ensures that the loop either
    // reaches size_ strings or fails on a null.
    if (size_ < 0 || size_ > items.length)
      in_.Fail("the list size " + Number(size_) + " does not fit its array of " + Number(items.length));

    const auto size = static_cast<std::size_t>(size_);
    std::vector<std::u16string> list;
    // The size may count nulls declared by a short record, so the number of slots limits the
    // allocation too.
    list.reserve(std::min(size, items.slots.size()));
    for (const Slot& slot : items.slots) {
      // Tested before the slot is examined, so the nulls that pad the capacity are not mistaken
      // for null elements. A size of 0 stops here at once.
      if (list.size() == size) break;
      switch (slot.kind) {
        case Slot::Kind::String: {
          // Without references every string of the array is used once and can be handed over.
          auto& text = strings_[static_cast<std::size_t>(slot.value)];
          list.push_back(items.hasReferences ? text : std::move(text));
          break;
        }
        case Slot::Kind::Reference:
          list.push_back(StringObject(slot.value, list.size()));
          break;
        case Slot::Kind::Nulls:
          // Fail does not return. A null inside the list's size has no counterpart in a vector of
          // strings.
          in_.Fail("the list holds a null at index " + Number(static_cast<std::int64_t>(list.size())));
      }
    }
    return list;
  }

  NrbfReader in_;
  std::unordered_set<std::int32_t> libraries_;
  std::vector<ObjectEntry> objects_;
  std::vector<std::u16string> strings_;
  std::vector<StringArray> arrays_;
  // Set along with size_ while the list record is read, and used in Resolve when the arrays are
  // known.
  std::int32_t itemsId_ = 0;
  std::int32_t size_ = 0;
};
}  // namespace

// Five strings have capacity 8: the array record declares 8 elements, the strings take ids 3 to 7,
// and 3 nulls fill the rest. The array length must equal strings plus nulls, or a reader would
// take the end record for an element.
void NrbfStringList::Write(const std::vector<std::u16string>& list, MemoryBuffer& out) {
  const std::size_t capacity = PlatformCapacity(list.size());
  // Must come before the casts to Int32. The capacity is at least the list's size, so this one
  // test covers both numbers.
  if (capacity > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw SerializationError("a list of " + std::to_string(list.size()) + " strings is too long to store");
  const auto size = static_cast<std::int32_t>(list.size());

  NrbfWriter writer(out);
  writer.SerializationHeader(kListId);
  writer.SystemClassWithMembersAndTypes(kListId, kClassName, kMembers);
  // Values follow in the order of kMembers: the reference to the array, the size, then the
  // version. The array is written after the list, under the id given here.
  writer.MemberReference(kItemsId);
  writer.Int32(size);
  writer.Int32(size);  // _version: the platform counts one change per added string; nobody reads it
  writer.ArraySingleString(kItemsId, static_cast<std::int32_t>(capacity));
  std::int32_t id = kFirstStringId;
  for (const auto& text : list) writer.BinaryObjectString(id++, Utf16ToUtf8(text));
  writer.Nulls(static_cast<std::int32_t>(capacity) - size);
  writer.MessageEnd();
}

std::optional<std::vector<std::u16string>> NrbfStringList::Read(std::span<const std::uint8_t> bytes) {
  // A new reader for each call, so no ids or strings carry over from an earlier stream.
  return StringListReader(bytes).Read();
}

}  // namespace engine
