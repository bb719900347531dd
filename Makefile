# Vestrel: the two commands of the README's quick start, and their parts.
#   make test   set up, build, run every test
#   make demo   set up, build, run Vestrel's main job on the bundled sample
#   make build  build only (the vestrel binary lands in build/)

BUILD_DIR ?= build
JOBS ?= 2

.PHONY: all deps configure build test demo bench clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

demo: build
	@if [ -x examples/demo.sh ]; then ./examples/demo.sh $(BUILD_DIR); \
	else echo "The demo arrives with the sample mine plan."; fi

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD_DIR)
