#!/bin/bash
# Frame time and draw calls of a window run on this machine's renderer: autopilot rides of a map
# in a 1280x720 window under a virtual X server, each with a fresh save and cache folder. Each
# run's report gives "frame_ms" (wall milliseconds per drawn frame after the first 30) and
# "draw_calls" (per drawn frame); the script prints every run and the medians. Wall-clock figures
# move with the machine's load, so take the median of several runs and compare before and after
# on the same machine back to back. The game loop caps frames at 60 per second, so frames under
# 16.7 ms read as 16.7.
#
#   bench/window_frame.sh [KAASU_BINARY] [MAP] [RUNS] [SECONDS] [GRAPHICS_LEVEL]
#   defaults: build/release/app/kaasu, map 1, 5 runs, 10 s, graphics level 0 (the default)
set -euo pipefail
bin=${1:-build/release/app/kaasu}
map=${2:-1}
runs=${3:-5}
seconds=${4:-10}
level=${5:-0}

one() {
    local dir
    dir=$(mktemp -d)
    XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache HOME=$dir \
        xvfb-run -a -s "-screen 0 1280x720x24" \
        /usr/bin/time -f "%U %S" -o "$dir/time" \
        "$bin" --prefs "$dir/prefs" --map "$map" --autopilot --seconds "$seconds" --set "shadow=$level" \
        --report >"$dir/report" 2>"$dir/log"
    # CPU milliseconds per drawn frame over the whole run, every thread (the software renderer's
    # too): the work a frame costs, which moves less with the machine's load than the wall time.
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); u,s=map(float,open(sys.argv[2]).read().split()[-2:]); print("%.1f %.1f %.1f" % (r.get("frame_ms", 0), r["draw_calls"], 1000*(u+s)/max(r.get("frames_drawn", 1), 1)))' "$dir/report" "$dir/time"
    rm -rf "$dir"
}

results=()
for ((i = 0; i < runs; ++i)); do
    line=$(one)
    echo "map $map level $level run $((i + 1)): frame_ms draw_calls cpu_ms_per_frame = $line"
    results+=("$line")
done
printf '%s\n' "${results[@]}" | python3 -c '
import statistics, sys
rows = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
print("map '"$map"' level '"$level"': median frame %.1f ms, draw calls %.0f, cpu %.1f ms per frame over %d runs" %
      (statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows),
       statistics.median(r[2] for r in rows), len(rows)))'
