#!/bin/bash
# Instructions from process start to the end of the first frame of a ride (all threads, the
# exit's wait for background work included), measured with callgrind: a headless ride of one
# frame. Taken twice on one fresh cache folder: the first start makes every sound it plays, the
# second reads them back from the clip cache.
#
#   bench/callgrind_start.sh [KAASU_BINARY] [MAP]
#   defaults: build/release/app/kaasu, map 1
set -euo pipefail
bin=${1:-build/release/app/kaasu}
map=${2:-1}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

count() {
    # A fresh save folder per run; the cache folder is shared between the two runs.
    rm -rf "$dir/data"
    XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache HOME=$dir \
        valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" \
        "$bin" --headless --seconds 0.0167 --map "$map" --report >/dev/null 2>"$dir/log"
    grep -o 'Collected : [0-9]*' "$dir/log" | grep -o '[0-9]*$'
}

cold=$(count)
warm=$(count)
echo "map $map: start to first frame, empty cache: $cold instructions"
echo "map $map: start to first frame, warm cache:  $warm instructions"
