// Date-time texts from outside: the stored forms (the platform's text and the six "|"-separated
// components) and the Date header of a server's answer.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "data/DateTimeHelper.h"
#include "engine/services/TrustedClock.h"
#include "toolkit/DateTime.h"

using ZintarEngine::DateTime;
using ZintarEngine::DateTimeHelper;
using ZintarEngine::DateTimeKind;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Local, DateTimeKind::Utc}) {
    // A text that is refused is a valid outcome; only accepted ones have to keep the promise
    // below.
    if (const auto parsed = DateTime::TryParse(text, kind)) {
      const auto again = DateTime::TryParse(parsed->ToString(), kind);
      // Compares the written texts, not the values, so the first writing may differ from the input
      // but the second must match the first.
      fuzz::Expect(again && again->ToString() == parsed->ToString(), "a parsed date-time writes a text that parses");
    }
  }
  try {
    // This reader reports bad text by throwing. The two exception types caught below are its
    // accepted refusals; another type would escape and end the run.
    const DateTime stored = DateTimeHelper::Parse(text);
    fuzz::Expect(DateTimeHelper::Parse(DateTimeHelper::GetString(stored)) == stored,
                 "a stored date-time writes back the same date-time");
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {}
  (void)engine::TrustedClock::ParseHttpDate(text);
  return 0;
}
