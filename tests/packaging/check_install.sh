#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program from another working
# folder: it must find its data under the prefix. Checks the desktop entry and the AppStream
# metadata with the desktop's own validators when they are installed.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# The player's own themes are looked at too: a fresh user data folder keeps this run's to itself.
export XDG_DATA_HOME=$work/user-data
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/blockquiz bin/blockquiz-check-themes bin/blockquiz-import share/doc/blockquiz/import/vorlage.csv \
         share/blockquiz/resources/fonts/Andika-Regular.ttf \
         share/blockquiz/scenes/main/landing_page.scene share/blockquiz/scenes/main/main.scene \
         share/applications/de.blockquiz.Blockquiz.desktop share/metainfo/de.blockquiz.Blockquiz.metainfo.xml \
         share/icons/hicolor/scalable/apps/blockquiz.svg; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/blockquiz" --version
for screen in landing game; do
  "$prefix/bin/blockquiz" --screenshot "$work/$screen.png" --screen "$screen" --theme tiere
  [ -s "$work/$screen.png" ] || { echo "no screenshot of the $screen screen"; exit 1; }
done
"$prefix/bin/blockquiz-check-themes" --strict >/dev/null
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/de.blockquiz.Blockquiz.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/de.blockquiz.Blockquiz.metainfo.xml" >/dev/null
fi
echo "installed program starts from $PWD"
