/*
 * Starts a private message bus, claims the notification name on it and answers calls from a
 * background thread. The constructor does all setup in order and starts the thread last, so a
 * running thread means that every earlier step worked. From then on that thread alone uses the
 * connection until the destructor joins it. Recorded notifications pass from the thread to the
 * test through a list guarded by a mutex.
 */
#pragma once
#include <dbus/dbus.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A session bus of its own (dbus-daemon) with a small freedesktop notification service on it that
// records every notification it is sent. Available() is false where dbus-daemon is not installed.
class FakeNotificationServer {
 public:
  FakeNotificationServer() {
    // With --fork the launched process exits once the daemon runs in the background, so pclose()
    // below returns while the bus lives on. The two reads rely on the address being printed before
    // the pid.
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!daemon) return;
    char line[512];
    if (fgets(line, sizeof line, daemon)) address_ = Trim(line);
    if (fgets(line, sizeof line, daemon)) pid_ = atoi(line);
    pclose(daemon);
    if (address_.empty() || pid_ <= 0) return;
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not registered with the bus by itself, so it must register before it
    // can request a name.
    connection_ = dbus_connection_open_private(address_.c_str(), &error);
    if (!connection_ || !dbus_bus_register(connection_, &error) ||
        dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      dbus_error_free(&error);
      return;
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeNotificationServer() {
    // The flag ends Serve() within about one 50 ms wait. The join must come before the close,
    // because the thread still uses the connection until then.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
    // The forked daemon outlives pclose(), so it is ended by its pid, even when a later setup step
    // failed.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  FakeNotificationServer(const FakeNotificationServer&) = delete;
  FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

  bool Available() const { return thread_.joinable(); }
  const std::string& Address() const { return address_; }
  // (summary, body) of each notification, oldest first.
  std::vector<std::pair<std::string, std::string>> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  static std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  void Serve() {
    // Waits at most 50 ms for traffic, so that stopping_ is checked regularly; a lost connection
    // also ends the loop.
    while (!stopping_ && dbus_connection_read_write(connection_, 50)) {
      // One read can bring in several messages, so the queue is emptied before waiting again.
      while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
        Answer(message);
        dbus_message_unref(message);
      }
    }
  }

  void Answer(DBusMessage* message) {
    constexpr const char* kInterface = "org.freedesktop.Notifications";
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(message, kInterface, "Notify")) {
      const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      dbus_uint32_t replaces = 0;
      DBusMessageIter args;
      if (dbus_message_iter_init(message, &args)) {
        // Arguments are read by position; the null slot marks the second one, a number rather than
        // a string.
        const char** texts[] = {&app, nullptr, &icon, &summary, &body};
        for (auto** text : texts) {
          if (text)
            dbus_message_iter_get_basic(&args, text);
          else
            dbus_message_iter_get_basic(&args, &replaces);
          dbus_message_iter_next(&args);
        }
      }
      {
        std::lock_guard lock(mutex_);
        // The strings belong to the message, which Serve() releases after this call, so they are
        // copied here.
        received_.emplace_back(summary ? summary : "", body ? body : "");
      }
      reply = dbus_message_new_method_return(message);
      // Only this thread changes the list, so its size can be read without the lock. The first
      // notification gets id 1, the second 2.
      const dbus_uint32_t id = static_cast<dbus_uint32_t>(received_.size());
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, kInterface, "GetServerInformation")) {
      reply = dbus_message_new_method_return(message);
      const char *name = "fake", *vendor = "tests", *version = "1", *spec = "1.2";
      dbus_message_append_args(reply, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor, DBUS_TYPE_STRING, &version,
                               DBUS_TYPE_STRING, &spec, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, kInterface, "GetCapabilities")) {
      reply = dbus_message_new_method_return(message);
      DBusMessageIter args, list;
      dbus_message_iter_init_append(reply, &args);
      dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &list);
      const char* body = "body";
      dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &body);
      dbus_message_iter_close_container(&args, &list);
    } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
      // Other method calls get an error, so the caller need not wait for a timeout; signals leave
      // reply null and go unanswered.
      reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "not here");
    }
    if (reply) {
      // This only queues the reply, holding its own reference; the next read_write in Serve() can
      // send it.
      dbus_connection_send(connection_, reply, nullptr);
      dbus_message_unref(reply);
    }
  }

  std::string address_;
  int pid_ = 0;
  DBusConnection* connection_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> received_;
};
