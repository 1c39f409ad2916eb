/*
 * Takes a purchase from the question in the window to the listener, and keeps finished but
 * unconsumed purchases in a JSON file so that they outlive the process. A completed purchase is
 * written to the file, then delivered, and erased once the listener returns Complete or
 * ConfirmPendingPurchase is called for it. Initialize, Disconnect and Reset each raise
 * connection_; actions queued for the next frame and the purchase dialog's buttons hold the number
 * they began with and do nothing once it differs. Purchases are accepted only after a successful
 * Initialize has been reported.
 */
#include "services/sandbox/SandboxStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/prefs/KeptAside.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "services/sandbox/ServiceDialog.h"

using namespace engine;

namespace TavroWordGame {
namespace {

using ServiceDialog::AddLabel;
using ServiceDialog::MakeButton;
using ServiceDialog::MakeRect;

// A transaction identifier that no other purchase of this or another run has. Drawn afresh from the
// system's entropy each time rather than from a seeded generator: a process started by fork() would
// otherwise repeat its parent's identifiers, and a repeated one reads as already paid.
std::string NewTransactionId() {
  // Each draw gives 32 bits, so two are joined into a 64-bit number.
  std::random_device entropy;
  const uint64_t high = entropy(), low = entropy();
  char text[48];
  // Draws of 1 and 2 give "sandbox-0000000100000002". The text is always 24 characters, well
  // within the buffer.
  std::snprintf(text, sizeof text, "sandbox-%016llx",
                static_cast<unsigned long long>(high << 32 | (low & 0xFFFFFFFFu)));
  return text;
}

// Writes text to path so that a crash leaves either the old file or the new one, whole.
bool WriteFileDurably(const std::filesystem::path& path, const std::string& text) {
  // The partial file stands in the same directory as the target, so the rename stays within one
  // file system and replaces the old file in a single step.
  const std::filesystem::path partial = path.string() + ".part";
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  // One write may take fewer bytes than it was given, so the loop goes on from where it stopped.
  // An error leaves written short of the size, which the check below turns into a failure.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The contents must reach the disk before the rename; otherwise a crash could leave the final
  // name on a file whose data was never stored.
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  // The old file has not been touched at this point. A partial file left behind is truncated by
  // the next attempt.
  if (!ok) return false;
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) return false;
  // Syncing the directory makes the rename itself last through a crash. The new file is already in
  // place, so a failure here does not change the result.
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// The whole of a regular file; false, with the reason, for anything else in its place or a failed read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // A directory can be opened for reading too, so the type is checked before the first read.
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!read) problem = "it is not a file";
  char buffer[4096];
  while (read) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      problem = std::strerror(errno);
      read = false;
    } else {
      // What was read before an error stays in text, and KeepDamagedFile can still recover entries
      // from it.
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return read;
}

bool ParsePending(const std::string& text, std::vector<PurchaseReceipt>& pending, std::string& problem) {
  try {
    // A syntax error, a missing key and a value of the wrong type all throw, so one bad entry
    // rejects the whole document.
    const nlohmann::json document = nlohmann::json::parse(text);
    for (const auto& entry : document.at("pending"))
      pending.push_back({entry.at("product").get<std::string>(), entry.at("transaction").get<std::string>()});
    return true;
  } catch (const nlohmann::json::exception& error) {
    // Entries read before the bad one are dropped, so a failure never leaves half a list.
    pending.clear();
    problem = text.empty() ? "it is empty" : error.what();
    return false;
  }
}

// The entries of a damaged file that are still whole, in the form WritePending gives them.
std::vector<PurchaseReceipt> SalvagePending(const std::string& text) {
  // The product must come before the transaction, which is the order the JSON library writes them
  // in, as it sorts keys. For a file cut off in its second entry, the first is still found and the
  // broken one is passed over. A value that is empty or holds a backslash does not match.
  static const std::regex entry(R"re(\{\s*"product"\s*:\s*"([^"\\]+)"\s*,\s*"transaction"\s*:\s*"([^"\\]+)"\s*\})re");
  std::vector<PurchaseReceipt> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
    found.push_back({(*it)[1].str(), (*it)[2].str()});
  return found;
}

}  // namespace

void SandboxStore::NextFrameIfConnected(std::function<void()> action) {
  // The connection number is copied now and compared a frame later. An action may therefore use
  // listener_ without checking it: it runs only if the same connection still has its listener.
  RoutineScheduler::Current().Start(
      [](SandboxStore* store, uint64_t connection, std::function<void()> run) -> Routine {
        co_await NextFrame{};
        if (store->connection_ == connection && store->listener_) run();
      }(this, connection_, std::move(action)),
      nullptr);
}

