/*
 * Starts a real WebServer on a free local port over an io::WebChannel and drives it with an
 * httplib client to check its access rules. Every route wants the 64-character token, posts are
 * refused for a foreign Origin or Host, and file listing and static serving stay inside their
 * folders. The fixture writes the page files and puts an up link back to the temp folder in both
 * served folders. It then binds, runs the server on its own thread and waits until it is ready.
 */
#include "shell/web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "support/temp_dir.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class WebServerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir_, root_, web_ and token_ exist before channel_
  // and server_ take them.
  WebServerTest()
      : root_(dir_.folder("root")),
        web_(dir_.folder("web")),
        channel_(root_),
        server_(channel_, {root_, web_, token_}) {
    // The page says token=__VESTREL_TOKEN__, and EveryRequestNeedsTheToken expects the served page
    // to hold token= with the real token instead.
    dir_.write("web/index.html", "<script src=\"/app/main.js?token=__VESTREL_TOKEN__\"></script>");
    dir_.write("web/main.js", "// page");
    dir_.write("secret.txt", "secret");
    dir_.folder("root/plans");
    // Both links point at the temp folder's top, which holds secret.txt, so following them would
    // leave root and web.
    fs::create_symlink(dir_.path(), fs::path(root_) / "up");
    fs::create_symlink(dir_.path(), fs::path(web_) / "up");
    // Port 0 lets the system pick a free port, and bind answers the one it took.
    port_ = server_.bind(0);
    serving_ = std::thread([this] { server_.run(); });
    server_.waitUntilReady();
  }
  ~WebServerTest() override {
    channel_.close();
    server_.stop();
    // join waits for run() to return, which comes only after stop().
    serving_.join();
  }

  httplib::Client client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(5, 0);
    return c;
  }
  std::string withToken(const std::string& path) const {
    // Adds the token as the first or as a further query parameter, so /api/files?dir=plans becomes
    // /api/files?dir=plans&token=....
    return path + (path.find('?') == std::string::npos ? "?" : "&") + "token=" + token_;
  }
  std::string self() const { return "http://127.0.0.1:" + std::to_string(port_); }

  test::TempDir dir_;
  std::string root_, web_;
  std::string token_ = randomToken();
  io::WebChannel channel_;
  WebServer server_;
  int port_ = 0;
  std::thread serving_;
};

// -1 means no response at all, as on a failed connection or a timeout, so it never equals an HTTP
// status.
int status(const httplib::Result& r) { return r ? r->status : -1; }

TEST_F(WebServerTest, EveryRequestNeedsTheToken) {
  ASSERT_GT(port_, 0);
  ASSERT_EQ(token_.size(), 64u);
  httplib::Client c = client();
  std::string wrong = token_;
  // Changing one character keeps the length at 64, and the 63-character prefix below checks that a
  // shorter match is also refused.
  wrong[10] = wrong[10] == 'a' ? 'b' : 'a';
  for (const char* path : {"/", "/app/main.js", "/api/drawing", "/api/pending", "/api/files", "/api/events"}) {
    EXPECT_EQ(status(c.Get(path)), 403) << path;
    EXPECT_EQ(status(c.Get(std::string(path) + "?token=" + wrong)), 403) << path;
    EXPECT_EQ(status(c.Get(std::string(path) + "?token=" + token_.substr(0, 63))), 403) << path;
  }
  EXPECT_EQ(status(c.Get(withToken("/api/pending"))), 200);
  // The token is accepted either as a query parameter or as the X-Vestrel-Token header.
  EXPECT_EQ(status(c.Get("/api/pending", {{"X-Vestrel-Token", token_}})), 200);
  // The page has the token written into it for the files it loads.
  httplib::Result page = c.Get(withToken("/"));
  ASSERT_EQ(status(page), 200);
  EXPECT_NE(page->body.find("token=" + token_), std::string::npos);
}

