#!/bin/bash
# Instructions per UI layout pass over a riding scene's worth of UI (bench/ui's BM_LayoutPass,
# about 360 nodes), measured with callgrind: the inclusive cost of UiSystem::relayout divided by
# its calls.
#
#   bench/callgrind_ui.sh [BENCH_UI_BINARY]
#   default: build/release/bench/bench_ui
set -euo pipefail
bin=${1:-build/release/bench/bench_ui}
dir=$(mktemp -d)
valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" --compress-strings=no \
    --toggle-collect='*BM_LayoutPass*' "$bin" --benchmark_filter=BM_LayoutPass --benchmark_min_time=0.01 \
    >/dev/null 2>"$dir/log"
python3 - "$dir/cg.out" <<'PY'
import sys
lines = open(sys.argv[1]).read().split('\n')
calls = cost = 0
for i, line in enumerate(lines):
    if line.startswith('cfn=') and 'UiSystem::relayout' in line and lines[i + 1].startswith('calls='):
        calls += int(lines[i + 1].split()[0][len('calls='):])
        cost += int(lines[i + 2].split()[1])
print(f"layout pass: {calls} passes, {cost // max(calls, 1)} instructions per pass")
PY
rm -rf "$dir"
