#!/usr/bin/env bash
# Fails when an option that a program's --help lists is missing from its
# manual page, naming the option and where it belongs.
#
#   check_manpage_options.sh PROGRAM PAGE
#   check_manpage_options.sh --subcommands PROGRAM PAGE
#
# With --subcommands, every line "  PROGRAM NAME ..." of `PROGRAM --help` is a
# subcommand. Its options are those on that line plus those `PROGRAM NAME --help`
# lists (when it answers with status 0), and each must appear in the page's
# ".SS NAME" block. --help and --version may appear anywhere in the page.
set -uo pipefail

subcommands=0
if [[ ${1-} == --subcommands ]]; then
  subcommands=1
  shift
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [--subcommands] PROGRAM PAGE" >&2
  exit 2
fi
program=$1
page=$2
name=$(basename "$program")
page_name=$(basename "$page")

# The roff source as plain text: "\-" as "-", font and special-character
# escapes removed.
plain=$(sed -E -e 's/\\-/-/g' -e 's/\\f(\(..|\[[^]]*\]|.)//g' -e 's/\\\(..//g' "$page")

# Option words: "-x" or "--name" after a line start, blank, bracket, bar or comma.
options_in() {
  grep -oE '(^|[][[:space:](|,])--?[A-Za-z][A-Za-z0-9-]*' <<<"$1" | sed -E 's/^[][[:space:](|,]//' | sort -u
}

# True when TEXT holds OPTION as a whole word.
mentions() {
  grep -qE -- "(^|[^A-Za-z0-9-])$2([^A-Za-z0-9-]|\$)" <<<"$1"
}

# The lines of the ".SS NAME" block, up to the next .SS or .SH.
block_of() {
  awk -v want="$1" '
    /^\.S[SH]([[:space:]]|$)/ {
      inside = 0
      if ($1 == ".SS") { heading = $2; gsub(/"/, "", heading); inside = (heading == want) }
    }
    inside' <<<"$plain"
}

help=$(timeout 20 "$program" --help 2>&1 </dev/null)
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: '$name --help' exited with status $status:" >&2
  echo "$help" >&2
  exit 1
fi

failures=0
checked=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Options every page may document once, in any section.
check_anywhere() {
  local option=$1 what=$2
  checked=$((checked + 1))
  mentions "$plain" "$option" || fail "$page_name lacks option $option of '$what' (listed by its --help)"
}

if [[ $subcommands -eq 0 ]]; then
  for option in $(options_in "$help"); do check_anywhere "$option" "$name"; done
else
  mapfile -t subs < <(sed -nE "s/^[[:space:]]*$name[[:space:]]+([a-z][a-z0-9-]*).*/\1/p" <<<"$help" | sort -u)
  if [[ ${#subs[@]} -eq 0 ]]; then
    fail "'$name --help' lists no subcommands (lines '  $name NAME ...')"
  fi
  # Lines naming no subcommand: the program's own options.
  for option in $(options_in "$(grep -vE "^[[:space:]]*$name[[:space:]]+[a-z]" <<<"$help")"); do
    check_anywhere "$option" "$name"
  done
  for sub in "${subs[@]}"; do
    options=$(options_in "$(grep -E "^[[:space:]]*$name[[:space:]]+$sub([[:space:]]|\$)" <<<"$help")")
    sub_help=$(timeout 20 "$program" "$sub" --help 2>&1 </dev/null)
    if [[ $? -eq 0 ]]; then
      options=$(printf '%s\n%s\n' "$options" "$(options_in "$sub_help")" | sort -u)
    fi
    block=$(block_of "$sub")
    if [[ -z $block ]]; then
      fail "$page_name has no '.SS $sub' block for the subcommand '$name $sub' (listed by '$name --help')"
      continue
    fi
    for option in $options; do
      if [[ $option == --help || $option == -h || $option == --version ]]; then
        check_anywhere "$option" "$name $sub"
        continue
      fi
      checked=$((checked + 1))
      mentions "$block" "$option" ||
        fail "$page_name lacks option $option of '$name $sub' (listed by its --help) in its '.SS $sub' block"
    done
  done
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures of $checked options missing from $page" >&2
  exit 1
fi
echo "$page_name documents all $checked options that '$name' lists"
