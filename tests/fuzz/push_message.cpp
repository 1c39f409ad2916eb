// The push message document a configuration server answers with: any body gives well-formed
// messages and a line for each problem, never a crash; every message has an id and its fields
// reach the log as one line each.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Log.h"
#include "services/sandbox/LocalPushService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<TavroWordGame::LocalPushService::Problem> problems;
  const auto messages = TavroWordGame::LocalPushService::ReadDocument(fuzz::Text(data, size), "fuzz", problems);
  for (const auto& message : messages) {
    fuzz::Expect(!message.messageId.empty() && message.messageId.size() <= 200, "a message has an id");
    for (const auto& [key, value] : message.data)
      fuzz::Expect((engine::Log::Plain(key) + engine::Log::Plain(value)).find('\n') == std::string::npos,
                   "a field from the server cannot start a log line");
  }
  return 0;
}
