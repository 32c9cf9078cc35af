#!/bin/sh
# Installs the dependencies, builds the component with its host, and runs the host's main job.
# Arguments are passed to the host (see: scripts/main.sh --help).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build-main -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-main -j"$(nproc)" >/dev/null
exec ./build-main/platform/host/zovhost "$@"
