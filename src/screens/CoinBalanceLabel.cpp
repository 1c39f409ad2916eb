#include "screens/CoinBalanceLabel.h"

#include <algorithm>
#include <cmath>

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/PersianNumberFormat.h"

namespace TavroWordGame {

TAVRO_COMPONENT(CoinBalanceLabel);

void CoinBalanceLabel::Author(engine::Fields& f) { f("label", label)("countSeconds", countSeconds); }

int32_t CoinBalanceLabel::Balance() { return DatabaseManager::Instance()->CurrencyProfile.Coin.Value(); }

// Whatever changed while the page was away (a level's pay, a hint) was seen where it happened.
void CoinBalanceLabel::OnEnable() {
  countFrom = countTo = Balance();
  counted = 0;
  Write(countTo);
}

void CoinBalanceLabel::Update() {
  const int32_t balance = Balance();
  if (balance != countTo) {
    countFrom = shown;
    countTo = balance;
    counted = 0;
    // Only a gain is counted; a spending is shown as it stands.
    if (balance < shown) countFrom = balance;
  }
  if (shown == countTo) return;
  counted += engine::Time::UnscaledDeltaTime();
  const float share = countSeconds > 0 ? std::min(1.0f, counted / countSeconds) : 1.0f;
  Write(countFrom + static_cast<int32_t>(std::lround(static_cast<double>(countTo - countFrom) * share)));
}

void CoinBalanceLabel::Write(int32_t value) {
  shown = value;
  if (label) label->SetText(ZintarEngine::PersianNumberFormat::Grouped(value));
}

}  // namespace TavroWordGame
