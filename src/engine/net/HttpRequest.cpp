/*
 * Performs one HTTP GET per object on a worker thread of its own, through libcurl functions looked
 * up at run time. The constructor starts the worker; Run sets up the handles, drives the transfer
 * until it ends or is cancelled, and sorts the outcome into result_ and error_. The curl callbacks
 * fill the body and the date on that same thread, so these fields belong to the worker until done_
 * is set. The destructor cancels, wakes and joins the worker before the Transfer it uses is
 * destroyed.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

#include "engine/base/LoadedLibrary.h"
#include "engine/net/ServerDateHeader.h"

namespace engine {
namespace {

// libcurl and what it brings (TLS, Kerberos, LDAP, some thirty libraries) is loaded on the first
// request, on its worker thread, so a run that makes no request pays nothing for it and the first
// frame never waits for it.
struct Curl {
  // The types come from curl's own header, so they follow its declarations. A new function needs a
  // pointer here and a Find in Load.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  std::string problem;  // why it could not be loaded; empty when it was

  // Null, with the reason in problem, when the library or one of its functions is missing.
  static const Curl& Get() {
    // Initialised once even if several workers arrive together: the others wait for the first. A
    // failure is kept as well, so later requests report the same problem without trying again.
    static const Curl curl = Load();
    return curl;
  }

 private:
  static Curl Load() {
    Curl c;
    LoadedLibrary library("libcurl.so.4");
    if (!library.Problem().empty()) {
      c.problem = "the HTTP client library cannot be loaded (" + library.Problem() + ")";
      return c;
    }
    library.Find(c.global_init, "curl_global_init");
    library.Find(c.easy_init, "curl_easy_init");
    library.Find(c.easy_setopt, "curl_easy_setopt");
    library.Find(c.easy_getinfo, "curl_easy_getinfo");
    library.Find(c.easy_cleanup, "curl_easy_cleanup");
    library.Find(c.easy_strerror, "curl_easy_strerror");
    library.Find(c.multi_init, "curl_multi_init");
    library.Find(c.multi_add_handle, "curl_multi_add_handle");
    library.Find(c.multi_remove_handle, "curl_multi_remove_handle");
    library.Find(c.multi_perform, "curl_multi_perform");
    library.Find(c.multi_info_read, "curl_multi_info_read");
    library.Find(c.multi_poll, "curl_multi_poll");
    library.Find(c.multi_wakeup, "curl_multi_wakeup");
    library.Find(c.multi_cleanup, "curl_multi_cleanup");
    if (!library.Complete()) {
      c.problem = "the HTTP client library is too old (it lacks functions the game uses)";
      return c;
    }
    // Runs inside the initialisation of the static in Get, so one thread does it, before any
    // handle exists.
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }
};

}  // namespace

struct HttpRequest::Transfer {
  std::string url;
  HttpRequest::Options options;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;  // set under wake, so that cancelling can wake the worker at any time
  std::mutex wake;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // No handles also covers a library that failed to load, whose function pointers are null.
    if (!easy && !multi) return;
    const Curl& curl = Curl::Get();
    // The easy handle has to leave the multi handle before either is cleaned up.
    if (multi && easy) curl.multi_remove_handle(multi, easy);
    if (easy) curl.easy_cleanup(easy);
    if (multi) curl.multi_cleanup(multi);
  }

  // Returning less than was offered makes curl abort with a write error, so the flag records that
  // size was the cause. With a limit of 1000 and 900 bytes held, a piece of 200 is refused whole.
  // This also catches responses that declare no length in advance.
  static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    if (request->body_.size() + bytes > request->maxBodyBytes_) {
      request->bodyTooLarge_ = true;
      return 0;  // ends the transfer
    }
    request->body_.append(data, bytes);
    return bytes;
  }

  // Called for each header line, those of redirects included, so the last date received stays. The
  // clock is read as the line arrives, before the body can add its own delay.
  static size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    if (auto date = ServerDateHeader::ValueOfLine(std::string_view(data, bytes)))
      request->date_ = ServerDate{std::move(*date), std::chrono::steady_clock::now()};
    return bytes;
  }
};

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Options& options) {
  return std::unique_ptr<HttpRequest>(new HttpRequest(url, options));
}

HttpRequest::HttpRequest(const std::string& url, const Options& options)
    : transfer_(std::make_unique<Transfer>()), maxBodyBytes_(options.maxBodyBytes) {
  transfer_->url = url;
  transfer_->options = options;
  // Started last, because the worker may read the url and options at once. It keeps this, so the
  // object must stay where it is.
  worker_ = std::thread([this] { Run(); });
}

HttpRequest::~HttpRequest() {
  if (worker_.joinable()) {
    // Set before looking at multi: if the worker has not made it yet, there is nothing to wake,
    // and its loop sees the flag before the first step. Otherwise the wakeup ends a poll that
    // could last up to a second.
    cancelled_.store(true);
    {
      std::lock_guard lock(transfer_->wake);
      if (transfer_->multi) Curl::Get().multi_wakeup(transfer_->multi);
    }
    worker_.join();
  }
}

bool HttpRequest::Prepare() {
  Transfer& t = *transfer_;
  const Curl& curl = Curl::Get();
  if (!curl.problem.empty()) {
    error_ = curl.problem;
    return false;
  }
  t.easy = curl.easy_init();
  {
    std::lock_guard lock(t.wake);
    t.multi = curl.multi_init();
  }
  if (!t.easy || !t.multi) {
    error_ = "the HTTP client could not start";
    return false;
  }
  // easy_setopt is variadic and converts nothing, so each value must already have the exact type
  // curl reads: long for numbers and flags, curl_off_t for the large size.
  const auto set = [&](CURLoption option, auto value) { curl.easy_setopt(t.easy, option, value); };
  const Options& options = t.options;
  set(CURLOPT_URL, t.url.c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  set(CURLOPT_USERAGENT, "Tavro");
  // Cancelling does not wait for a name lookup that hangs: the game may be quitting.
  set(CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_ERRORBUFFER, t.errorText);
  set(CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  curl.multi_add_handle(t.multi, t.easy);
  return true;
}

void HttpRequest::Run() {
  if (!Prepare()) {
    result_ = Result::ConnectionError;
    done_.store(true, std::memory_order_release);
    return;
  }
  Transfer& t = *transfer_;
  const Curl& curl = Curl::Get();
  CURLcode code = CURLE_OK;
  // Tells a real outcome from a loop left early, as code reads CURLE_OK in both cases.
  bool finished = false;
  while (!cancelled_.load()) {
    int running = 0;
    if (curl.multi_perform(t.multi, &running) != CURLM_OK) break;
    // Nothing running means the transfer has ended, well or badly; which one is known only from
    // the message queue.
    if (running == 0) {
      int queued = 0;
      while (CURLMsg* message = curl.multi_info_read(t.multi, &queued))
        if (message->msg == CURLMSG_DONE) {
          code = message->data.result;
          finished = true;
        }
      break;
    }
    // Sleeps until there is network activity, a wakeup from the destructor or 1000 ms have passed.
    if (curl.multi_poll(t.multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
  }

  curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status_);
  long redirects = 0;
  curl.easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
  redirected_ = redirects > 0;
  if (!finished) {
    result_ = Result::ConnectionError;
    error_ = cancelled_.load() ? "cancelled" : "the HTTP client failed";
  } else if (code == CURLE_OK) {
    // An error status is still a completed transfer for curl. A 404 becomes ProtocolError with
    // "HTTP status 404", and its body is kept.
    result_ = status_ >= 400 ? Result::ProtocolError : Result::Success;
    if (status_ >= 400) error_ = "HTTP status " + std::to_string(status_);
  } else if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    // Reached when curl refuses the size itself or WriteBody stopped the transfer; the latter's
    // code is only a write error, hence the flag.
    result_ = Result::DataProcessingError;
    error_ = "the response is larger than " + std::to_string(maxBodyBytes_) + " bytes";
  } else {
    result_ = Result::ConnectionError;
    // The buffer starts zeroed, so a first character means curl wrote a specific reason; otherwise
    // its general text for the code serves.
    error_ = t.errorText[0] ? t.errorText : curl.easy_strerror(code);
  }
  // A body cut short by an error is not the server's answer.
  if (result_ == Result::ConnectionError || result_ == Result::DataProcessingError) body_.clear();
  // Must remain the last write: a thread that reads done_ with acquire and sees true also sees
  // every field set above.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
