# make run   : install what is missing, build, start the game
# make test  : the same, then every test (built with ASan + UBSan)
# make bench : optimised build of the benchmarks, then run them
PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsdl2-mixer-dev nlohmann-json3-dev libssl-dev libgtest-dev libbenchmark-dev libnotify-dev \
            fonts-nanum fonts-noto-cjk fonts-noto-core fonts-comfortaa fonts-woowa-bm \
            fonts-cherrybomb python3
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
ARGS ?=
# seconds a test may take before it counts as hung (a busy machine may need more)
TEST_TIMEOUT ?= 300
# ccache, when installed, makes rebuilds of several checkouts cheap
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: run test bench deps build build-test clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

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

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUILLABY_TESTS=OFF -DQUILLABY_BENCH=ON $(LAUNCHER) >/dev/null
	cmake --build build/bench -j$(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b; done

clean:
	rm -rf build
