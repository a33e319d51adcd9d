#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the installed program
# headless once (autelia --check) for a user who never ran it. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/autelia_*.deb)
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for needed in libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n libqt6widgets6; do
  grep -q "$needed" <<<"$depends" || { echo "FAILED: $needed missing from Depends"; exit 1; }
done

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/autelia usr/share/autelia/location.NEW usr/share/autelia/Kelvora_menu.i18n \
         usr/share/autelia/etat_fr/Contrat.fr3 usr/share/autelia/etat_Ar/Contrat.fr3 \
         usr/share/autelia/Data/DEMO.kvb usr/share/autelia/help/guide_fr.html \
         usr/share/applications/com.kelvora.Autelia.desktop \
         usr/share/metainfo/com.kelvora.Autelia.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/com.kelvora.Autelia.svg \
         usr/share/icons/hicolor/48x48/apps/com.kelvora.Autelia.png; do
  [ -e "$root/$f" ] || { echo "FAILED: $f not in the package"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/com.kelvora.Autelia.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/com.kelvora.Autelia.metainfo.xml"
fi

# A fresh user: nothing in the home folder yet; the program folder is read-only as installed.
chmod -R a-w "$root/usr"
home=$work/home
mkdir -p "$home" "$work/run" "$work/xdg"
chmod 700 "$work/xdg"
cd "$work/run"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share" \
  XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/autelia" --check | tee "$work/check.log"
user="$home/.local/share/Kelvora/Autelia"
[ "$(head -1 "$user/LAN.DLL")" = "FR" ] || { echo "FAILED: no LAN.DLL in $user"; exit 1; }
[ -f "$user/Data/DEMO.kvb" ] || { echo "FAILED: no demo data folder in $user"; exit 1; }
grep -q "(installed)" "$work/check.log" || { echo "FAILED: not run as installed"; exit 1; }
[ -z "$(ls -A "$work/run")" ] || { echo "FAILED: files written in the start folder"; ls -A "$work/run"; exit 1; }
echo "installed program started for a fresh user"
