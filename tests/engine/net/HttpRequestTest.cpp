/*
 * Runs HttpRequest against small local servers and checks how each ending is reported. Get returns
 * at once while the request goes on by itself; a test then polls with WaitUntilDone and reads the
 * result, status, body, error and date. An answer with an error status, a failure to get an answer
 * and a body over the limit give three different results. A TestHttpServer has to outlive the
 * request made to it, so it is declared first.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/TestHttpServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Polls as a frame loop would, until the request is done or a generous deadline passes.
void WaitUntilDone(const HttpRequest& request) {
  // The deadline turns a hang into a failed check. The loop simply ends then, so the caller still
  // has to look at IsDone or GetResult.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
}

HttpRequest::Options ShortTimeouts() {
  HttpRequest::Options options;
  // The total limit is the shorter of the two, so it is the one that ends a request to a silent
  // server.
  options.connectTimeout = 2s;
  options.totalTimeout = 400ms;
  return options;
}

}  // namespace

TEST(HttpRequest, ReturnsTheBodyStatusAndServerDate) {
  TestHttpServer server({200, "1\n"});
  const auto request = HttpRequest::Get(server.Url() + "/Tavro/tavrowall.txt");
  WaitUntilDone(*request);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::Success);
  EXPECT_FALSE(request->IsError());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), "1\n");
  EXPECT_EQ(server.LastPath(), "/Tavro/tavrowall.txt");
  // Stops the test if there is no date, because the next lines dereference it.
  ASSERT_TRUE(request->Date());
  EXPECT_EQ(request->Date()->header, "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_LE(request->Date()->receivedAt, std::chrono::steady_clock::now());
  EXPECT_FALSE(request->Redirected());
}

TEST(HttpRequest, AFollowedRedirectIsToldWithTheDateOfTheFinalAnswer) {
  TestHttpServer elsewhere({200, "0", true, true, "Thu, 17 Nov 1994 10:00:00 GMT"});
  // The two servers send different dates, so keeping the headers of the first answer would show as
  // 16 instead of 17 November.
  TestHttpServer moved({302, "", true, true, "Wed, 16 Nov 1994 09:00:00 GMT", {}, elsewhere.Url() + "/x"});
  const auto request = HttpRequest::Get(moved.Url() + "/Tavro/tavrowall.txt");
  WaitUntilDone(*request);
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::Success);
  EXPECT_EQ(request->Status(), 200);
  EXPECT_TRUE(request->Redirected());
  ASSERT_TRUE(request->Date());
  EXPECT_EQ(request->Date()->header, "Thu, 17 Nov 1994 10:00:00 GMT");
}

TEST(HttpRequest, AnErrorStatusIsAProtocolError) {
  TestHttpServer server({404, "not here", true, true, "Wed, 16 Nov 1994 09:00:00 GMT"});
  const auto request = HttpRequest::Get(server.Url() + "/missing");
  WaitUntilDone(*request);
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::ProtocolError);
  EXPECT_TRUE(request->IsError());
  EXPECT_EQ(request->Status(), 404);
  ASSERT_TRUE(request->Date());
  EXPECT_EQ(request->Date()->header, "Wed, 16 Nov 1994 09:00:00 GMT") << "the caller decides whether it counts";
}

TEST(HttpRequest, ARefusedConnectionIsAConnectionError) {
  const auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()) + "/x");
  WaitUntilDone(*request);
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
  // No answer came, so there is no status to tell; the reason is in Error instead.
  EXPECT_EQ(request->Status(), 0);
  EXPECT_FALSE(request->Error().empty());
}

TEST(HttpRequest, AServerThatNeverAnswersTimesOutWithoutBlockingTheCaller) {
  TestHttpServer server({200, "", false});
  const auto request = HttpRequest::Get(server.Url() + "/x", ShortTimeouts());
  EXPECT_FALSE(request->IsDone()) << "the request runs on its own thread";
  WaitUntilDone(*request);
  // The request did reach the server, so the error comes from waiting for the answer and not from
  // failing to connect.
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
  EXPECT_TRUE(request->Body().empty());
}

TEST(HttpRequest, DestroyingAnUnfinishedRequestCancelsIt) {
  TestHttpServer server({200, "", false});
  HttpRequest::Options patient;
  // Far above the 30 s allowed at the end, so the test cannot pass by running into the timeout.
  patient.totalTimeout = 120s;
  const auto begin = std::chrono::steady_clock::now();
  {
    // The inner scope destroys the request before the time is measured. Waiting until the server
    // has seen it makes sure that it is cancelled in mid-flight.
    const auto request = HttpRequest::Get(server.Url() + "/x", patient);
    while (server.Requests() == 0) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(request->IsDone());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 30s) << "a cancelled request must not wait for its timeout";
}

TEST(HttpRequest, ABodyLargerThanAllowedIsRefused) {
  const std::string big(5000, '1');
  // With a Content-Length the size is announced before the body; without one it shows only as the
  // bytes arrive. Both ways must end in the same refusal, with no partial body left.
  for (const bool sendLength : {true, false}) {
    SCOPED_TRACE(sendLength ? "with Content-Length" : "without Content-Length");
    TestHttpServer server({200, big, true, sendLength});
    const auto request = HttpRequest::Get(server.Url() + "/x");
    WaitUntilDone(*request);
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::DataProcessingError);
    EXPECT_TRUE(request->Body().empty());
    EXPECT_NE(request->Error().find("4096"), std::string::npos) << request->Error();
  }
  TestHttpServer server({200, std::string(4096, '7')});
  const auto request = HttpRequest::Get(server.Url() + "/x");
  WaitUntilDone(*request);
  EXPECT_EQ(request->GetResult(), HttpRequest::Result::Success) << "exactly the limit is fine";
  EXPECT_EQ(request->Body().size(), 4096u);
}

TEST(HttpRequest, OnlyWebAddressesAreFetched) {
  // A refused address still yields a request that becomes done and carries an error, so callers
  // need no separate path for it.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
    SCOPED_TRACE(url);
    const auto request = HttpRequest::Get(url);
    WaitUntilDone(*request);
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_TRUE(request->Body().empty());
  }
}