void SandboxStore::Fault(FaultPoint point) const {
  if (faultHook_) faultHook_(point);
}

std::filesystem::path SandboxStore::FilePath() const { return Paths::DataDir() / FileName; }

std::vector<PurchaseReceipt>& SandboxStore::PendingFromFile() {
  const std::filesystem::path path = FilePath();
  // The list in memory serves as long as the path is the same; when the data directory changes,
  // the other file is read instead.
  if (pending_ && pendingFile_ == path) return *pending_;
  // The list and its path are set before anything is read, because KeepDamagedFile calls
  // WritePending, which comes back through this method and has to find the list loaded rather than
  // start a second read.
  pending_.emplace();
  pendingFile_ = path;
  std::error_code missing;
  // The link itself is examined, not its target, so a dangling link does not count as a missing
  // file: its read fails and it is treated as damaged.
  if (std::filesystem::symlink_status(path, missing).type() == std::filesystem::file_type::not_found) return *pending_;
  std::string text, problem;
  if (ReadWholeFile(path, text, problem) && ParsePending(text, *pending_, problem)) return *pending_;
  KeepDamagedFile(path, text, problem);
  return *pending_;
}

void SandboxStore::KeepDamagedFile(const std::filesystem::path& path, const std::string& text,
                                   const std::string& problem) {
  // The purchases in it may still be owed: every damaged copy is kept, and each whole entry that
  // can still be read is recovered.
  *pending_ = SalvagePending(text);
  std::string why;
  const auto aside = KeptAside::Move(path, "damaged", why);
  Log::Error("sandbox store: " + path.string() + " cannot be read (" + problem + "); " +
             (aside ? "it is kept as " + aside->string() : "it cannot be moved aside: " + why) + "; " +
             std::to_string(pending_->size()) + " purchase(s) recovered from it");
  // Initialize shows the notice on its next frame, since the file may be read at a time when no
  // listener is connected.
  unreadableFile_ = true;
  // If the move failed, the damaged file is still at path, and writing now would replace it.
  if (aside) WritePending();
}

void SandboxStore::WritePending() {
  nlohmann::json entries = nlohmann::json::array();
  for (const PurchaseReceipt& receipt : PendingFromFile())
    entries.push_back({{"product", receipt.productId}, {"transaction", receipt.transactionId}});
  const std::filesystem::path path = FilePath();
  if (!Paths::EnsureDir(path.parent_path()) || !WriteFileDurably(path, nlohmann::json{{"pending", entries}}.dump(1)))
    Log::Error("sandbox store: " + path.string() + " cannot be written; its purchases are kept for this run only");
}

const std::vector<PurchaseReceipt>& SandboxStore::Pending() { return PendingFromFile(); }

void SandboxStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
  CloseDialog();
  listener_ = &listener;
  ready_ = false;
  inFlight_.reset();
  // Raised before the action below is queued, so that the action carries the new number while
  // those of the previous connection fall away.
  ++connection_;
  products_ = std::move(products);
  // The listener stays set but ready_ stays false, so purchases are refused as unavailable.
  if (initializeAnswer_ == InitializeAnswer::Never) return;
  NextFrameIfConnected([this] {
    // The scripted answer is read here, a frame later, so it can still be changed after Initialize
    // returns. An empty product list fails whatever the script says.
    if (initializeAnswer_ == InitializeAnswer::Fail || products_.empty()) {
      listener_->OnInitializeFailed(products_.empty() ? InitializationFailureReason::NoProductsAvailable
                                                      : InitializationFailureReason::PurchasingUnavailable);
      return;
    }
    // Set before the listener is told, so that it may start a purchase from within OnInitialized.
    ready_ = true;
    const uint64_t connection = connection_;
    listener_->OnInitialized(*this);
    // Purchases finished but never consumed, in this run or an earlier one, come again.
    const std::vector<PurchaseReceipt> unconsumed = PendingFromFile();
    // Tested after PendingFromFile, whose read is what may raise the flag.
    if (unreadableFile_) ShowUnreadableNotice();
    // The loop runs over a copy because Deliver erases a receipt from the list once the listener
    // completes it. The connection is compared before each delivery, as the listener may
    // disconnect or initialise again while handling the one before.
    for (const PurchaseReceipt& receipt : unconsumed)
      if (connection_ == connection) Deliver(receipt);
  });
}

void SandboxStore::Disconnect(const StoreListener& listener) {
  // A listener that has been replaced cannot cut off its successor: if A disconnects after B has
  // initialised, nothing happens.
  if (listener_ != &listener) return;
  CloseDialog();
  listener_ = nullptr;
  ready_ = false;
  inFlight_.reset();
  ++connection_;
}

