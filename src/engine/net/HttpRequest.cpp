#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/net/ServerDateHeader.h"

namespace engine {

struct HttpRequest::Transfer {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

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

  static size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    if (auto date = ServerDateHeader::ValueOfLine(std::string_view(data, bytes)))
      request->dateHeader_ = std::move(*date);
    return bytes;
  }
};

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Options& options) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return std::unique_ptr<HttpRequest>(new HttpRequest(url, options));
}

HttpRequest::HttpRequest(const std::string& url, const Options& options)
    : transfer_(std::make_unique<Transfer>()), maxBodyBytes_(options.maxBodyBytes) {
  Transfer& t = *transfer_;
  t.easy = curl_easy_init();
  t.multi = curl_multi_init();
  if (!t.easy || !t.multi) {
    result_ = Result::ConnectionError;
    error_ = "the HTTP client could not start";
    done_.store(true, std::memory_order_release);
    return;
  }
  curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Tavro");
  // Cancelling does not wait for a name lookup that hangs: the game may be quitting.
  curl_easy_setopt(t.easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
  curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
  curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, this);
  curl_multi_add_handle(t.multi, t.easy);
  worker_ = std::thread([this] { Run(); });
}

HttpRequest::~HttpRequest() {
  if (worker_.joinable()) {
    cancelled_.store(true);
    curl_multi_wakeup(transfer_->multi);
    worker_.join();
  }
}

void HttpRequest::Run() {
  Transfer& t = *transfer_;
  CURLcode code = CURLE_OK;
  bool finished = false;
  while (!cancelled_.load()) {
    int running = 0;
    if (curl_multi_perform(t.multi, &running) != CURLM_OK) break;
    if (running == 0) {
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(t.multi, &queued))
        if (message->msg == CURLMSG_DONE) {
          code = message->data.result;
          finished = true;
        }
      break;
    }
    if (curl_multi_poll(t.multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
  }

  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status_);
  if (!finished) {
    result_ = Result::ConnectionError;
    error_ = cancelled_.load() ? "cancelled" : "the HTTP client failed";
  } else if (code == CURLE_OK) {
    result_ = status_ >= 400 ? Result::ProtocolError : Result::Success;
    if (status_ >= 400) error_ = "HTTP status " + std::to_string(status_);
  } else if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    result_ = Result::DataProcessingError;
    error_ = "the response is larger than " + std::to_string(maxBodyBytes_) + " bytes";
  } else {
    result_ = Result::ConnectionError;
    error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  }
  // A body cut short by an error is not the server's answer.
  if (result_ == Result::ConnectionError || result_ == Result::DataProcessingError) body_.clear();
  if (dateHeader_) ServerDateHeader::Remember(*dateHeader_);
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
