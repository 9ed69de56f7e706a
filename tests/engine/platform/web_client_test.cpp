// Web client against a local server: answers, limits, refused schemes, offline, main-thread delivery.
#include "eng/platform/web_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "eng/platform/main_thread.h"
#include "eng/platform/reachability.h"
#include "http_test_server.h"
#include "temp_dir.h"

namespace eng {
namespace {

// Runs real requests against a local server and checks what comes back. A test registers its
// routes first, then calls Fetch, which turns the asynchronous Get into a blocking call by
// draining the main-thread queue until the callback has run. The thread running the test plays the
// main thread, so nothing is delivered unless the test itself drains. Where a request must not go
// out at all, the server's request counter is the proof.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Clear();
    MainThread::MarkMainThread();
  }
  void TearDown() override {
    // The offline switch is static and outlives the fixture; left on, it would make later tests
    // fail with Offline.
    Reachability::SetSimulatedOffline(false);
    MainThread::Clear();
  }

  // Drains the main-thread queue until the request's answer arrives (or 5 s of real time pass).
  WebResponse Fetch(WebRequest request) {
    std::optional<WebResponse> answer;
    std::thread::id deliveredOn;
    client_.Get(std::move(request), [&](const WebResponse& r) {
      answer = r;
      deliveredOn = std::this_thread::get_id();
    });
    // Even a request that is refused at once must wait for the queue, so a caller can rely on Get
    // returning before its callback runs.
    EXPECT_FALSE(answer.has_value()) << "delivered inside Get";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      // The callback runs inside this call, on this thread, so answer and deliveredOn need no
      // lock.
      MainThread::Drain(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answer.has_value()) << "no answer";
    EXPECT_EQ(deliveredOn, std::this_thread::get_id()) << "not delivered on the main thread";
    return answer.value_or(WebResponse{});
  }

  test::HttpTestServer server_;
  // Declared after server_, so it is destroyed first, while the server still exists.
  WebClient client_;
};

TEST_F(WebClientTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
  server_.Route("/text", {200, "hello world"});
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  server_.Route("/bytes", {200, std::string("\x00\x01\xff", 3)});
  server_.Route("/missing", {404, "nope"});
  // The client follows the redirect itself, so the caller sees the status and body of /text, not
  // the 302.
  server_.Route("/moved", {302, "", "Location: /text\r\n"});

  struct Case {
    const char* path;
    WebError error;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {"/text", WebError::None, 200, "hello world"},
      {"/bytes", WebError::None, 200, std::string("\x00\x01\xff", 3)},
      {"/missing", WebError::HttpStatus, 404, "nope"},
      {"/moved", WebError::None, 200, "hello world"},
  };
  for (const Case& c : cases) {
    const WebResponse r = Fetch({server_.Url(c.path)});
    EXPECT_EQ(r.error, c.error) << c.path << ": " << r.message;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
  }
}

TEST_F(WebClientTest, SlowServerTimesOut) {
  server_.Route("/slow", {200, "late", {}, std::chrono::milliseconds(3000)});
  WebRequest request{server_.Url("/slow")};
  // The server waits 3 s and the client gives up after 0.3 s. Finishing in under 2 s shows that
  // the client did not sit out the full delay.
  request.timeoutSeconds = 0.3f;
  const auto started = std::chrono::steady_clock::now();
  const WebResponse r = Fetch(request);
  EXPECT_EQ(r.error, WebError::Timeout) << r.message;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(WebClientTest, BodyOverTheLimitIsRefused) {
  server_.Route("/big", {200, std::string(100000, 'x')});
  WebRequest request{server_.Url("/big")};
  request.maxBytes = 1000;
  EXPECT_EQ(Fetch(request).error, WebError::TooLarge);
}

TEST_F(WebClientTest, OnlyHttpAndHttpsUnlessFileIsAllowed) {
  test::TempDir dir;
  { std::ofstream(dir / "local.json") << "{\"a\":1}"; }
  const std::string fileUrl = WebClient::FileUrl(dir / "local.json");
  const int before = server_.Requests();

  EXPECT_EQ(Fetch({fileUrl}).error, WebError::RefusedScheme);
  EXPECT_EQ(Fetch({"ftp://127.0.0.1/x"}).error, WebError::RefusedScheme);
  EXPECT_EQ(Fetch({"javascript:alert(1)"}).error, WebError::RefusedScheme);

  WebRequest allowed{fileUrl};
  allowed.allowFile = true;
  const WebResponse r = Fetch(allowed);
  EXPECT_TRUE(r.Ok()) << r.message;
  EXPECT_EQ(r.body, "{\"a\":1}");

  // A server may not redirect us onto the local disk, even when file reading is allowed.
  server_.Route("/to-file", {302, "", "Location: " + fileUrl + "\r\n"});
  WebRequest redirected{server_.Url("/to-file")};
  redirected.allowFile = true;
  const WebResponse bounced = Fetch(redirected);
  EXPECT_FALSE(bounced.Ok());
  EXPECT_NE(bounced.body, "{\"a\":1}");
  // Only /to-file reached the server: the three refused links and the permitted file read sent it
  // nothing.
  EXPECT_EQ(server_.Requests(), before + 1);
}

TEST_F(WebClientTest, SimulatedOfflineSendsNothing) {
  server_.Route("/text", {200, "hello"});
  Reachability::SetSimulatedOffline(true);
  EXPECT_FALSE(Reachability::IsInternetReachable());
  EXPECT_EQ(Fetch({server_.Url("/text")}).error, WebError::Offline);
  EXPECT_EQ(server_.Requests(), 0);
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
  server_.Route("/slow", {200, "late", {}, std::chrono::milliseconds(200)});
  bool called = false;
  WebRequestHandle handle = client_.Get({server_.Url("/slow")}, [&](const WebResponse&) { called = true; });
  EXPECT_TRUE(handle.IsPending());
  handle.Cancel();
  // The answer is due after 200 ms, so 500 ms of draining leaves ample time for a callback that
  // was not really cancelled to show up.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) {
    MainThread::Drain(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(called);
  EXPECT_FALSE(handle.IsPending());
}

}  // namespace
}  // namespace eng