const ProductDefinition* SandboxStore::FindProduct(const std::string& productId) const {
  const auto it =
      std::find_if(products_.begin(), products_.end(), [&](const ProductDefinition& p) { return p.id == productId; });
  // The pointer leads into products_, so it holds only until Initialize or Reset replaces the
  // list.
  return it == products_.end() ? nullptr : &*it;
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
  if (!listener_) {
    Log::Warning("sandbox store: a purchase of \"" + productId + "\" with no listener is ignored");
    return;
  }
  // A dialog closed by something else (a scene load) has ended its purchase, and one scripted never
  // to answer has been given up by the time another starts (its completion may still come, through
  // DeliverCompletedPurchase).
  if (inFlight_ && ((answer_ == Answer::Dialog && !dialog_) || inFlightUnanswered_)) inFlight_.reset();
  std::optional<PurchaseFailureReason> refusal;
  if (!ready_)
    refusal = PurchaseFailureReason::PurchasingUnavailable;
  else if (inFlight_)
    refusal = PurchaseFailureReason::ExistingPurchasePending;
  else if (!FindProduct(productId))
    refusal = PurchaseFailureReason::ProductUnavailable;
  if (refusal) {
    // A refusal is reported a frame later like other outcomes, so the listener is not called from
    // inside its own request. inFlight_ is left alone, and the purchase already under way goes on.
    NextFrameIfConnected([this, productId, reason = *refusal] { listener_->OnPurchaseFailed(productId, reason); });
    return;
  }
  inFlight_ = productId;
  // Noted for this purchase, because answer_ may be scripted anew before the next one starts.
  inFlightUnanswered_ = answer_ == Answer::Never;
  switch (answer_) {
    case Answer::Dialog:
      ShowDialog(productId);
      return;
    case Answer::Never:
      return;
    case Answer::Complete:
    case Answer::Cancel:
    case Answer::Fail:
      // The answer is copied now, so scripting another one before the next frame does not alter
      // this purchase.
      NextFrameIfConnected([this, productId, answer = answer_] { Finish(productId, answer); });
  }
}

void SandboxStore::Finish(const std::string& productId, Answer answer) {
  // Cleared before the listener is called, so that it may start its next purchase from inside the
  // callback.
  inFlight_.reset();
  if (answer == Answer::Complete)
    DeliverCompletedPurchase(productId);
  else
    Fail(productId,
         answer == Answer::Cancel ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined);
}

void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(productId, reason);
}

void SandboxStore::DeliverCompletedPurchase(const std::string& productId) {
  const PurchaseReceipt receipt{productId, NewTransactionId()};
  // The receipt is recorded before the listener sees it: if the process ends at any point after
  // the write, the next run's Initialize delivers it again.
  PendingFromFile().push_back(receipt);
  WritePending();
  Fault(FaultPoint::PurchaseRecorded);
  Deliver(receipt);
}

