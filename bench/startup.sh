#!/usr/bin/env bash
# The start-up of the demo to its entry scene, release build: frames and wall time from
# the first frame to "[entry]", and the peak resident memory, for (a) a fresh download of
# the demo package and (b) everything cached. Five runs each; the median is shown.
# Frames are paced at 1/60 s, as on a device, so the wall time counts whole frames.
set -euo pipefail
build=${1:-build/release}
cmake --build "$build" --target demo_app >/dev/null
shell="$build/apps/kovra-shell/kovra-shell"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One run: "frames wall_ms rss_kib".
run() {
  "$shell" demo --data "$data/run" --stats 2>&1 >/dev/null |
    sed -n 's/^startup: frames_to_entry=\([0-9]*\) wall_ms_to_entry=\([0-9.]*\) peak_rss_kib=\([0-9]*\)$/\1 \2 \3/p'
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

report() {
  local name=$1 file=$2
  [[ $(wc -l <"$file") -gt 0 ]] || { echo "$name: no run reached the entry scene"; return 1; }
  printf '%-24s frames %s, wall %s ms, peak RSS %s KiB (median of %s)\n' "$name" \
    "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f2 "$file" | median)" \
    "$(cut -d' ' -f3 "$file" | median)" "$(wc -l <"$file")"
}

: >"$data/fresh"
: >"$data/cached"
for _ in 1 2 3 4 5; do
  rm -rf "$data/run"
  run >>"$data/fresh"
  run >>"$data/cached"
done
report "(a) fresh download" "$data/fresh"
report "(b) everything cached" "$data/cached"
