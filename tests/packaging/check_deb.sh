#!/usr/bin/env bash
# Builds the Debian package, unpacks it and starts the program in it; its dependencies must
# name the SDL libraries it links.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "SKIPPED: dpkg-deb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/blockquiz_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
  case "$depends" in *"$lib"*) ;; *) echo "Depends lacks $lib: $depends"; exit 1 ;; esac
done
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/blockquiz usr/share/blockquiz/resources/themes usr/share/applications/de.blockquiz.Blockquiz.desktop; do
  [ -e "$work/root/$f" ] || { echo "the package lacks /$f"; exit 1; }
done
cd /
# Own themes from an empty data folder, not the developer's.
XDG_DATA_HOME=$work/data "$work/root/usr/bin/blockquiz" --screenshot "$work/shot.png"
[ -s "$work/shot.png" ] || { echo "the packaged program drew nothing"; exit 1; }
echo "package $(basename "$deb") unpacks and starts"
