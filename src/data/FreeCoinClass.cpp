/*
 * Carries each offer's paid flag between memory and the preference store; the list's Load and Save
 * pass the call on to every item.
 */
#include "data/FreeCoinClass.h"

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace TavroWordGame {

void FreeCoinClass::ItemClass::Author(engine::Fields& f) {
  f("name", name)("icon", icon)("reward", reward)("msg", msg)("gived", gived)("openLink", openLink);
}

// A missing key reads as 0, so an offer never saved is unpaid.
void FreeCoinClass::ItemClass::Load() { gived = PlayerPrefs::GetInt(Key(), 0) == 1; }

void FreeCoinClass::ItemClass::Save() { PlayerPrefs::SetInt(Key(), gived ? 1 : 0); }

void FreeCoinClass::Load() {
  for (ItemClass& item : Items) item.Load();
}

void FreeCoinClass::Save() {
  for (ItemClass& item : Items) item.Save();
}

}  // namespace TavroWordGame
