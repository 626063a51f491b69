#!/usr/bin/env bash
# Runs every benchmark program of a release build folder.
set -euo pipefail
build=${1:-build/release}
status=0
for program in "$build"/bench/*_bench; do
  [[ -x "$program" ]] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2 || status=1
done
for script in "$(dirname "$0")"/*.sh; do
  [[ "$(basename "$script")" == "run.sh" ]] && continue
  echo "== $(basename "$script")"
  "$script" "$build" || status=1
done
exit $status
