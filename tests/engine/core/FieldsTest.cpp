/*
 * Reads and writes records through the one field list each declares in its Author method. Probe
 * names its fields there, some with a rule or a check, and the same list serves reading straight,
 * reading through a plan, and writing. The parameterised tests run their cases through both
 * readers, so the two must agree on values, log lines and errors. Failures come in two kinds:
 * those that are logged and leave the field as it was, and those that throw a FieldError with the
 * place and the problem.
 */
#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

enum class Shade : int32_t { Light = 0, Dark = 1 };
// The Shade argument only selects the overload. Both bounds count as valid, and the text completes
// messages such as "is not a shade (0 to 1): 7".
constexpr EnumRange FieldRange(Shade) { return {0, 1, "a shade"}; }

bool NotEmpty(const std::string& text) { return !text.empty(); }
constexpr FieldCheck<std::string> kNotEmpty{&NotEmpty, "is empty"};

struct Part {
  int32_t size = 0;
  void Author(Fields& f) { f("size", size); }
};

struct Probe {
  std::string title = "untitled";
  Shade shade = Shade::Light;        // out of range: logged
  Shade strictShade = Shade::Light;  // out of range: refused
  std::string label = "none";        // empty: logged
  std::vector<Part> parts;
  int32_t count = 7;
  // The order of this chain is the order of the keys in the written JSON.
  void Author(Fields& f) {
    f("title", title, FieldRule::Required)("shade", shade)("strictShade", strictShade, FieldRule::Refuse)(
        "label", label, FieldRule::Optional, &kNotEmpty)("parts", parts)("count", count);
  }
};

// Both ways of reading a record: straight, and through a plan replayed.
Probe ReadStraight(const nlohmann::json& source) {
  Probe probe;
  Fields::ReadRecord(source, probe, "");
  return probe;
}
Probe ReadPlanned(const nlohmann::json& source) {
  Probe probe;
  Fields::BindRecord(source, probe, "");
  return probe;
}
using Reader = Probe (*)(const nlohmann::json&);

class FieldsRead : public testing::TestWithParam<Reader> {};

TEST_P(FieldsRead, SetsTheNamedFieldsAndKeepsTheOthers) {
  // Fields the source leaves out keep their initial values, and the empty second part still adds
  // an element, with size 0.
  const Probe probe =
      GetParam()(nlohmann::json::parse(R"({"title": "t", "strictShade": 1, "parts": [{"size": 2}, {}]})"));
  EXPECT_EQ(probe.title, "t");
  EXPECT_EQ(probe.shade, Shade::Light);
  EXPECT_EQ(probe.strictShade, Shade::Dark);
  EXPECT_EQ(probe.label, "none");
  ASSERT_EQ(probe.parts.size(), 2u);
  EXPECT_EQ(probe.parts[0].size, 2);
  EXPECT_EQ(probe.parts[1].size, 0);
  EXPECT_EQ(probe.count, 7);
}

TEST_P(FieldsRead, LogsAFailedCheckThatDoesNotRefuseAndKeepsTheField) {
  LogCapture log;
  const Probe probe = GetParam()(nlohmann::json::parse(R"({"title": "t", "shade": 7, "label": ""})"));
  // 7 lies past the upper bound 1; shade has no refusing rule, so reading goes on and also reaches
  // the empty label.
  EXPECT_EQ(probe.shade, Shade::Light);
  EXPECT_EQ(probe.label, "none");
  EXPECT_TRUE(log.Contains("shade: is not a shade (0 to 1): 7")) << log.Lines().size();
  EXPECT_TRUE(log.Contains("label: is empty: \"\"")) << log.Lines().size();
}

struct BadCase {
  const char* source;
  const char* entry;
  const char* problem;
};

TEST_P(FieldsRead, RefusesWithThePlaceAndTheProblem) {
  // The entry is the path to the fault, with an index for array elements. The two counts lie
  // outside int32_t: 18446744073709551615 is the largest unsigned 64-bit number, and -2147483649
  // is one below the smallest int32_t.
  const BadCase cases[] = {
      {R"({})", "title", "is missing"},
      // An unknown name is told before a missing one: it is most likely the missing one misspelt.
      {R"({"titel": "t"})", "titel", "unknown field"},
      {R"({"title": "t", "strictShade": 2})", "strictShade", "is not a shade (0 to 1): 2"},
      {R"({"title": "t", "count": 18446744073709551615})", "count", "is out of range"},
      {R"({"title": "t", "count": -2147483649})", "count", "is out of range"},
      {R"({"title": "t", "parts": [{}, {"size": "x"}]})", "parts[1].size", "must be a whole number"},
      {R"({"title": "t", "parts": {}})", "parts", "must be an array"},
      {R"({"title": 3})", "title", "must be a string"},
  };
  for (const BadCase& c : cases) {
    try {
      GetParam()(nlohmann::json::parse(c.source));
      ADD_FAILURE() << c.source << " was read";
    } catch (const FieldError& error) {
      EXPECT_EQ(error.Entry(), c.entry) << c.source;
      EXPECT_EQ(error.Problem(), c.problem) << c.source;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FieldsRead, testing::Values(&ReadStraight, &ReadPlanned),
                         [](const testing::TestParamInfo<Reader>& reader) {
                           return reader.param == &ReadStraight ? "Straight" : "Planned";
                         });

TEST(Fields, ReadingOnceWantsAnObject) {
  Probe probe;
  try {
    // The third argument names the record itself, so it becomes the entry when no field is to
    // blame.
    Fields::ReadRecord(nlohmann::json::array(), probe, "probe.json");
    ADD_FAILURE() << "an array was read";
  } catch (const FieldError& error) {
    EXPECT_EQ(error.Entry(), "probe.json");
    EXPECT_EQ(error.Problem(), "must be an object");
  }
}

TEST(Fields, WritesEveryFieldInTheOrderOfTheDeclarationAndReadsItBack) {
  Probe probe;
  probe.title = "t";
  probe.strictShade = Shade::Dark;
  probe.parts = {Part{3}};
  const nlohmann::ordered_json written = Fields::Write(probe);
  EXPECT_EQ(written.dump(), R"({"title":"t","shade":0,"strictShade":1,"label":"none","parts":[{"size":3}],"count":7})");
  // Compared in written form, since Probe has no equality operator.
  const Probe again = ReadStraight(nlohmann::json::parse(written.dump()));
  EXPECT_EQ(Fields::Write(again), written);
}

}  // namespace
}  // namespace engine
