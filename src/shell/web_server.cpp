/*
 * Serves the browser page, its built files and a JSON API over loopback with cpp-httplib. Impl
 * owns the options, the server and the bound port, and holds a reference to the session's
 * WebChannel. The constructor canonicalises the two folders and registers the routes; bind() then
 * fixes the port, and run() blocks while serving. A pre-routing handler checks Host, Origin and
 * token before any route runs, and those checks compare against the bound port. Drawing, menu,
 * pending interaction, answers and events all go through the channel, and every path a request
 * names goes through io::confinedPath.
 */
#include "shell/web_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "io/confined_path.h"
#include "shell/web_menu.h"

namespace shell {

namespace fs = std::filesystem;
using nlohmann::json;

// Each byte becomes two lowercase hex digits, high nibble first, so byte 0xA7 gives "a7" and a
// full read gives 64 characters; a short read returns an empty string.
std::string randomToken() {
  std::ifstream in("/dev/urandom", std::ios::binary);
  unsigned char bytes[32];
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return {};
  std::string out;
  static const char* const kHex = "0123456789abcdef";
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Once the lengths match, every byte pair is XORed and ORed into diff, so the loop always runs the
// full length, whether the first or the last byte differs; diff ends at zero only when all bytes
// are equal.
bool sameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

namespace {

// An empty file yields an empty string; nullopt comes only when the file cannot be opened.
std::optional<std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// JSON with its charset named: the HTTP library compresses plain
// "application/json", which for a large drawing takes seconds.
constexpr const char* kJson = "application/json; charset=utf-8";

// The choice rests on the extension alone, compared case-sensitively, so ".HTML" falls through to
// application/octet-stream.
const char* contentType(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  // (Types the HTTP library would compress are avoided for the large files:
  // compressing on loopback costs far more than it saves.)
  if (ext == ".js" || ext == ".mjs") return "application/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".map" || ext == ".json") return kJson;
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".png") return "image/png";
  return "application/octet-stream";
}

void refuse(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(why + "\n", "text/plain; charset=utf-8");
}

}  // namespace

struct WebServer::Impl {
  io::WebChannel& channel;
  WebServerOptions options;
  httplib::Server server;
  int port = 0;

  // Both folders are resolved once here, so confinedPath is always given fixed, absolute bases;
  // weakly_canonical also accepts a folder that does not exist yet.
  Impl(io::WebChannel& c, WebServerOptions o) : channel(c), options(std::move(o)) {
    options.root = fs::weakly_canonical(options.root);
    options.webDir = fs::weakly_canonical(options.webDir);
  }

  // Whether a request may be served: the token, the Host, the Origin.
  bool allowed(const httplib::Request& req, std::string& why) const {
    // Only these two exact Host forms are accepted, port included; until bind() sets the port they
    // both end in ":0".
    const std::string self = "127.0.0.1:" + std::to_string(port);
    const std::string selfName = "localhost:" + std::to_string(port);
    const std::string host = req.get_header_value("Host");
    if (host != self && host != selfName) {
      why = "wrong Host";
      return false;
    }
    // A request without an Origin header passes this step; one that carries it must name this
    // server's own http origin.
    if (req.has_header("Origin")) {
      const std::string origin = req.get_header_value("Origin");
      if (origin != "http://" + self && origin != "http://" + selfName) {
        why = "wrong Origin";
        return false;
      }
    }
    // The header takes precedence, and the query parameter is read only when the header is absent
    // or empty, as on the first load of url().
    std::string token = req.get_header_value("X-Vestrel-Token");
    if (token.empty()) token = req.get_param_value("token");
    if (!sameSecret(token, options.token)) {
      why = "missing or wrong token";
      return false;
    }
    return true;
  }