TEST_F(WebServerTest, RefusedAnswersDoNothing) {
  // command blocks on this thread until an answer comes. Polling pending() up to 500 times at 10
  // ms waits for the question to appear.
  auto typed = std::async(std::launch::async, [&] { return channel_.command("\nCommand: "); });
  nlohmann::json pending;
  for (int i = 0; i < 500 && pending.is_null(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pending = channel_.pending();
  }
  ASSERT_FALSE(pending.is_null());
  const std::string body = nlohmann::json{{"interaction", pending["interaction"]}, {"line", "QUIT"}}.dump();
  httplib::Client c = client();
  // These are refused in turn: no token, a foreign Origin, the right host on another port, a
  // foreign Host header, and a break post without a token.
  EXPECT_EQ(status(c.Post("/api/answer", body, "application/json")), 403);
  EXPECT_EQ(status(c.Post("/api/answer", {{"X-Vestrel-Token", token_}, {"Origin", "http://evil.example"}}, body,
                          "application/json")),
            403);
  EXPECT_EQ(status(c.Post("/api/answer", {{"X-Vestrel-Token", token_}, {"Origin", "http://127.0.0.1:1"}}, body,
                          "application/json")),
            403);
  EXPECT_EQ(status(c.Post("/api/answer", {{"X-Vestrel-Token", token_}, {"Host", "evil.example"}}, body,
                          "application/json")),
            403);
  EXPECT_EQ(status(c.Post("/api/break", body, "application/json")), 403);
  // After all the refusals the command is still waiting, no break is set, and the question is
  // still pending.
  EXPECT_EQ(typed.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  EXPECT_FALSE(channel_.breakRequested());
  EXPECT_FALSE(channel_.pending().is_null());

  // From the page itself, it goes through.
  EXPECT_EQ(status(c.Post("/api/answer", {{"X-Vestrel-Token", token_}, {"Origin", self()}}, body, "application/json")),
            200);
  EXPECT_EQ(typed.get(), "QUIT");
  // With no Origin header the token alone gets past the 403 checks, but the interaction was
  // already answered, so the answer is refused with 409.
  EXPECT_EQ(status(c.Post("/api/answer", {{"X-Vestrel-Token", token_}}, body, "application/json")), 409);
  // The progress window's Cancel from the page is the break key.
  EXPECT_EQ(status(c.Post("/api/break", {{"X-Vestrel-Token", token_}}, "{}", "application/json")), 200);
  EXPECT_TRUE(channel_.breakRequested());
}

TEST_F(WebServerTest, PathsStayInsideTheirFolder) {
  httplib::Client c = client();
  httplib::Result list = c.Get(withToken("/api/files"));
  ASSERT_EQ(status(list), 200);
  EXPECT_NE(list->body.find("plans"), std::string::npos);
  // Links such as up are left out of the listing.
  EXPECT_EQ(list->body.find("\"up\""), std::string::npos);  // links are not listed
  EXPECT_EQ(status(c.Get(withToken("/api/files?dir=plans"))), 200);
  // Parent steps, an absolute path, the link and an encoded .. are all refused with 403.
  for (const char* dir : {"..", "plans/../..", "/etc", "up", "%2e%2e"})
    EXPECT_EQ(status(c.Get(withToken(std::string("/api/files?dir=") + dir))), 403) << dir;

  EXPECT_EQ(status(c.Get(withToken("/app/main.js"))), 200);
  // Any status other than 200 passes, but no body may carry the secret.
  for (const char* path : {"/app/up/secret.txt", "/app/%2e%2e/secret.txt", "/app/..%2fsecret.txt"}) {
    httplib::Result r = c.Get(withToken(path));
    EXPECT_NE(status(r), 200) << path;
    if (r) {
      EXPECT_EQ(r->body.find("secret\n"), std::string::npos) << path;
    }
  }
}

// Texts of different lengths, including an empty one, never compare equal, and two tokens are
// never the same.
TEST(SameSecret, ComparesWholeTexts) {
  EXPECT_TRUE(sameSecret("abc", "abc"));
  EXPECT_FALSE(sameSecret("abc", "abd"));
  EXPECT_FALSE(sameSecret("abc", "ab"));
  EXPECT_FALSE(sameSecret("", "a"));
  EXPECT_NE(randomToken(), randomToken());
}

}  // namespace
}  // namespace shell