void SandboxStore::Deliver(const PurchaseReceipt& receipt) {
  if (!listener_ || !ready_) return;  // kept until the next initialisation
  // With any other result the receipt stays pending until ConfirmPendingPurchase is called for it,
  // or comes again at the next initialisation.
  if (listener_->ProcessPurchase(receipt) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(receipt);
}

void SandboxStore::ConfirmPendingPurchase(const PurchaseReceipt& receipt) {
  std::vector<PurchaseReceipt>& pending = PendingFromFile();
  const auto it = std::find(pending.begin(), pending.end(), receipt);
  // A receipt that is no longer pending is ignored, so confirming one twice records it as consumed
  // once.
  if (it == pending.end()) return;
  // The listener may have granted the goods by now while the file still lists the receipt. If the
  // process stops here, the receipt returns in the next run with the same transaction identifier,
  // by which the listener can recognise it.
  Fault(FaultPoint::BeforeConsuming);
  pending.erase(it);
  WritePending();
  consumed_.push_back(receipt.productId);
}

void SandboxStore::ShowDialog(const std::string& productId) {
  CloseDialog();
  SceneObject* root = ServiceDialog::MakeRoot("SandboxStoreDialog");

  SceneObject* panel = MakeRect("Panel", root, {0, 0}, {860, 560});
  panel->AddComponent<Image>()->color = {0.96f, 0.96f, 0.96f, 1};
  SceneObject* heading = MakeRect("Heading", panel, {0, 200}, {780, 90});
  AddLabel(heading, u"پرداخت آزمایشی", 40, {0.38f, 0.38f, 0.4f, 1});
  const ProductDefinition* product = FindProduct(productId);
  // A product without a title is shown by its identifier.
  const std::u16string title = product && !product->title.empty() ? product->title : Utf8ToUtf16(productId);
  SceneObject* message = MakeRect("Message", panel, {0, 80}, {780, 120});
  AddLabel(message, u"«" + title + u"» را می‌خرید؟", 52, {0.1f, 0.1f, 0.1f, 1});
  if (product && !product->price.empty()) {
    SceneObject* price = MakeRect("Price", panel, {0, -10}, {780, 80});
    AddLabel(price, u"بها: " + product->price, 44, {0.3f, 0.3f, 0.3f, 1});
  }

  const uint64_t connection = connection_;
  // Builds the handler for either button; the two differ only in the answer they pass to Finish.
  auto answerWith = [this, connection, productId](Answer answer) {
    return [this, connection, productId, answer] {
      if (connection_ != connection) return;
      // Closed before Finish, because the listener may start another purchase from its callback,
      // and closing afterwards would take down that purchase's dialog.
      CloseDialog();
      Finish(productId, answer);
    };
  };
  // Read from the right: the buying button stands where a right-to-left reader looks first.
  MakeButton("Buy", panel, {190, -170}, {340, 120}, u"خرید", {0.16f, 0.5f, 0.26f, 1})
      ->onClick.AddListener(answerWith(Answer::Complete));
  MakeButton("Cancel", panel, {-190, -170}, {340, 120}, u"انصراف", {0.42f, 0.43f, 0.52f, 1})
      ->onClick.AddListener(answerWith(Answer::Cancel));
  dialog_ = root;
}

Button* SandboxStore::DialogButton(bool buy) const {
  SceneObject* dialog = dialog_.Get();
  SceneObject* button = dialog ? dialog->Find(buy ? "Panel/Buy" : "Panel/Cancel") : nullptr;
  return button ? button->GetComponent<Button>() : nullptr;
}

void SandboxStore::ShowUnreadableNotice() {
  // Lowered at once, so that one damaged file brings up one notice however often the store is
  // initialised.
  unreadableFile_ = false;
  if (SceneObject* shown = notice_.Get()) SceneObject::Destroy(shown);
  SceneObject* root = ServiceDialog::MakeRoot("SandboxStoreNotice");
  SceneObject* panel = MakeRect("Panel", root, {0, 0}, {900, 560});
  panel->AddComponent<Image>()->color = {0.96f, 0.96f, 0.96f, 1};
  AddLabel(MakeRect("Message", panel, {0, 90}, {820, 300}), UnreadableMessage, 46, {0.1f, 0.1f, 0.1f, 1});
  const uint64_t connection = connection_;
  MakeButton("Close", panel, {0, -170}, {340, 120}, u"باشه", {0.16f, 0.5f, 0.26f, 1})
      ->onClick.AddListener([this, connection] {
        if (connection_ != connection) return;
        if (SceneObject* shown = notice_.Get()) SceneObject::Destroy(shown);
      });
  notice_ = root;
  // It goes by itself too, as the game's own notices do, so that nothing waits on it.
  RoutineScheduler::Current().Start(
      [](WeakRef<SceneObject> shown) -> Routine {
        // The routine holds its own reference to this notice rather than reading notice_, so it
        // cannot remove a newer one that has taken its place.
        co_await WaitRealtime{NoticeSeconds};
        if (SceneObject* notice = shown.Get()) SceneObject::Destroy(notice);
      }(notice_),
      nullptr);
}

// Only the window goes; inFlight_ is untouched, and the callers settle the purchase themselves.
void SandboxStore::CloseDialog() {
  if (SceneObject* dialog = dialog_.Get()) SceneObject::Destroy(dialog);
  dialog_ = nullptr;
}

void SandboxStore::Reset() {
  CloseDialog();
  if (SceneObject* shown = notice_.Get()) SceneObject::Destroy(shown);
  notice_ = nullptr;
  unreadableFile_ = false;
  listener_ = nullptr;
  ready_ = false;
  // Raised and not set back to zero, since an action still waiting from before could otherwise
  // match a later connection.
  ++connection_;
  products_.clear();
  // Only the copy in memory is forgotten. The file stays, and the next use reads it again.
  pending_.reset();
  pendingFile_.clear();
  consumed_.clear();
  inFlight_.reset();
  answer_ = Answer::Dialog;
  initializeAnswer_ = InitializeAnswer::Succeed;
  faultHook_ = nullptr;
}

}  // namespace TavroWordGame
