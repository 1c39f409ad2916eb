#pragma once

namespace TavroWordGame {

class SandboxAds;
class SandboxStore;

// The local stand-ins as the game's purchase and rewarded-video services, and their owner: one of
// each, made on first use and kept to the end of the process, as a platform's own services are. The
// program registers them at start-up, where it chooses its window backend (GameApp::Start; the test
// engine and the benchmarks that load the game call Register() too). A real store or ad service
// registers in their place; a test may register a double and then call Register() to put the
// stand-ins back.
namespace SandboxServices {

void Register();
// The registered stand-ins, for tests and tools that script their answers.
SandboxStore& Store();
SandboxAds& Ads();

}  // namespace SandboxServices
}  // namespace TavroWordGame
