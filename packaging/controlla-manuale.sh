#!/usr/bin/env bash
# Every verb that fatture-cli lists has its entry in the manual page (".B verb").
set -euo pipefail
cli=$1 pagina=$2
verbi=$("$cli" 2>&1 | sed -n 's/^  \([a-z-]*\).*/\1/p' || true)
[ -n "$verbi" ] || { echo "fatture-cli non ha elencato i verbi"; exit 1; }
mancanti=0
for v in $verbi; do
    voce=$(printf '%s' "$v" | sed 's/-/\\\\-/g')
    if ! grep -q "^\.B $voce\b" "$pagina"; then
        echo "manca nel manuale: $v"; mancanti=1
    fi
done
exit $mancanti
