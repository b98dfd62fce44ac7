# The README's two commands. Both install what they need first, so a fresh
# Debian 12 machine needs nothing else.
.PHONY: run test build deps bench clean

ARGS ?=

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j$$(nproc)

# A window when there is a display; a headless ride report when there is none.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/release/app/kaasu $(ARGS); \
	else \
	  echo "No display: riding headless (see README for options)"; \
	  build/release/app/kaasu --headless --autopilot --seconds 20 --report $(ARGS); \
	fi

test: build
	@ctest --preset release

bench: build
	@for b in build/release/bench/bench_*; do $$b; done

clean:
	rm -rf build
