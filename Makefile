# make run   : install what is missing, build, start the game
# make test  : the same, then every test (built with ASan + UBSan)
# make bench : optimised build of the benchmarks, then run them
# make fuzz  : clang build of the fuzz targets, each run FUZZ_SECONDS (FUZZ_PARALLEL at a time)
# make soak  : every stage file x SOAK_SEEDS seeds autoplayed under the ASan + UBSan build
# make killtest : KILLS SIGKILLs of the store in the middle of its saves
PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsdl2-mixer-dev nlohmann-json3-dev libssl-dev libgtest-dev libbenchmark-dev libnotify-dev \
            fonts-nanum fonts-noto-cjk fonts-noto-core fonts-comfortaa fonts-woowa-bm \
            fonts-cherrybomb python3 xvfb xdotool x11-apps
FUZZ_PACKAGES := clang
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
ARGS ?=
# seconds a test may take before it counts as hung (a busy machine may need more)
TEST_TIMEOUT ?= 300
# ccache, when installed, makes rebuilds of several checkouts cheap
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
FUZZ_TARGETS ?=
FUZZ_RUNS ?=
SOAK_SEEDS ?= 10
SOAK_TIMEOUT ?= 600
KILLS ?= 1000

.PHONY: run test bench deps build build-test clean fuzz fuzz-deps soak killtest

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# clang only for make fuzz: the same install, over the fuzz package list
fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLABY_TESTS=OFF $(LAUNCHER) >/dev/null
	cmake --build build/release -j$(JOBS)

run: build
	./build/release/quillaby $(ARGS)

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DQUILLABY_SANITIZE=ON $(LAUNCHER) >/dev/null
	cmake --build build/test -j$(JOBS)

test: build-test
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS) --timeout $(TEST_TIMEOUT)

# the fuzz targets of fuzz/ with libFuzzer (clang, ASan + UBSan); findings in build/fuzz/crashes/
fuzz: fuzz-deps
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ -DQUILLABY_FUZZ=ON \
	  -DQUILLABY_TESTS=OFF $(LAUNCHER) >/dev/null
	cmake --build build/fuzz -j$(JOBS) --target fuzzers
	FUZZ_RUNS=$(FUZZ_RUNS) tools/fuzz/run_fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

soak: build-test
	python3 tools/soak/soak.py --sim build/test/quillaby-sim --stages data/Data/Stage --seeds $(SOAK_SEEDS) \
	  --jobs $(JOBS) --timeout $(SOAK_TIMEOUT) --out build/soak/soak.tsv

killtest: build-test
	ASAN_OPTIONS=detect_leaks=1 ./build/test/quillaby-killtest --kills $(KILLS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUILLABY_TESTS=OFF -DQUILLABY_BENCH=ON $(LAUNCHER) >/dev/null
	cmake --build build/bench -j$(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b; done

clean:
	rm -rf build
