#!/usr/bin/env bash
# movrant-cli record yt on the simulation in real time: " 20 Sekunden" with
# "ABCD-Eingang" by default. Prints the records written of the ideal count
# and the CPU time as a share of one core.
#   bench/record_cli_cpu.sh [build-dir] [time-base row]
set -euo pipefail
build=${1:-build}
row=${2:-4}
exe="$build/src/cli/movrant-cli"
[[ -x $exe ]] || { echo "Programm fehlt: $exe (erst bauen)" >&2; exit 2; }
log=$(mktemp)
out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT
/usr/bin/time -v "$exe" record yt --time-base "$row" --channel ABCD-Eingang --out "$out" 2>"$log"
user=$(awk -F': ' '/User time/ {print $2}' "$log")
sys=$(awk -F': ' '/System time/ {print $2}' "$log")
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$log")
lines=$(grep -c $'\r$' "$out" || true)
seconds=$(awk -v w="$wall" 'BEGIN { n = split(w, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }')
cpu=$(awk -v u="$user" -v s="$sys" -v w="$seconds" 'BEGIN { printf "%.2f", (u + s) / w * 100 }')
echo "records written: ${lines}"
echo "last line: $(tail -n 1 "$out" | tr -d '\r')"
echo "user ${user} s, system ${sys} s, wall ${wall}: CPU ${cpu} % of one core"
