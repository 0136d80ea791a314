#!/usr/bin/env bash
# Opens the prints of fatture-cli with LibreOffice: each must convert to a
# one-page PDF whose text holds the document's totals. Not part of
# "make test" (it needs LibreOffice and poppler-utils: "make check-rtf"
# installs them).
#
#   tests/check-rtf.sh [BUILD_FOLDER]
set -euo pipefail

BUILD="${1:-build}"
QUI="$(cd "$(dirname "$0")" && pwd)"
CLI="$(cd "$BUILD" && pwd)/src/fatture-cli"
DATI="$QUI/printing/dati/Id_Rossi/2024/Verdi_012_0503"

for programma in libreoffice pdftotext pdfinfo; do
    command -v "$programma" >/dev/null || { echo "manca $programma (make check-rtf lo installa)"; exit 1; }
done
[ -x "$CLI" ] || { echo "manca $CLI: compilare prima"; exit 1; }

LAVORO="$(mktemp -d)"
trap 'rm -rf "$LAVORO"' EXIT
# A private LibreOffice profile: no dialogs, nothing left in the user's home.
PROFILO="file://$LAVORO/profilo"

errori=0

# Converts FILE.rtf to PDF in the work folder and checks it: one page, and
# every expected text present (pdftotext keeps the lines of the layout).
controlla() {
    local rtf="$1"; shift
    local nome pdf testo pagine
    nome="$(basename "$rtf" .rtf)"
    libreoffice -env:UserInstallation="$PROFILO" --headless --convert-to pdf \
        --outdir "$LAVORO" "$rtf" >/dev/null 2>&1
    pdf="$LAVORO/$nome.pdf"
    if [ ! -s "$pdf" ]; then
        echo "KO $nome: LibreOffice non ha prodotto il PDF"
        errori=$((errori + 1))
        return
    fi
    pagine="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
    testo="$(pdftotext -layout "$pdf" -)"
    local esito="OK"
    if [ "$pagine" != "1" ]; then
        echo "KO $nome: $pagine pagine invece di una"
        esito="KO"
    fi
    local atteso
    for atteso in "$@"; do
        if ! grep -qF -- "$atteso" <<<"$testo"; then
            echo "KO $nome: manca \"$atteso\""
            esito="KO"
        fi
    done
    if [ "$esito" = "OK" ]; then
        echo "OK $nome: 1 pagina, totali presenti"
    else
        errori=$((errori + 1))
        echo "---- testo di $nome.pdf"
        echo "$testo"
        echo "----"
    fi
    [ -n "${CONSERVA_PDF:-}" ] && cp "$pdf" "$CONSERVA_PDF/" || true
}

# The invoice of the worked example, its letterhead as text lines.
cp -r "$QUI/printing/dati/Id_Rossi" "$LAVORO/"
DOC="$LAVORO/Id_Rossi/2024/Verdi_012_0503"
"$CLI" stampa "$DOC" -o "$LAVORO/fattura.rtf" --anno-nel-numero
controlla "$LAVORO/fattura.rtf" \
    "FATTURA per PRESTAZIONE" "N° 12/2024 del 05/03/2024" "Verdi Mario" \
    "1.500,00" "60,00" "62,40" "356,93" "1.979,33" "312,00" "1.667,33" "100,00" "1.767,33" \
    "Totale da pagare" "{lotto A}" "La ritenuta d'acconto"

# The same document as a credit note and as a pro-forma invoice.
"$CLI" stampa "$DOC" -o "$LAVORO/nota.rtf" --tipo nc
controlla "$LAVORO/nota.rtf" "NOTA DI CREDITO" "1.979,33" "1.767,33"
"$CLI" stampa "$DOC" -o "$LAVORO/proforma.rtf" --tipo pf
controlla "$LAVORO/proforma.rtf" "Fattura ProForma" "1.767,33" \
    "La fattura definitiva sarà emessa a liquidazione avvenuta"

# With a logo (letterhead mode 1): a PNG made here, embedded in the RTF.
LOGO="$LAVORO/logo.png"
python3 - "$LOGO" <<'PY'
import struct, sys, zlib
w, h = 240, 80
righe = b"".join(b"\x00" + bytes(v for x in range(w) for v in (20 + x % 200, 80, 200 - 2 * y))
                 for y in range(h))
def blocco(tipo, dati):
    return struct.pack(">I", len(dati)) + tipo + dati + struct.pack(">I", zlib.crc32(tipo + dati))
