#!/usr/bin/env bash
# Sets everything up, creates the demo installation (embedded database) and
# runs the monthly export of the demo municipality.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

demo="${TCEPB_DEMO_DIR:-$here/demo}"
rm -rf "$demo"
"$here/build/bin/sagres" demo "$demo"
"$here/build/bin/sagres" paths --ini "$demo/Qora.ini"
