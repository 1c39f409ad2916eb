#pragma once

namespace TavroWordGame {

// The local stand-ins as the game's purchase and rewarded-video services. They are registered at
// start-up, as the window backend registers itself; a real store or ad service registers over them,
// and a test may register a double and then call Register() to put the stand-ins back.
namespace SandboxServices {

void Register();

}  // namespace SandboxServices
}  // namespace TavroWordGame
