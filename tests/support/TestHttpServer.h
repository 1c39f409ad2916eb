#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1, on a port the system picks, that answers every request with the
// same reply from its own thread. It can also hold connections open without ever answering.
class TestHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool answer = true;      // false: read the request and never reply
    bool sendLength = true;  // false: no Content-Length; the body ends when the connection closes
    std::string date = "Tue, 15 Nov 1994 08:12:31 GMT";
    std::chrono::milliseconds delay{0};  // how long the reply waits after the request has come
    std::string location = {};           // a Location header: where a redirect sends the client
  };

  explicit TestHttpServer(Reply reply) : reply_(std::move(reply)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (listen_ < 0 || bind(listen_, Address(address), sizeof address) != 0 || listen(listen_, 8) != 0 ||
        pipe(wake_) != 0)
      throw std::runtime_error("the test HTTP server cannot listen");
    socklen_t length = sizeof address;
    getsockname(listen_, Address(address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~TestHttpServer() {
    const char stop = 1;
    [[maybe_unused]] const auto written = write(wake_[1], &stop, 1);
    thread_.join();
    for (int held : held_) close(held);
    close(listen_);
    close(wake_[0]);
    close(wake_[1]);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  uint16_t Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_.load(); }
  std::string LastPath() const {
    std::lock_guard lock(mutex_);
    return lastPath_;
  }

  // A port on 127.0.0.1 that nothing listens on: connecting to it is refused.
  static uint16_t RefusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, Address(address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, Address(address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

 private:
  static sockaddr* Address(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

  // Waits for fd to be readable; false once the server is stopping.
  bool WaitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {}
    return (fds[1].revents & POLLIN) == 0;
  }

  // Waits up to `time`; false when the server is stopping meanwhile.
  bool WaitStop(std::chrono::milliseconds time) const {
    pollfd wake{wake_[0], POLLIN, 0};
    return poll(&wake, 1, static_cast<int>(time.count())) == 0;
  }

  void Serve() {
    while (WaitReadable(listen_)) {
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      {
        std::lock_guard lock(mutex_);
        const size_t start = request.find(' ') + 1, end = request.find(' ', start);
        lastPath_ = start > 0 && end != std::string::npos ? request.substr(start, end - start) : "";
      }
      ++requests_;
      if (!reply_.answer) {
        held_.push_back(client);
        continue;
      }
      if (reply_.delay.count() > 0 && !WaitStop(reply_.delay)) {
        close(client);
        break;
      }
      std::string response = "HTTP/1.1 " + std::to_string(reply_.status) + " Test\r\nContent-Type: text/plain\r\n";
      if (!reply_.date.empty()) response += "Date: " + reply_.date + "\r\n";
      if (!reply_.location.empty()) response += "Location: " + reply_.location + "\r\n";
      if (reply_.sendLength) response += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
      response += "Connection: close\r\n\r\n" + reply_.body;
      for (size_t sent = 0; sent < response.size();) {
        const ssize_t put = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<size_t>(put);
      }
      close(client);
    }
  }

  Reply reply_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
  std::vector<int> held_;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string lastPath_;
};
