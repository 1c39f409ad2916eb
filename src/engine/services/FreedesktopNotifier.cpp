#include "engine/services/FreedesktopNotifier.h"

#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {
namespace {

// The few libnotify and GLib entry points used, as their C headers declare them.
struct GErrorRecord {
  uint32_t domain;
  int code;
  char* message;
};
using NotifyInit = int (*)(const char* appName);
using NotificationNew = void* (*)(const char* summary, const char* body, const char* icon);
using NotificationShow = int (*)(void* notification, GErrorRecord** error);
using ObjectUnref = void (*)(void* object);
using ErrorFree = void (*)(GErrorRecord* error);

// What the worker thread and the notifier share; the thread keeps it alive after the notifier goes,
// so that a desktop that is slow to answer never holds up the game's exit.
struct Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<std::string, std::string>> pending;
  std::deque<std::string> problems;
  bool stopping = false;
};

// A notification's body is markup to the desktop (<b>, <a href>, <img>); what the game shows is
// plain text, so its markup characters are written as entities.
std::string PlainBody(const std::string& text) {
  std::string body;
  body.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        body += "&amp;";
        break;
      case '<':
        body += "&lt;";
        break;
      case '>':
        body += "&gt;";
        break;
      case '"':
        body += "&quot;";
        break;
      case '\'':
        body += "&apos;";
        break;
      default:
        body += c;
    }
  }
  return body;
}

class Libnotify {
 public:
  // Empty problem: ready.
  std::string Load(const std::string& appName) {
    handle_ = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return std::string("libnotify cannot be loaded: ") + dlerror();
    init_ = reinterpret_cast<NotifyInit>(dlsym(handle_, "notify_init"));
    new_ = reinterpret_cast<NotificationNew>(dlsym(handle_, "notify_notification_new"));
    show_ = reinterpret_cast<NotificationShow>(dlsym(handle_, "notify_notification_show"));
    unref_ = reinterpret_cast<ObjectUnref>(dlsym(handle_, "g_object_unref"));
    errorFree_ = reinterpret_cast<ErrorFree>(dlsym(handle_, "g_error_free"));
    if (!init_ || !new_ || !show_ || !unref_ || !errorFree_) return "libnotify lacks the functions it should have";
    if (!init_(appName.c_str())) return "libnotify cannot start";
    return {};
  }

  // Empty problem: shown.
  std::string Show(const std::string& title, const std::string& body) {
    void* notification = new_(title.c_str(), PlainBody(body).c_str(), nullptr);
    if (!notification) return "libnotify cannot make a notification";
    GErrorRecord* error = nullptr;
    const bool shown = show_(notification, &error) != 0;
    std::string problem;
    if (!shown) problem = error && error->message ? error->message : "the notification service refused it";
    if (error) errorFree_(error);
    unref_(notification);
    return problem;
  }

 private:
  void* handle_ = nullptr;  // kept loaded for the life of the process, as GLib's types cannot be unloaded
  NotifyInit init_ = nullptr;
  NotificationNew new_ = nullptr;
  NotificationShow show_ = nullptr;
  ObjectUnref unref_ = nullptr;
  ErrorFree errorFree_ = nullptr;
};

// Both arguments are the thread's own copies, so a detached worker touches nothing of the notifier
// after its destruction.
void Work(std::shared_ptr<Shared> shared, std::string appName) {
  Libnotify library;
  const std::string loadProblem = library.Load(appName);
  std::string lastProblem;
  std::unique_lock lock(shared->mutex);
  while (true) {
    // The condition is tested before the first wait too, so an entry queued while the library was
    // loading is not missed.
    shared->wake.wait(lock, [&] { return shared->stopping || !shared->pending.empty(); });
    if (shared->stopping) return;
    auto [title, body] = std::move(shared->pending.front());
    shared->pending.pop_front();
    // The lock is released while the desktop is asked; otherwise Show and TakeProblem would block
    // for as long as the service takes to answer.
    lock.unlock();
    const std::string problem = loadProblem.empty() ? library.Show(title, body) : loadProblem;
    lock.lock();
    // The same problem again (no service at all) is reported once.
    if (!problem.empty() && problem != lastProblem) shared->problems.push_back(problem);
    // A success stores an empty text, so a failure that returns after it is reported again:
    // refused, refused, shown, refused gives two reports.
    lastProblem = problem;
  }
}

class FreedesktopNotifier final : public DesktopNotifier {
 public:
  explicit FreedesktopNotifier(std::string appName) : appName_(std::move(appName)) {}
  ~FreedesktopNotifier() override {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->stopping = true;
    }
    shared_->wake.notify_all();
    // Destroying a std::thread that is still joinable ends the program, and joining would wait for
    // the desktop.
    if (worker_.joinable()) worker_.detach();
  }
  FreedesktopNotifier(const FreedesktopNotifier&) = delete;
  FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

  void Show(const std::string& title, const std::string& body) override {
    // worker_ is not guarded by the mutex, so Show must be called from one thread only.
    if (!worker_.joinable()) worker_ = std::thread(Work, shared_, appName_);
    {
      std::lock_guard lock(shared_->mutex);
      shared_->pending.emplace_back(title, body);
    }
    shared_->wake.notify_all();
  }

  std::optional<std::string> TakeProblem() override {
    std::lock_guard lock(shared_->mutex);
    if (shared_->problems.empty()) return std::nullopt;
    std::string problem = std::move(shared_->problems.front());
    shared_->problems.pop_front();
    return problem;
  }

 private:
  std::string appName_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
};

}  // namespace

std::unique_ptr<DesktopNotifier> MakeFreedesktopNotifier(const std::string& appName) {
  return std::make_unique<FreedesktopNotifier>(appName);
}

}  // namespace engine
