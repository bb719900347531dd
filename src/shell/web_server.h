// The HTTP side of `vestrel serve`: the page, its files, and the session's
// channel, on 127.0.0.1 only.
//
// Every request must carry the run's token (query "token" or header
// "X-Vestrel-Token", compared in constant time), name this server in its Host
// header and, when it has an Origin, come from this server's own page;
// otherwise it is answered 403 and nothing is done. Paths a request names
// are read only inside the root folder (or the page's own folder), with ".."
// and symbolic links refused.
//
//   GET  /                 the page (index.html, the token written into it)
//   GET  /app/FILE         the page's built files
//   GET  /api/events       server-sent events: the channel's event log (Last-Event-ID resumes)
//   GET  /api/drawing      the current drawing (see web_drawing.h)
//   GET  /api/pending      the interaction waiting for an answer, or null
//   GET  /api/menu         the menu bar (see web_menu.h); an event "menu" says it changed
//   GET  /api/palette      the 256 colours of the colour indexes
//   GET  /api/files?dir=D  the folders and files of D inside the root
//   POST /api/answer       an answer to the pending interaction (see WebChannel::answer)
//   POST /api/break        the break key
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "io/web_channel.h"

namespace shell {

struct WebServerOptions {
  std::filesystem::path root;     // folder the page may name files in (made canonical)
  std::filesystem::path webDir;   // the page's built files
  std::string token;              // the secret every request carries
};

class WebServer {
 public:
  WebServer(io::WebChannel& channel, WebServerOptions options);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port). Answers the port, or -1 when it
  // cannot be bound.
  int bind(int port);
  // Serves until stop(). REQUIRES: bind() succeeded.
  void run();
  void stop();
  // Waits until run() has started serving.
  void waitUntilReady();
  // The address of the page, token included.
  std::string url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// 32 random bytes from /dev/urandom as 64 hex digits; empty when it cannot be read.
std::string randomToken();

// Compares in time that depends only on the lengths.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace shell