png = (b"\x89PNG\r\n\x1a\n" + blocco(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
       + blocco(b"IDAT", zlib.compress(righe)) + blocco(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PY
LOGODOC="$LAVORO/Id_Rossi/2024/Bianchi_013_0603"
# Record 2 (options) becomes mode 1; record 3 (logo caption) the PNG's path.
awk -v logo="$LOGO" 'NR == 2 { print "\"\001" "11000\"\r"; next }
                     NR == 3 { print "\"" logo "\"\r"; next } { print }' "$DOC" >"$LOGODOC"
"$CLI" stampa "$LOGODOC" -o "$LAVORO/logo.rtf"
grep -q '\\pict\\pngblip' "$LAVORO/logo.rtf" || { echo "KO logo: nessun \\pict nel file"; errori=$((errori + 1)); }
controlla "$LAVORO/logo.rtf" "FATTURA per PRESTAZIONE" "1.767,33"

# A letterhead changed in the letterhead editor, as the document file keeps
# it: line 0 with another text, font (Times New Roman, italic, not bold),
# size 16 and alignment, every line aligned left, the frame taken off.
INTDOC="$LAVORO/Id_Rossi/2024/Bianchi_014_0703"
awk 'NR == 2 { print "\"\001" "00000\"\r"; next }
     NR == 4 { print "\"Studio Tecnico Bianchi\",#FALSE#,#TRUE#,\"Times New Roman\",16,0\r"; next }
     NR >= 5 && NR <= 10 { sub(/,2\r$/, ",0\r") } { print }' "$DOC" >"$INTDOC"
"$CLI" stampa "$INTDOC" -o "$LAVORO/intestazione.rtf"
# The unchanged print is centred; the changed one has the changes.
richiede() { # FILE TESTO: the RTF holds the text
    grep -qF -- "$2" "$1" || { echo "KO $(basename "$1"): manca \"$2\""; errori=$((errori + 1)); }
}
richiede "$LAVORO/fattura.rtf" '\intbl\qc'
richiede "$LAVORO/intestazione.rtf" 'Times New Roman;}'
richiede "$LAVORO/intestazione.rtf" '{\i\f2\fs32 Studio Tecnico Bianchi\par}'
richiede "$LAVORO/intestazione.rtf" '\intbl\ql'
# The letterhead's row: its first cell has borders only when framed.
cornice() { grep -A1 -F '\trowd' "$1" | sed -n 2p; }
if ! cornice "$LAVORO/fattura.rtf" | grep -qF '\clbrdrt' ||
    cornice "$LAVORO/intestazione.rtf" | grep -qF '\clbrdrt'; then
    echo "KO intestazione: la cornice non segue \"Riquadra intestazioni\""
    errori=$((errori + 1))
fi
controlla "$LAVORO/intestazione.rtf" "Studio Tecnico Bianchi" "Ing. Mario Rossi" "1.767,33"
# In the PDF: the line in a serif italic (Times New Roman or the font that
# stands in for it), and further left than the centred line of the first print.
if ! pdffonts "$LAVORO/intestazione.pdf" | grep -qiE "(times|serif).*italic"; then
    echo "KO intestazione: nessun carattere serif corsivo nel PDF"
    pdffonts "$LAVORO/intestazione.pdf"
    errori=$((errori + 1))
fi
sinistra() { # PDF WORD: the left edge of the word's first occurrence
    { pdftotext -bbox "$1" - | awk -v p="$2" '$0 ~ ">" p "<" { sub(/.*xMin="/, ""); sub(/".*/, ""); print; exit }'; } || true
}
x_centrata="$(sinistra "$LAVORO/fattura.pdf" Mario)"
x_sinistra="$(sinistra "$LAVORO/intestazione.pdf" Mario)"
if [ -z "$x_centrata" ] || [ -z "$x_sinistra" ] ||
    ! awk -v a="$x_sinistra" -v b="$x_centrata" 'BEGIN { exit !(a + 20 < b) }'; then
    echo "KO intestazione: \"Ing. Mario Rossi\" non è allineato a sinistra ($x_sinistra contro $x_centrata)"
    errori=$((errori + 1))
else
    echo "OK intestazione: allineata a sinistra ($x_sinistra contro $x_centrata centrata)"
fi
if [ -n "${CONSERVA_PDF:-}" ]; then cp "$LAVORO"/*.rtf "$CONSERVA_PDF/"; fi

if [ "$errori" -gt 0 ]; then
    echo "check-rtf: $errori errori"
    exit 1
fi
echo "check-rtf: tutto a posto"
