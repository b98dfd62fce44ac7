#!/bin/bash
# Instructions per game-second that the new city's traffic and walkers add to a map-1 ride:
# the benchmark BM_TownRideSecond (bench/game/bench_traffic.cpp) rides four game-seconds with and
# without them under callgrind, counting only the ride (not the scene load).
#
#   bench/callgrind_traffic.sh [BENCH_GAME_BINARY]
#   default: build/release/bench/bench_game
set -euo pipefail
bin=${1:-build/release/bench/bench_game}
seconds=4   # the benchmark's fixed iteration count, one game-second each

count() {
    local dir
    dir=$(mktemp -d)
    valgrind --tool=callgrind --toggle-collect='*rideOneGameSecond*' --callgrind-out-file="$dir/cg.out" \
        "$bin" --benchmark_filter="BM_TownRideSecond/$1/" >/dev/null 2>"$dir/log"
    grep -o 'Collected : [0-9]*' "$dir/log" | grep -o '[0-9]*$'
    rm -rf "$dir"
}

without=$(count 0)
with=$(count 1)
echo "map 1 without traffic and walkers: $(( without / seconds )) instructions per game-second"
echo "map 1 with traffic and walkers:    $(( with / seconds )) instructions per game-second"
echo "traffic and walkers add:           $(( (with - without) / seconds )) instructions per game-second"
