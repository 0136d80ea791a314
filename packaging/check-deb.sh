#!/usr/bin/env bash
# make check-deb: the package passes lintian without errors, installs with its
# dependencies, starts from its menu entry (offscreen) and copies the shipped
# data into a new user's program folder, then is removed again.
set -euo pipefail
cartella=${1:-build-deb}
pacchetto=$(ls -t "$cartella"/fatture_*.deb 2>/dev/null | head -n 1)
[ -n "$pacchetto" ] || { echo "Nessun pacchetto in $cartella: eseguire make deb"; exit 1; }
pacchetto=$(realpath "$pacchetto")
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)

echo "== lintian $pacchetto"
lintian --fail-on error --info "$pacchetto"

echo "== installazione"
if dpkg-query -W -f='${Status}' fatture 2>/dev/null | grep -q "install ok installed"; then
    echo "fatture è già installato: lo si rimuove solo se questo script lo ha installato"
    gia_installato=1
else
    gia_installato=0
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$pacchetto"
rimuove() {
    if [ "$gia_installato" = 0 ]; then
        echo "== rimozione"
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq --purge fatture
        if [ -e /usr/bin/fatture ] || [ -e /usr/share/fatture ]; then
            echo "La rimozione ha lasciato dei file"; exit 1
        fi
    fi
}
trap rimuove EXIT

voce=/usr/share/applications/it.studiotecnico.Fatture.desktop
for f in /usr/bin/fatture /usr/bin/fatture-cli "$voce" \
         /usr/share/icons/hicolor/scalable/apps/it.studiotecnico.Fatture.svg \
         /usr/share/metainfo/it.studiotecnico.Fatture.metainfo.xml \
         /usr/share/man/man1/fatture-cli.1.gz /usr/share/doc/fatture/copyright \
         /usr/share/fatture/CodFile /usr/share/fatture/Esempio/Default; do
    [ -e "$f" ] || { echo "Manca $f"; exit 1; }
done
desktop-file-validate "$voce"
appstreamcli validate --no-net "/usr/share/metainfo/it.studiotecnico.Fatture.metainfo.xml"
man -l /usr/share/man/man1/fatture-cli.1.gz > /dev/null
fatture-cli versione

echo "== avvio dalla voce del menu, senza schermo"
casa=$(mktemp -d)
comando=$(sed -n 's/^Exec=//p' "$voce")
set +e
env -i PATH=/usr/bin:/bin HOME="$casa" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    timeout 10 $comando > "$casa/uscita.txt" 2>&1
esito=$?
set -e
# Still running after 10 s (ended by timeout): it started and waited for the user.
if [ "$esito" != 124 ]; then
    echo "Il programma è terminato con $esito:"; cat "$casa/uscita.txt"; exit 1
fi
for f in CodFile Esempio/Default Esempio/2003/RegistroAcquisti.txt; do
    [ -e "$casa/.local/share/fatture/$f" ] || { echo "Non copiato al primo avvio: $f"; exit 1; }
done
rm -rf "$casa"
echo "check-deb: OK"
