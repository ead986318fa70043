#!/usr/bin/env bash
# configure-build.sh <build dir> <cmake options...>: configures (when needed) and builds.
set -euo pipefail
dir=$1; shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$(dirname "$0")/.." -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
