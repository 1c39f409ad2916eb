#pragma once

namespace TavroWordGame {

// The local stand-ins as the game's purchase and rewarded-video services. The program registers them
// at start-up, where it chooses its window backend (GameApp::Start; the test engine and the
// benchmarks that load the game call Register() too). A real store or ad service registers in their
// place; a test may register a double and then call Register() to put the stand-ins back.
namespace SandboxServices {

void Register();

}  // namespace SandboxServices
}  // namespace TavroWordGame
