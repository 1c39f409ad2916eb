#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "services/ShareText.h"

namespace TavroWordGame {

// The share texts. body is shared with a result screenshot and is also the address of the game's
// page in the store, opened to rate it; title and subject go with a plain-text share.
class ShareClass : public ShareText {
 public:
  std::u16string title;
  std::u16string subject;
  std::u16string body;

  void Author(engine::Fields& f) { f("title", title)("subject", subject)("body", body); }
  std::u16string ShareBody() const override { return body; }

  // Shares a screenshot of the screen, with body, through the share sheet.
  void Call() const;
};

}  // namespace TavroWordGame
