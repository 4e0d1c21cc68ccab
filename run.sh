#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the window.
# Arguments are passed on to the program (for example a program file to open);
# relative paths stay relative to the folder you call this from.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target movrant movrant-cli
exec "$root/build/src/ui/app/movrant" "$@"
