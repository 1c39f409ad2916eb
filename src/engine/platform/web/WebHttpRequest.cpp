// HttpRequest in the browser: the browser's own fetch (emscripten's fetch API) runs the GET while
// the page goes on, and calls back on the main thread. A request the browser refuses, a
// cross-origin one without the server's consent or plain HTTP from a secure page, arrives as a
// failure with no status, which is a connection error as any other unreachable server.
#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/ServerDateHeader.h"

namespace engine {
namespace {

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// The headers of a response, one "name: value\r\n" line after another (only those a cross-origin
// response exposes).
std::optional<std::string> DateOf(emscripten_fetch_t* fetch) {
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return std::nullopt;
  std::vector<char> headers(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  std::string_view rest(headers.data(), std::strlen(headers.data()));
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (auto date = ServerDateHeader::ValueOfLine(line)) return date;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

struct HttpRequest::Transfer {
  // Open until its callback comes: emscripten cannot cancel a fetch in flight (closing it early
  // would leave the browser writing into freed memory), so a request destroyed before the answer
  // only detaches from it, and the callback closes it.
  emscripten_fetch_t* fetch = nullptr;

  static void Finished(emscripten_fetch_t* fetch) {
    if (auto* request = static_cast<HttpRequest*>(fetch->userData)) Complete(*request, *fetch);
    emscripten_fetch_close(fetch);
  }

  static void Complete(HttpRequest& request, emscripten_fetch_t& fetch) {
    request.transfer_->fetch = nullptr;
    request.status_ = fetch.status;
    if (request.status_ == 0) {
      request.result_ = Result::ConnectionError;
      request.error_ = "no answer (unreachable, refused by the browser, or timed out)";
    } else if (fetch.numBytes > request.maxBodyBytes_) {
      request.result_ = Result::DataProcessingError;
      request.error_ = "the response is larger than " + std::to_string(request.maxBodyBytes_) + " bytes";
    } else {
      request.result_ = request.status_ >= 400 ? Result::ProtocolError : Result::Success;
      if (request.status_ >= 400) request.error_ = "HTTP status " + std::to_string(request.status_);
      request.body_.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
    }
    if (auto date = DateOf(&fetch)) request.date_ = ServerDate{std::move(*date), std::chrono::steady_clock::now()};
    request.done_.store(true, std::memory_order_release);
  }
};

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Options& options) {
  return std::unique_ptr<HttpRequest>(new HttpRequest(url, options));
}

HttpRequest::HttpRequest(const std::string& url, const Options& options)
    : transfer_(std::make_unique<Transfer>()), maxBodyBytes_(options.maxBodyBytes) {
  if (!IsWebAddress(url)) {
    result_ = Result::ConnectionError;
    error_ = "only http:// and https:// addresses are fetched";
    done_.store(true);
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(options.totalTimeout.count());
  attributes.userData = this;
  attributes.onsuccess = &Transfer::Finished;
  attributes.onerror = &Transfer::Finished;
  transfer_->fetch = emscripten_fetch(&attributes, url.c_str());
  if (!transfer_->fetch) {
    result_ = Result::ConnectionError;
    error_ = "the browser did not start the request";
    done_.store(true);
  }
}

HttpRequest::~HttpRequest() {
  if (!IsDone() && transfer_->fetch) transfer_->fetch->userData = nullptr;
}

}  // namespace engine
