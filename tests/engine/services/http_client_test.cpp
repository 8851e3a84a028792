/*
 * Checks the HTTP client against a real server on the loopback interface that runs in its own
 * thread. Get starts a request and returns a shared object, and the test then calls Poll until
 * that object is done and reads its result, status, body and error. A request completes in Poll or
 * when its client is destroyed, not inside Get. Statuses such as 404 count as protocol errors,
 * while refused connections, timeouts and oversized bodies count as connection errors.
 */
#include "engine/services/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace cr {
namespace {

using namespace std::chrono_literals;

// A plain HTTP server on a free loopback port, serving a fixed set of routes from its own thread.
class LoopbackServer {
 public:
  // All routes are registered before the thread starts, so the server is not changed while it is
  // serving.
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    server_.Get("/language", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Accept-Language"), "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok"); });
    server_.Get("/exactly-the-limit", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(HttpClient::kMaxBodyBytes, 'x'), "text/plain");
    });
    // One byte over the limit, with the length announced in the header, so the client can refuse
    // it before the body arrives.
    server_.Get("/declared-too-large", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    // No length announced: the limit is only seen while the body arrives.
    server_.Get("/streamed-too-large", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        // The offset is the number of bytes sent so far. Chunks of 64 KiB follow until it exceeds
        // the limit, and then the body ends normally, so a client that did not count would see a
        // success.
        if (offset > HttpClient::kMaxBodyBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(64 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
      stalled_ = true;
      // Holds the answer back until the destructor releases it, with 5 seconds as the upper bound
      // so that the handler thread ends in any case.
      const auto giveUp = std::chrono::steady_clock::now() + 5s;
      while (!release_ && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
      response.set_content("late", "text/plain");
    });
    // Binding happens here and not in the thread, so the port is known, and Url is usable, as soon
    // as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  ~LoopbackServer() {
    // Comes first so that a handler waiting in /stall can return; otherwise the join below would
    // wait until that handler gives up.
    release_ = true;
    // stop() is a no-op until the listening loop runs.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    server_.stop();
    thread_.join();
  }

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  bool Stalled() const { return stalled_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Both flags are shared between the test's thread and the server's handler threads, hence
  // atomic.
  std::atomic<bool> stalled_{false};
  std::atomic<bool> release_{false};
};

// Polls like the main loop does until `done` holds, for at most a few seconds.
template <class Condition>
bool PollUntil(HttpClient& client, Condition done) {
  // The deadline makes a request that does not finish into a failed assertion and not a hanging
  // test. The condition is checked before each Poll, so one that already holds needs no polling.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  return PollUntil(client, [&] { return request.IsDone(); });
}

class HttpClientTest : public testing::Test {
 protected:
  // Declared before the client and so destroyed after it: the client drops its requests while the
  // server still exists.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, SuccessReturnsTheBody) {
  const auto request = client.Get(server.Url("/ok"));
  // Holds however fast the server answers, because completion is only handed over by Poll. Callers
  // can therefore attach to the request before it finishes.
  EXPECT_FALSE(request->IsDone());
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->result, HttpResult::Success);
  EXPECT_EQ(request->status, 200);
  EXPECT_EQ(request->body, "hello");
  EXPECT_TRUE(request->error.empty());
  EXPECT_TRUE(request->done->IsDone());
}

TEST_F(HttpClientTest, RequestHeadersReachTheServer) {
  const auto request = client.Get(server.Url("/language"), {{"Accept-Language", "Arabic"}});
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->result, HttpResult::Success);
  EXPECT_EQ(request->body, "Arabic");
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
  const auto request = client.Get(server.Url("/moved"));
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->result, HttpResult::Success);
  EXPECT_EQ(request->body, "hello");
}

TEST_F(HttpClientTest, ErrorStatusesAreProtocolErrors) {
  const auto missing = client.Get(server.Url("/missing"));
  const auto broken = client.Get(server.Url("/broken"));
  ASSERT_TRUE(PollUntil(client, [&] { return missing->IsDone() && broken->IsDone(); }));
  EXPECT_EQ(missing->result, HttpResult::ProtocolError);
  EXPECT_EQ(missing->status, 404);
  // An error status still delivers the body the server sent, together with an error text.
  EXPECT_EQ(missing->body, "not here");
  EXPECT_FALSE(missing->error.empty());
  EXPECT_EQ(broken->result, HttpResult::ProtocolError);
  EXPECT_EQ(broken->status, 500);
}

