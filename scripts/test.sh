#!/usr/bin/env bash
# Sets everything up, starts a loopback database server for the server-mode
# tests, and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --with-server

export TCEPB_TEST_SERVER
TCEPB_TEST_SERVER="$("$here/scripts/fbserver.sh" start | tail -n 1)"
trap '"$here/scripts/fbserver.sh" stop || true' EXIT

ctest --test-dir "$here/build" -j"$(nproc)" --output-on-failure
