#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the window.
# Arguments are passed on to the program (for example a program file to open).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target movrant movrant-cli
exec ./build/src/ui/app/movrant "$@"
