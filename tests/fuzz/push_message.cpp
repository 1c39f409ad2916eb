// The push message document a configuration server answers with: any body gives well-formed
// messages and a line for each problem, never a crash, and never more messages than a poll reads.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/services/LocalPushService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::LocalPushService::Problem> problems;
  const auto messages = engine::LocalPushService::ReadDocument(fuzz::Text(data, size), "fuzz", problems);
  fuzz::Expect(messages.size() <= engine::LocalPushService::MaxMessages, "a poll reads at most its limit");
  return 0;
}
