// `vestrel serve [DRAWING ...] [--port N] [--root DIR]`: the CAD host in a
// browser on this machine. One session per server: the command line runs on
// a thread of its own and talks to the page through a WebChannel.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "host/session.h"
#include "io/web_channel.h"
#include "shell/command_line.h"
#include "shell/drawing_files.h"
#include "shell/modules.h"
#include "shell/web_drawing.h"
#include "shell/web_menu.h"
#include "shell/web_server.h"

#ifndef VESTREL_WEB_DIR
#define VESTREL_WEB_DIR "web"
#endif

namespace shell {

namespace fs = std::filesystem;

namespace {

// The page's built files: $VESTREL_WEB_DIR, or the build tree's web/.
fs::path webDir() {
  if (const char* dir = std::getenv("VESTREL_WEB_DIR"); dir && *dir) return dir;
  return VESTREL_WEB_DIR;
}

}  // namespace

int serveMain(std::span<char*> args) {
  CLI::App app{"Serve the CAD host to a browser on this machine (127.0.0.1 only).", "vestrel serve"};
  std::vector<std::string> drawings;
  int port = 8470;
  std::string root = ".";
  app.add_option("drawings", drawings, "drawing files (DXF) to open; an empty drawing when none");
  app.add_option("--port", port, "port to listen on (0: any free one)")->capture_default_str()->check(
      CLI::Range(0, 65535));
  app.add_option("--root", root, "the only folder the page may open and save files in")->capture_default_str();
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "vestrel serve: --root %s: not a folder\n", root.c_str());
    return 2;
  }
  const std::string token = randomToken();
  if (token.empty()) {
    std::fprintf(stderr, "vestrel serve: cannot read /dev/urandom for the session's token\n");
    return 1;
  }

  // Ctrl-C and SIGTERM end the session: taken by a thread of their own, so
  // every other thread (the server's, the command's) has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  io::WebChannel channel(fs::canonical(root));
  WebServer server(channel, {fs::canonical(root), webDir(), token});
  if (server.bind(port) < 0) {
    std::fprintf(stderr, "vestrel serve: cannot listen on 127.0.0.1:%d (in use?)\n", port);
    return 1;
  }
  // The root is the working folder, so what commands write under a relative
  // name (the engine's result files, a name typed in a dialog) stays in it.
  // The drawings named here were chosen by the person starting the server.
  for (std::string& path : drawings) path = fs::absolute(path).string();
  fs::current_path(fs::canonical(root), ec);
  if (ec) {
    std::fprintf(stderr, "vestrel serve: --root %s: %s\n", root.c_str(), ec.message().c_str());
    return 1;
  }
  std::thread serving([&] { server.run(); });
  server.waitUntilReady();

  std::atomic<bool> ended{false};
  std::thread signals([&] {
    const timespec tick{0, 200'000'000};
    while (!ended) {
      if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
        std::fprintf(stderr, "vestrel serve: stopping\n");
        channel.close();
        return;
      }
    }
  });

  std::printf("Vestrel is served at\n  %s\nOpen it in a browser on this machine; Ctrl-C stops the server.\n",
              server.url().c_str());
  std::fflush(stdout);

  std::thread commands([&] {
    host::Session session;
    session.setChannel(&channel);
    host::UseSession use(session);
    loadModules();
    for (const std::string& path : drawings) openDrawingFile(path);
    host::currentDrawing();
    channel.setDrawingSource([] { return drawingJson(host::currentDrawing()); });
    channel.setMenuSource([] { return menuJson(app::hostMenus(), CommandLine::commandNames()); });
    CommandLine commandLine(true, false);
    commandLine.run();
    channel.print("\n");
    unloadModules();
  });
  commands.join();
  ended = true;
  channel.close();
  server.stop();
  serving.join();
  signals.join();
  pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
  return 0;
}

}  // namespace shell
