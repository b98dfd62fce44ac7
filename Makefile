# The README's two commands. Both install what they need first, so a fresh
# Debian 12 machine needs nothing else.
.PHONY: run test build deps bench clean

ARGS ?=

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j$$(nproc)

# A window (the garage) when there is a display; a headless ride in the town with its report
# when there is none.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/release/app/kaasu $(ARGS); \
	else \
	  echo "No display: riding headless (see README for options)"; \
	  build/release/app/kaasu --headless --autopilot --seconds 20 --report --map 1 $(ARGS); \
	fi

test: build
	@ctest --preset release

bench: build
	@for b in build/release/bench/bench_*; do $$b; done

clean:
	rm -rf build
