# Wraps CMake: `make run` and `make test` set everything up on a fresh Debian machine.
# CMAKE_FLAGS go to every configuration (CI passes -DQUINDRO_WERROR=ON).
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build game test run clean fuzz sanitize bench install deb screenshots decide

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

configure: $(BUILD_DIR)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD_DIR) --parallel

# What the game needs to start: the program, its library and its language files.
game: deps configure
	cmake --build $(BUILD_DIR) --parallel --target game

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300

run: game
	$(BUILD_DIR)/bin/quindro

# PREFIX=/usr/local by default; `sudo make install` for a system-wide one.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

deb: build
	cd $(BUILD_DIR) && cpack -G DEB

# Release build, then every figure against its baseline, as one table. ROUNDS=9 start-up rounds
# by default; the peers and the start-up watcher's library come with `install-deps bench`.
bench: deps
	@scripts/install-deps bench
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release --parallel
	bench/run.sh build-release

# Every table's verdict into bench/table-verdicts.txt, on every core (THREADS), the searches
# within DECIDE_GB of memory: hours. Each verdict is written as it comes; run again, it goes on
# where it stopped.
THREADS ?= $(shell nproc)
DECIDE_GB ?= 12
decide: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release --parallel --target decide_tables
	build-release/bench/decide_tables bench/table-verdicts.txt $(THREADS) $(DECIDE_GB)

# The README's pictures in docs/, rendered headless from the build.
screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/screenshots docs

# The language-file fuzzer: FUZZ_SECONDS of libFuzzer over the seed corpus, inputs of any length
# up to 64 KiB from the start; then the coverage of the reader and the writer that the run
# reached, which fails when any of their functions was never entered.
FUZZ_SECONDS ?= 1800
fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDRO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz --parallel
	mkdir -p build-fuzz/corpus
	rm -rf build-fuzz/profile
	cp -n tests/fuzz/corpus/* build-fuzz/corpus/
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp LLVM_PROFILE_FILE=$(CURDIR)/build-fuzz/profile/fuzz-%m-%p.profraw \
		build-fuzz/bin/fuzz_load -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -len_control=0 -timeout=10 \
		-rss_limit_mb=2048 -print_final_stats=1 build-fuzz/corpus
	tests/fuzz/coverage.sh build-fuzz $(CURDIR) build-fuzz/profile/*.profraw

# Every test again, built with AddressSanitizer and UBSan, leak checking on. Verbaris has a
# thread-local and is loaded and unloaded at run time: Debian 12's LeakSanitizer then may read
# the unloaded library's thread-local block at exit and crash ("Tracer caught signal 11"), so it
# does not follow such blocks (intercept_tls_get_addr=0); the heap is checked as before.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUINDRO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan --parallel
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure --timeout 600

clean:
	rm -rf $(BUILD_DIR) build-fuzz build-asan build-release
