#!/usr/bin/env bash
# Builds the libraries the game links in the browser (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# FreeType; GoogleTest for the unit tests under Node.js) for WebAssembly from Debian's source packages, into a prefix inside the library
# cache ($BLOCKQUIZ_WEB_CACHE, else ~/.cache/blockquiz-web). A finished prefix is reused: its
# name carries a hash of this recipe and of the compiler's version, so a change to either
# builds a new one. Prints the prefix on the last line of standard output.
#
#   web/build-libraries.sh [--refresh-checks]
#
# --refresh-checks runs SDL2's configure checks afresh and rewrites web/sdl2-checks.cmake.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
refresh_checks=0
for arg in "$@"; do
  case $arg in
    --refresh-checks) refresh_checks=1 ;;
    *) echo "build-libraries: unknown option $arg" >&2; exit 2 ;;
  esac
done

# Without it, emscripten's JavaScript optimiser cannot find its modules at -O1 and above.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cache=${BLOCKQUIZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blockquiz-web}
mkdir -p "$cache/sources"
emcc_version=$(emcc --version | sed -n 1p)
checks=$here/sdl2-checks.cmake
key=$( { echo "$emcc_version"; cat "$0" "$checks"; } | sha256sum | cut -c1-12)
prefix=$cache/libs-$key
work=$cache/work-$key

# One build at a time per cache; a second caller waits and then finds the prefix done.
exec 9>"$cache/lock"
flock 9

if [ -f "$prefix/.complete" ] && [ $refresh_checks -eq 0 ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "build-libraries: $*" >&2; }
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
started=$(date +%s)

# The Debian source package `$1`, unpacked with its patches; prints its folder.
source_of() {
  local package=$1 dir
  dir=$(find "$cache/sources" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | sort | tail -n 1)
  if [ -z "$dir" ]; then
    log "fetching the source of $package"
    (cd "$cache/sources" && apt-get source -qq "$package" >"$cache/sources/$package.log" 2>&1) ||
      { cat "$cache/sources/$package.log" >&2; exit 1; }
    dir=$(find "$cache/sources" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | sort | tail -n 1)
  fi
  [ -n "$dir" ] || { log "no source folder for $package"; exit 1; }
  echo "$dir"
}

common=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  # Small over fast, as the game itself: the download is what a school line waits for.
  "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  # The prefix comes before emscripten's sysroot, so its own ports are never picked up.
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)

# build NAME SOURCE_DIR [CMAKE ARGS...]
build() {
  local name=$1 src=$2
  shift 2
  log "building $name from $(basename "$src")"
  local t0
  t0=$(date +%s)
  emcmake cmake -S "$src" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  log "  $name took $(($(date +%s) - t0)) s"
}

sdl2_src=$(source_of libsdl2 libsdl2)
image_src=$(source_of libsdl2-image libsdl2-image)
ttf_src=$(source_of libsdl2-ttf libsdl2-ttf)
mixer_src=$(source_of libsdl2-mixer libsdl2-mixer)
freetype_src=$(source_of freetype freetype)

# SDL2 without threads: threads need cross-origin isolation, which plain static hosts do not
# give. Joysticks, haptics and sensors are not used by the game.
sdl2_options=(
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF
)
if [ $refresh_checks -eq 1 ]; then
  build sdl2 "$sdl2_src" "${sdl2_options[@]}"
  {
    echo "# Results of SDL2's configure checks under Debian's $emcc_version,"
    echo "# given to CMake as an initial cache so the ~160 checks (about 1.5 s each through emcc)"
    echo "# need not run again. Regenerate with \`web/build-libraries.sh --refresh-checks\`."
    grep ':INTERNAL=' "$work/sdl2/CMakeCache.txt" | grep -E '^(HAVE_|STDC_HEADERS|LIBC_IS_GLIBC)' |
      sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$checks.new"
  mv "$checks.new" "$checks"
  log "wrote $checks; run again to build with it"
  rm -rf "$prefix" "$work"
  exit 0
fi
build sdl2 "$sdl2_src" -C "$checks" "${sdl2_options[@]}"

# FreeType for SDL2_ttf (Debian's SDL2_ttf drops its bundled copy). TrueType fonts need none
# of the optional compression or image libraries.
build freetype "$freetype_src" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build sdl2_ttf "$ttf_src" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# PNG and JPEG through stb_image, which needs no libpng; PNG saving through the bundled miniz.
build sdl2_image "$image_src" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=ON

# MP3 through dr_mp3 and WAVE, decoders that come with SDL2_mixer's source and need no other
# library. The game's sounds are MP3 (the theme checker asks for nothing else), so Ogg Vorbis
# and FLAC would only add to the download.
build sdl2_mixer "$mixer_src" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON

# GoogleTest, from the source Debian ships with libgtest-dev, for the unit tests that run under
# Node.js (cmake/WebTests.cmake). Without threads, as the game.
build googletest /usr/src/googletest \
  -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON "-DCMAKE_CXX_FLAGS=-fexceptions"

# nlohmann/json is header-only: the host's copy serves the browser build as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$work"
touch "$prefix/.complete"
log "libraries ready in $(($(date +%s) - started)) s"
echo "$prefix"