  void routes() {
    // A browser keeps several connections open and the event stream holds one
    // for good: enough workers that a request never waits for a free one.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Idle keep-alive connections are dropped after two seconds, so they do not hold pool workers
    // for long.
    server.set_keep_alive_timeout(2);
    // Returning Unhandled lets routing go on to the matching route; Handled sends the 403 already
    // set and skips every route.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      std::string why;
      if (allowed(req, why)) return httplib::Server::HandlerResponse::Unhandled;
      refuse(res, 403, "Forbidden: " + why);
      return httplib::Server::HandlerResponse::Handled;
    });
    // Nothing the page fetches may be kept by a shared cache or framed by another site.
    server.set_default_headers({{"Cache-Control", "no-store"},
                                {"X-Content-Type-Options", "nosniff"},
                                {"X-Frame-Options", "DENY"},
                                {"Referrer-Policy", "no-referrer"}});

    server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      std::optional<std::string> page = readWhole(options.webDir / "index.html");
      if (!page) {
        refuse(res, 500,
               "The page has not been built: " + (options.webDir / "index.html").string() +
                   " is missing (build with node present: npm ci and npx tsc in web/).");
        return;
      }
      // Every occurrence of the mark is replaced, and each search resumes where the token was just
      // inserted.
      const std::string mark = "__VESTREL_TOKEN__";
      for (size_t at = page->find(mark); at != std::string::npos; at = page->find(mark, at))
        page->replace(at, mark.size(), options.token);
      // Scripts, styles and fetches may come only from this origin, and images from here or as
      // data: URLs.
      res.set_header("Content-Security-Policy",
                     "default-src 'self'; img-src 'self' data:; style-src 'self'; connect-src 'self'");
      res.set_content(*page, "text/html; charset=utf-8");
    });

    // The capture is everything after "/app/"; confinedPath resolves it under webDir or gives the
    // reason for refusing it.
    server.Get(R"(/app/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string why;
      std::optional<fs::path> path = io::confinedPath(options.webDir, req.matches[1].str(), &why);
      if (!path) return refuse(res, 403, "Forbidden: " + why);
      // A directory or any other non-regular path answers 404 rather than being read.
      if (!fs::is_regular_file(*path)) return refuse(res, 404, "Not found");
      std::optional<std::string> body = readWhole(*path);
      if (!body) return refuse(res, 404, "Not found");
      res.set_content(*body, contentType(*path));
    });

    // With no drawing yet, the body is the literal null, and the version header is sent all the
    // same.
    server.Get("/api/drawing", [this](const httplib::Request&, httplib::Response& res) {
      auto [text, version] = channel.drawing();
      res.set_header("X-Drawing-Version", std::to_string(version));
      res.set_content(text ? *text : std::string("null"), kJson);
    });

    server.Get("/api/menu", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(channel.menu(), kJson);
    });

    server.Get("/api/palette", [](const httplib::Request&, httplib::Response& res) {
      // As a function-local static, the palette is built once, on the first request, and shared by
      // all later ones.
      static const std::string palette = paletteJson();
      res.set_content(palette, kJson);
    });

    server.Get("/api/pending", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(channel.pending().dump(), kJson);
    });

    // A folder that cannot be listed gives two empty lists, because the error_code overloads
    // report the failure instead of throwing. Symbolic links are left out of both lists. An entry
    // whose type check fails lands among the files. Both lists are sorted in the JSON string
    // order, which is byte order.
    server.Get("/api/files", [this](const httplib::Request& req, httplib::Response& res) {
      std::string why;
      std::optional<fs::path> dir = io::confinedPath(options.root, req.get_param_value("dir"), &why);
      if (!dir) return refuse(res, 403, "Forbidden: " + why);
      std::error_code ec;
      if (!fs::is_directory(*dir, ec)) return refuse(res, 404, "Not a folder");
      json folders = json::array(), files = json::array();
      for (const fs::directory_entry& e : fs::directory_iterator(*dir, ec)) {
        if (e.is_symlink(ec)) continue;
        (e.is_directory(ec) ? folders : files).push_back(e.path().filename().string());
      }
      std::sort(folders.begin(), folders.end());
      std::sort(files.begin(), files.end());
      res.set_content(json{{"folders", folders}, {"files", files}}.dump(-1, ' ', false, json::error_handler_t::replace),
                      kJson);
    });

    server.Post("/api/answer", [this](const httplib::Request& req, httplib::Response& res) {
      // With exceptions off, a body that is not JSON reaches channel.answer as a discarded value
      // instead of throwing here.
      json body = json::parse(req.body, nullptr, false);
      switch (channel.answer(body)) {
        case io::WebChannel::Answer::Taken: res.set_content("{\"ok\":true}", kJson); return;
        case io::WebChannel::Answer::Stale: return refuse(res, 409, "No such interaction is waiting");
        case io::WebChannel::Answer::Malformed: return refuse(res, 400, "Not an answer to the waiting interaction");
      }
    });

    server.Post("/api/break", [this](const httplib::Request&, httplib::Response& res) {
      channel.requestBreak();
      res.set_content("{\"ok\":true}", kJson);
    });

    // A Last-Event-ID that is not a number parses as 0, so the stream replays from the start; seen
    // and quiet are shared pointers because the provider is called again and again after this
    // handler returns and must keep its state between calls.
    server.Get("/api/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::uint64_t from = 0;
      const std::string last = req.get_header_value("Last-Event-ID");
      if (!last.empty()) from = std::strtoull(last.c_str(), nullptr, 10);
      auto seen = std::make_shared<std::uint64_t>(from);
      auto quiet = std::make_shared<int>(0);
      res.set_header("X-Accel-Buffering", "no");
      // Each call passes the channel a 500 ms duration, then writes every event returned as an SSE
      // record whose id lets the browser resume. If every call waits the full 500 ms, twenty empty
      // calls in a row put an idle comment on the wire about every ten seconds. Returning false
      // ends the stream.
      res.set_chunked_content_provider("text/event-stream", [this, seen, quiet](size_t, httplib::DataSink& sink) {
        if (channel.closed() || !server.is_running()) return false;
        std::vector<io::WebChannel::Event> events = channel.eventsAfter(*seen, std::chrono::milliseconds(500));
        std::string chunk;
        for (const io::WebChannel::Event& e : events) {
          chunk += "id: " + std::to_string(e.seq) + "\ndata: " + e.json + "\n\n";
          *seen = e.seq;
        }
        // A comment now and then finds a page that has gone.
        if (chunk.empty() && ++*quiet >= 20) {
          chunk = ": idle\n\n";
          *quiet = 0;
        }
        // A failed write ends the stream at once; otherwise the stream goes on while the sink
        // stays writable.
        if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
        return sink.is_writable();
      });
    });
  }
};

WebServer::WebServer(io::WebChannel& channel, WebServerOptions options)
    : impl_(std::make_unique<Impl>(channel, std::move(options))) {
  // Routes are registered before bind() or run(), so no request is ever served without the
  // pre-routing check.
  impl_->routes();
}

WebServer::~WebServer() { stop(); }

int WebServer::bind(int port) {
  if (port == 0) {
    // The chosen port is kept for the Host and Origin checks and for url(); a non-positive result
    // is reported as -1.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    return impl_->port > 0 ? impl_->port : -1;
  }
  if (!impl_->server.bind_to_port("127.0.0.1", port)) return -1;
  impl_->port = port;
  return port;
}

// Blocks the calling thread until stop() is called from elsewhere.
void WebServer::run() { impl_->server.listen_after_bind(); }

void WebServer::stop() {
  if (impl_->server.is_running()) impl_->server.stop();
}

// Returns only once run(), on another thread, has the server listening; it polls every 5 ms.
void WebServer::waitUntilReady() {
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string WebServer::url() const {
  // The token in the query lets the first GET / pass the check, and the page it receives has the
  // token written in.
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?token=" + impl_->options.token;
}

}  // namespace shell
