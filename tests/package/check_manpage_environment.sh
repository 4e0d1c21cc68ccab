#!/usr/bin/env bash
# Fails when an environment variable the programs read ("MOVRANT_..." as a
# string in the sources) is described in none of the manual pages.
#   check_manpage_environment.sh SOURCE_DIR PAGE...
set -uo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 SOURCE_DIR PAGE..." >&2
  exit 2
fi
sources=$1
shift
pages=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$@")

mapfile -t variables < <(grep -rhoE '"MOVRANT_[A-Z0-9_]+"' --include='*.cpp' --include='*.h' "$sources" | tr -d '"' | sort -u)
if [[ ${#variables[@]} -eq 0 ]]; then
  echo "FAIL: no MOVRANT_ variables found under $sources; has the way they are named changed?" >&2
  exit 1
fi
missing=0
for v in "${variables[@]}"; do
  if ! grep -qE "(^|[^A-Z0-9_])${v}([^A-Z0-9_]|\$)" <<<"$pages"; then
    echo "FAIL: the environment variable $v (read in $(grep -rlF "\"$v\"" "$sources" | head -1)) is described in no manual page; add it under UMGEBUNG" >&2
    missing=1
  fi
done
[[ $missing -eq 0 ]] && echo "the manual pages describe all ${#variables[@]} variables: ${variables[*]}"
exit $missing
