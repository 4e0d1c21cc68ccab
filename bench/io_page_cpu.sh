#!/usr/bin/env bash
# CPU time, peak memory and start-up time of the window polling the
# simulation on the I/O page for a while (default 20 s), under Xvfb.
#   bench/io_page_cpu.sh [build-dir] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
exe="$build/src/ui/app/movrant"
[[ -x $exe ]] || { echo "Programm fehlt: $exe (erst bauen)" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
MOVRANT_QUIT_AFTER_MS=$((seconds * 1000)) MOVRANT_REPORT_STARTUP=1 \
  xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -v "$exe" 2>"$log" >/dev/null
user=$(awk -F': ' '/User time/ {print $2}' "$log")
sys=$(awk -F': ' '/System time/ {print $2}' "$log")
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$log")
rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
shown=$(grep -o 'Fenster gezeigt nach [0-9]* ms' "$log" || echo "Fenster gezeigt nach ? ms")
cpu=$(awk -v u="$user" -v s="$sys" -v n="$seconds" 'BEGIN { printf "%.2f", (u + s) / n * 100 }')
echo "polling ${seconds} s: user ${user} s, system ${sys} s, wall ${wall}"
echo "CPU: ${cpu} % of one core (start-up included)"
echo "peak memory (max RSS): ${rss} KiB"
echo "${shown}"
