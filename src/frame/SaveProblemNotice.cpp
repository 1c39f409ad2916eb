/*
 * Drives the retry of failed preference writes and the one notice the player gets about them.
 * Update does both by polling the store every frame in unscaled time, so a stopped game clock
 * delays neither. The cause it reads there goes through Tell, which lays out the text and opens
 * the panel that Update later closes.
 */
#include "frame/SaveProblemNotice.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/PersianTextFixHelper.h"

using engine::PlayerPrefs;
using WriteProblem = engine::PreferenceStore::WriteProblem;

namespace TavroWordGame {

TAVRO_COMPONENT(SaveProblemNotice);

void SaveProblemNotice::Author(engine::Fields& f) {
  f("panel", panel)("messageTxt", messageTxt)("wordsInRow", wordsInRow)("retrySeconds", retrySeconds);
  f("showSeconds", showSeconds);
}

std::u16string SaveProblemNotice::Shown(std::u16string_view message, int32_t wordsInRow) {
  // Each sentence starts a row of its own.
  std::u16string shown;
  // Traced on "ab\ncd" (size 5): the pieces are 0 to 2 and 3 to 5, then start is 6 and the loop
  // ends. Without a further line break find gives npos, which min cuts to the size.
  for (std::size_t start = 0; start <= message.size();) {
    const std::size_t end = std::min(message.find(u'\n', start), message.size());
    if (!shown.empty()) shown += u'\n';
    shown += PersianTextFixHelper::GetStringFixed(message.substr(start, end - start), wordsInRow);
    start = end + 1;
  }
  return shown;
}

std::u16string SaveProblemNotice::Message(WriteProblem problem) {
  switch (problem) {
    case WriteProblem::None:
      return {};
    case WriteProblem::DiskFull:
      return u"دیسک پر است و پیشرفت بازی ذخیره نشد.\nبا آزاد شدن جا، خودکار ذخیره خواهد شد.";
    case WriteProblem::ReadOnly:
      return u"اجازه نوشتن در پوشه بازی نیست و پیشرفت بازی ذخیره نشد.\nبا دادن اجازه، خودکار ذخیره خواهد شد.";
    case WriteProblem::Other:
      break;
  }
  return u"پیشرفت بازی ذخیره نشد.\nبازی دوباره برای ذخیره آن تلاش خواهد کرد.";
}

void SaveProblemNotice::Update() {
  const float delta = engine::Time::UnscaledDeltaTime();
  engine::PreferenceStore& store = PlayerPrefs::Store();
  // The time also grows while nothing is unsaved, so the first failure after a quiet stretch is
  // retried at once, not after a full retrySeconds.
  sinceRetry += delta;
  if (store.HasUnsavedWrites() && sinceRetry >= retrySeconds) {
    sinceRetry = 0;
    store.RetryUnsaved();
  }
  if (!told && store.LastWriteProblem() != WriteProblem::None) Tell(store.LastWriteProblem());
  if (panel && panel->ActiveSelf()) {
    shownFor += delta;
    if (shownFor >= showSeconds) panel->SetActive(false);
  }
}

void SaveProblemNotice::Tell(WriteProblem problem) {
  // Set before the panel check, so a notice without a panel logs its error once and not on every
  // frame.
  told = true;
  shownFor = 0;
  engine::Log::Warning("the player is told that progress cannot be saved: " +
                       std::string(engine::PreferenceStore::ProblemText(problem)));
  if (!panel || !messageTxt) {
    engine::Log::Error("the save notice has no panel or text to show");
    return;
  }
  messageTxt->SetText(ShownFor(problem));
  panel->SetActive(true);
  panel->GetTransform().SetAsLastSibling();
}

}  // namespace TavroWordGame
