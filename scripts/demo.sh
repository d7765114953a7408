#!/usr/bin/env bash
# Sets everything up, creates the demo installation (embedded database, no
# server) and runs the SAGRES export of the demo municipality for March 2010.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

demo="${TCEPB_DEMO_DIR:-$here/demo}"
rm -rf "$demo"
"$here/build/bin/sagres" demo "$demo"
echo
status=0
"$here/build/bin/sagres" export --ini "$demo/Qora.ini" --month 3 --entity 1 --chart --with-initial || status=$?
# 3 means the files were written and the data defects went to the error log.
if [[ $status -ne 0 && $status -ne 3 ]]; then
    exit "$status"
fi
echo
echo "Arquivos gerados em: $demo/SAGRES/"
echo "Log de erros:        $demo/LOG_ERROS.XML"
