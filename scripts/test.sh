#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# BUILD_DIR chooses another build folder (default: build); CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL the number of build jobs and of tests run at once (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

build_dir="${BUILD_DIR:-build}"
install_missing_packages
build_project "$build_dir"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(parallel_level CTEST_PARALLEL_LEVEL)" "$@"
