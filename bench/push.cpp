// What a frame does with a poll's reply of 50 new push messages of the longest ids while the
// delivered record is full (1,500 digests): read the reply, hand the messages on and record them in
// one commit, with the store on the temporary folder's disk (goal: 5 ms median, under a third of a
// 60 Hz frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "services/sandbox/LocalPushService.h"
#include "support/FreshProcess.h"

using namespace engine;
using TavroWordGame::LocalPushService;

namespace {
class Host : public Component {};

// A reply of the next 50 messages, each id 200 characters long.
std::string NextReply(size_t& sent) {
  std::string body = R"({"messages": [)";
  for (size_t i = 0; i < LocalPushService::MaxMessages; ++i, ++sent) {
    std::string id = "m-" + std::to_string(sent) + "-";
    id.resize(200, 'x');
    body += (i ? R"(, {"id": ")" : R"({"id": ")") + id + R"(", "data": {"season": "12"}})";
  }
  return body + "]}";
}
}  // namespace

static void BM_DeliverAReplyOfFiftyNewMessages(benchmark::State& state) {
  const FreshProcess process;
  {
    Engine engine(std::make_unique<HeadlessBackend>());
    Host* host = SceneObject::Create("Host")->AddComponent<Host>();
    LocalPushService service(*host, "Tavro", nullptr);
    size_t handed = 0;
    service.AddMessageReceived([&handed](const PushMessage&) { ++handed; });
    size_t sent = 0;
    while (sent < LocalPushService::KeptDelivered) service.Receive(NextReply(sent), "bench");
    for (auto _ : state) {
      state.PauseTiming();
      const std::string reply = NextReply(sent);
      state.ResumeTiming();
      service.Receive(reply, "bench");
    }
    if (handed != sent) state.SkipWithError("not every message was handed on");
  }
}
BENCHMARK(BM_DeliverAReplyOfFiftyNewMessages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
