#include "toolkit/InputFieldPersianFixer.h"

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/PersianTextFixHelper.h"

TAVRO_COMPONENT(InputFieldPersianFixer);

namespace {
// Far more words than a field holds: the converted text stays one row.
constexpr int32_t kWordsInOneRow = 100000;
}  // namespace

void InputFieldPersianFixer::Author(engine::Fields& f) { f("PersianTxt", PersianTxt); }

void InputFieldPersianFixer::Awake() {
  inputField = GetComponent<engine::InputField>();
  if (!inputField) {
    engine::Log::Error("InputFieldPersianFixer on " + GameObject().PathName() + " has no input field beside it");
    return;
  }
  // The field may outlive this component; a destroyed fixer must not be called.
  inputField->onValueChanged.AddListener(
      [self = engine::WeakRef<InputFieldPersianFixer>(this)](const std::u16string& text) {
        if (self) self->Fix(text);
      });
}

void InputFieldPersianFixer::Fix(const std::u16string& str) {
  if (PersianTxt) PersianTxt->SetText(PersianTextFixHelper::GetStringFixed(str, kWordsInOneRow));
}
