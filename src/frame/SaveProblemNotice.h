#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// Keeps the player's progress on its way to the file when the file cannot take it: writes that
// failed are tried again every retrySeconds (each player action tries them too), and the first time
// in a run that progress cannot be saved (or its last good copy cannot be written) the player reads
// why, on the overlay, for showSeconds.
class SaveProblemNotice : public engine::Component {
 public:
  void Author(engine::Fields& f) override;

  // What the player reads for a cause, a sentence a line; empty for none.
  static std::u16string Message(engine::PreferenceStore::WriteProblem problem);
  // What the player reads when the progress is saved but its last good copy cannot be written.
  static std::u16string BackUpMessage();
  // The message as the label is given it: each sentence laid out in rows of wordsInRow words.
  static std::u16string Shown(std::u16string_view message, int32_t wordsInRow);

  // What this notice's label is given for a cause.
  std::u16string ShownFor(engine::PreferenceStore::WriteProblem problem) const {
    return Shown(Message(problem), wordsInRow);
  }
  bool Told() const { return told; }

 protected:
  void Update() override;

 private:
  void Tell(std::u16string_view message, std::string_view reason);

  engine::SceneObject* panel = nullptr;
  engine::TextLabel* messageTxt = nullptr;
  int32_t wordsInRow = 8;
  float retrySeconds = 5;
  float showSeconds = 8;

  float sinceRetry = 0;
  float shownFor = 0;
  bool told = false;
};

}  // namespace TavroWordGame
