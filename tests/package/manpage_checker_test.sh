#!/usr/bin/env bash
# check_manpage_options.sh against a stand-in program and variants of its
# page: each case says whether the check must pass and what it must name.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checker=$here/check_manpage_options.sh
program=$here/data/fake-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | sed script turning the good page into the case's page | expected status | text the output must hold
cases=(
  "complete page|s/^//|0|documents all 3 options"
  "option only in the subcommand's own --help missing|/speed \" N\"/d|1|lacks option --speed of 'fake-cli measure' (listed by its --help) in its '.SS measure' block"
  "option documented under another subcommand|/out \" DATEI\"/d;s/^\.B \\\\-\\\\-other\$/.B \\\\-\\\\-other \\\\-\\\\-out/|1|lacks option --out of 'fake-cli measure'"
  "subcommand block missing|/^\.SS list/,/^Listet/d|1|has no '.SS list' block for the subcommand 'fake-cli list'"
  "program option missing|/^\.B \\\\-\\\\-version/d|1|lacks option --version of 'fake-cli'"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name script want_status want_text <<<"$entry"
  sed -e "$script" "$here/data/fake-cli.1" >"$work/fake-cli.1"
  output=$(bash "$checker" --subcommands "$program" "$work/fake-cli.1" 2>&1)
  status=$?
  if [[ $status -ne $want_status ]] || ! grep -qF -- "$want_text" <<<"$output"; then
    echo "FAIL: $name: status $status (want $want_status), output:" >&2
    echo "$output" >&2
    failed=1
  else
    echo "ok: $name"
  fi
done
exit $failed
