# Vestrel: the two commands of the README's quick start, and their parts.
#   make test   set up, build, run every test
#   make demo   set up, build, run Vestrel's main job on the bundled sample
#   make build  configure and build only (the vestrel binary lands in build/);
#               it installs no system packages: `make deps` (or test/demo) does
#               that; with node present it fetches the page's tools (npm ci in web/)
#   make asan   build in build-asan/ with AddressSanitizer and
#               UndefinedBehaviorSanitizer, and run every test there
#   make fuzz   build the libFuzzer targets with clang in build-fuzz/ and run
#               each reader's target for FUZZ_SECONDS (60) from its corpus

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= 2
FUZZ_SECONDS ?= 60
# Extra options for the first configure (CI passes -DVESTREL_WERROR=ON).
CMAKE_OPTIONS ?=

.PHONY: all deps web-deps configure build test demo asan fuzz bench clean

all: build

deps:
	@./scripts/install-deps.sh

# The browser page's tools (typescript, playwright-core), when node is present.
web-deps:
	@if command -v npm >/dev/null 2>&1 && [ ! -d web/node_modules ]; then \
	  (cd web && npm ci --no-audit --no-fund) || echo "npm ci failed: the browser page is not built"; fi

configure: web-deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

demo: deps
	@$(MAKE) --no-print-directory build
	@if [ -x examples/demo.sh ]; then ./examples/demo.sh $(BUILD_DIR); \
	else echo "The demo arrives with the sample mine plan."; fi

# The sanitizers make every test several times slower; the timeout allows it.
asan:
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_SANITIZE=ON \
	  -DVESTREL_BUILD_BENCH=OFF $(CMAKE_OPTIONS) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest -j $(JOBS) --output-on-failure --timeout 1800

# One libFuzzer program per reader (tests/fuzz/corpus/<target>/ holds each
# one's corpus, which `make test` replays).
fuzz:
	@JOBS=$(JOBS) ./tests/fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true
	@if [ -x /usr/bin/chromium ] && [ -d web/node_modules/playwright-core ]; then \
	  node web/tests/pan_zoom_bench.mjs $(BUILD_DIR)/vestrel $(BUILD_DIR)/web; fi

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
