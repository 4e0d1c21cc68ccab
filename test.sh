#!/usr/bin/env bash
# Installs what is missing, builds everything (tests included) and runs every
# test with CTest. GUI tests run on the offscreen platform. Non-zero on failure.
# MOVRANT_WERROR=ON in the environment makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMOVRANT_WERROR="${MOVRANT_WERROR:-OFF}" >/dev/null
cmake --build build --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
