# Lumevard: `make run` starts the game, `make test` runs every test, `make bench` the benchmarks,
# `make author` the makers' authoring tool for the built-in level list.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build run author test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/lumevard $(ARGS)

author: build
	$(BUILD_DIR)/lumevard-author $(ARGS)

# A short run of every benchmark first, so that `make bench` keeps working.
test: build
	@LUMEVARD_BENCH_SHORT=1 cmake --build $(BUILD_DIR) -j $(JOBS) --target run_benchmarks
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target run_benchmarks

clean:
	rm -rf $(BUILD_DIR)
