#!/bin/bash
# Instructions per game-second of a headless autopilot ride, measured with callgrind (instruction
# counts stay stable on a loaded machine where wall-clock times do not). Two runs of different
# length are taken and their difference divided by the extra seconds, so start-up drops out.
#
#   bench/callgrind_ride.sh [KAASU_BINARY] [MAP] [SHORT_S] [LONG_S]
#   defaults: build/release/app/kaasu, map 1, 2 s and 4 s
set -euo pipefail
bin=${1:-build/release/app/kaasu}
map=${2:-1}
short=${3:-2}
long=${4:-4}

count() {
    local dir
    dir=$(mktemp -d)
    # A fresh save and cache folder per run, so the runs do not share progress or a lock.
    XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache HOME=$dir \
        valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" \
        "$bin" --headless --seconds "$1" --map "$map" --autopilot --report >/dev/null 2>"$dir/log"
    grep -o 'Collected : [0-9]*' "$dir/log" | grep -o '[0-9]*$'
    rm -rf "$dir"
}

a=$(count "$short")
b=$(count "$long")
echo "map $map: ${short} s ride $a instructions, ${long} s ride $b instructions"
echo "map $map: $(( (b - a) / (long - short) )) instructions per game-second"
