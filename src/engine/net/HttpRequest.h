#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// One HTTP GET, run by libcurl on a worker thread from the moment it is made. The main thread polls
// IsDone() (once a frame); nothing here ever makes it wait, except the destructor of an unfinished
// request, which cancels the transfer and joins at once (a name lookup still running is left to
// finish on its own). The results are read after IsDone().
class HttpRequest {
 public:
  enum class Result {
    InProgress,
    Success,              // a response with a status below 400
    ConnectionError,      // no response: refused, unreachable, timed out, bad address
    ProtocolError,        // a response with a status of 400 or more
    DataProcessingError,  // the body was larger than allowed
  };

  // A timeout of zero sets no limit of ours (libcurl's own connect limit of 300 s still holds).
  struct Options {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};  // connecting, waiting and reading together
    size_t maxBodyBytes = 4096;  // a larger body ends the request, so a server cannot fill the memory
  };

  // The server's Date header, with the monotonic time at which it came.
  struct ServerDate {
    std::string header;
    std::chrono::steady_clock::time_point receivedAt;
  };

  // Starts the request. Only http:// and https:// addresses are fetched (certificates are checked).
  static std::unique_ptr<HttpRequest> Get(const std::string& url, const Options& options);
  static std::unique_ptr<HttpRequest> Get(const std::string& url) { return Get(url, Options{}); }
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  Result GetResult() const { return IsDone() ? result_ : Result::InProgress; }
  bool IsError() const { return IsDone() && result_ != Result::Success; }
  // Valid once done.
  long Status() const { return status_; }  // 0 when no response came
  const std::string& Body() const { return body_; }
  const std::string& Error() const { return error_; }  // what went wrong, for the log
  // The Date header of the last response (after any redirect), if it carried one.
  const std::optional<ServerDate>& Date() const { return date_; }
  // Whether the answer came from another address than the one asked (a redirect was followed). The
  // browser follows redirects without saying so: there it is always false.
  bool Redirected() const { return redirected_; }

 private:
  struct Transfer;
  HttpRequest(const std::string& url, const Options& options);
  void Run();
  bool Prepare();  // on the worker: loads libcurl when needed and sets the transfer up

  std::unique_ptr<Transfer> transfer_;  // libcurl's handles, owned here, used by the worker
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  Result result_ = Result::InProgress;
  long status_ = 0;
  std::string body_;
  std::string error_;
  std::optional<ServerDate> date_;
  bool redirected_ = false;
  size_t maxBodyBytes_;
  bool bodyTooLarge_ = false;
  std::thread worker_;
};

}  // namespace engine