// The limit itself is allowed and one byte more is not. A refused body is thrown away completely,
// so a caller does not find a truncated one.
TEST_F(HttpClientTest, BodiesAboveTheLimitAreRefused) {
  const auto atLimit = client.Get(server.Url("/exactly-the-limit"));
  const auto declared = client.Get(server.Url("/declared-too-large"));
  const auto streamed = client.Get(server.Url("/streamed-too-large"));
  ASSERT_TRUE(PollUntil(client, [&] { return atLimit->IsDone() && declared->IsDone() && streamed->IsDone(); }));
  EXPECT_EQ(atLimit->result, HttpResult::Success);
  EXPECT_EQ(atLimit->body.size(), HttpClient::kMaxBodyBytes);
  for (const auto& request : {declared, streamed}) {
    SCOPED_TRACE(request->url);
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_EQ(request->error, "response body too large");
    EXPECT_TRUE(request->body.empty());
  }
}

TEST_F(HttpClientTest, ATotalTimeoutEndsAStalledRequest) {
  // The server accepts and then says nothing, so the connection succeeds and the long connect
  // limit plays no part; only the 50 ms total can end the request.
  const auto request = client.Get(server.Url("/stall"), {}, {.connect = 10s, .total = 50ms});
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_FALSE(request->error.empty());
}

TEST_F(HttpClientTest, AServerThatStopsSendingEndsTheRequestWithoutATotalLimit) {
  const HttpTimeouts defaults;
  EXPECT_GT(defaults.total.count(), 0) << "a stalled request must not stay pending for ever";
  // A total of 0 switches the overall limit off, which leaves the stall limit of 1 s. The bound of
  // 4 s below lies between that and the 5 s after which the server would answer.
  const auto request = client.Get(server.Url("/stall"), {}, {.total = 0ms, .stall = 1s});
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->result, HttpResult::ConnectionError);  // the server would answer after 5 s
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

// A request that starts on https may only be redirected to https, while one that starts on http
// may go to either. The scheme is compared without regard to case.
TEST(HttpClientRedirects, NeverLeadFromHttpsDownToHttp) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://example.org/motd", "https"},
      {"HTTPS://example.org/motd", "https"},
      {"http://example.org/motd", "http,https"},
  };
  for (const auto& [url, protocols] : rows) EXPECT_STREQ(HttpClient::RedirectProtocols(url), protocols) << url;
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsRequestsInFlight) {
  auto doomed = std::make_unique<HttpClient>();
  const auto request = doomed->Get(server.Url("/stall"));
  // Waits until the handler is running, so that the client is destroyed with a request that has
  // really reached the server.
  ASSERT_TRUE(PollUntil(*doomed, [&] { return server.Stalled(); }));
  EXPECT_FALSE(request->IsDone());
  doomed.reset();
  // The request is shared and outlives its client. Destruction has to complete it, or whoever
  // waits on done would wait without end.
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_EQ(request->error, "request aborted");
  EXPECT_TRUE(request->done->IsDone());
}

// A bound socket that never listens: connecting to it is refused at once.
class ClosedPort {
 public:
  // The address asks for port 0, so the system picks a free one, and getsockname reads back which.
  // The socket stays open for the object's lifetime so that no other program is given the port
  // meanwhile.
  ClosedPort() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { close(socket_); }
  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

// Covers addresses that cannot be used as well as a port that refuses. Even those are not done
// when Get returns, so callers handle every failure in one place, after Poll. The status stays 0
// because no response came.
TEST(HttpClient, RequestsThatCannotSucceedAreConnectionErrorsCompletedByPoll) {
  ClosedPort closed;
  struct Row {
    std::string url;
    HttpHeaders headers;
  };
  const Row kRows[] = {
      {"", {}},
      {"http://127.0.0.1:" + std::to_string(closed.port()) + "/", {}},
      {"not a url", {}},
      {"file:///etc/hostname", {}},  // only http and https are spoken
      {"http://127.0.0.1:" + std::to_string(closed.port()) + "/", {{"X-Test", "a\r\nInjected: yes"}}},
      {"http://127.0.0.1:" + std::to_string(closed.port()) + "/", {{"Bad:Name", "x"}}},
  };
  HttpClient client;
  for (const Row& row : kRows) {
    SCOPED_TRACE("url: " + row.url);
    const auto request = client.Get(row.url, row.headers);
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->done->IsDone());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_EQ(request->status, 0);
    EXPECT_FALSE(request->error.empty());
    EXPECT_TRUE(request->done->IsDone());
  }
}

}  // namespace
}  // namespace cr
