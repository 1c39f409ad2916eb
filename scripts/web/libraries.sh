#!/usr/bin/env bash
# Builds the C libraries of the browser build as static WebAssembly archives from Debian's source
# packages, at the versions of the desktop build's own packages.
#
#   scripts/web/libraries.sh key          prints what the archives depend on (the cache key)
#   scripts/web/libraries.sh build PREFIX builds them into PREFIX/include and PREFIX/lib
#
# Everything is compiled from file lists with clang and emscripten's flags: the libraries' own
# configure steps cost far more time than their compiles, and CI pays for this on every new
# machine. This file is part of the cache key, so any change here rebuilds the archives.
set -euo pipefail

# Source package, and the installed binary package whose source version is built.
packages=(
  libsdl2:libsdl2-dev
  libsdl2-ttf:libsdl2-ttf-dev
  libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-image:libsdl2-image-dev
  freetype:libfreetype6
  harfbuzz:libharfbuzz0b
  fribidi:libfribidi-dev
  sqlite3:libsqlite3-dev
)

source_version() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) || true
  if [ -z "$version" ]; then
    echo "web libraries: $1 is not installed (scripts/install-deps.sh installs it)" >&2
    return 1
  fi
  echo "$version"
}

print_key() {
  local entry
  emcc --version | head -n 1
  sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1
  for entry in "${packages[@]}"; do echo "${entry%%:*}=$(source_version "${entry#*:}")"; done
}

# deb-src entries for the Debian suites the system already uses, in deb822 form. Only the
# system's own release is kept: other vendors' repositories seldom carry sources.
write_source_entries() {
  local release=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v release="$release" '
      $1 == "deb" {
        i = 2; opts = ""
        if ($i ~ /^\[/) { while ($i !~ /\]$/) opts = opts " " $(i++); opts = opts " " $(i++) }
        if ($(i + 1) !~ ("^" release "(-|$)")) next
        line = "deb-src" opts
        for (; i <= NF; i++) line = line " " $i
        print line
      }' "$file" >>"$2/parts/debian-src.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v release="$release" '
      BEGIN { RS = ""; FS = "\n" }
      {
        binary = 0; ours = 1; out = ""
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { if ((" " substr(line, 7) " ") ~ /[ \t]deb[ \t]/) binary = 1; line = "Types: deb-src" }
          if (line ~ /^Suites:/) {
            n = split(substr(line, 8), suites, /[ \t]+/)
            for (j = 1; j <= n; j++) if (suites[j] != "" && suites[j] !~ ("^" release "(-|$)")) ours = 0
          }
          if (line ~ /^Enabled:[ \t]*no/) ours = 0
          out = out line "\n"
        }
        if (binary && ours) printf "%s\n", out
      }' "$file" >>"$2/parts/debian-src.sources"
  done
}

# Downloads and unpacks the source packages into DIR with an apt configuration of its own: the
# system's sources, lists and caches are left as they are.
fetch_sources() {
  local dir=$1 release entry
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mkdir -p "$dir/apt/parts" "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
  : >"$dir/apt/parts/debian-src.list"
  : >"$dir/apt/parts/debian-src.sources"
  write_source_entries "$release" "$dir/apt"
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/apt/parts"
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache")
  [ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
  "${apt[@]}" update >"$dir/apt.log" 2>&1 || {
    cat "$dir/apt.log" >&2
    return 1
  }
  local wanted=()
  for entry in "${packages[@]}"; do wanted+=("${entry%%:*}=$(source_version "${entry#*:}")"); done
  (cd "$dir/src" && "${apt[@]}" source "${wanted[@]}") >>"$dir/apt.log" 2>&1 || {
    cat "$dir/apt.log" >&2
    echo "web libraries: Debian does not serve these sources; upgrading the desktop packages may help" >&2
    return 1
  }
}

# The one directory each source package unpacked into.
unpacked() {
  local found=("$work/src/$1"-[0-9]*/)
  [ -d "${found[0]}" ] || {
    echo "web libraries: no unpacked source for $1" >&2
    return 1
  }
  echo "${found[0]%/}"
}

# Compile jobs, gathered from every library and run together so that all cores stay busy:
# three lines per job (response file, source, object).
library() {  # library NAME FLAG... -- SOURCE...
  local name=$1 flags=() file
  shift
  while [ "$1" != -- ]; do
    flags+=("$1")
    shift
  done
  shift
  printf '%s\n' "${emscripten_flags[@]}" "${common_flags[@]}" "${flags[@]}" >"$work/$name.rsp"
  mkdir -p "$work/obj/$name"
  for file in "$@"; do
    [ -f "$file" ] || {
      echo "web libraries: $file is missing from the $name source" >&2
      return 1
    }
    printf '%s\n' "$work/$name.rsp" "$file" "$work/obj/$name/$(echo "${file#"$work"/}" | tr '/' '_').o" >>"$work/jobs"
  done
  libraries+=("$name")
}

build() {
  local prefix=$1 jobs=${JOBS:-$(nproc)}
  work="$prefix.work"
  rm -rf "$work" && mkdir -p "$work"
  fetch_sources "$work"
  : >"$work/jobs"
  libraries=()
  read -r -a emscripten_flags <<<"$(emcc --cflags)"
  common_flags=(-O2 -DNDEBUG -w)

  local sdl ttf mixer image freetype harfbuzz fribidi sqlite
  sdl=$(unpacked libsdl2)
  ttf=$(unpacked libsdl2-ttf)
  mixer=$(unpacked libsdl2-mixer)
  image=$(unpacked libsdl2-image)
  freetype=$(unpacked freetype)
  harfbuzz=$(unpacked harfbuzz)
  fribidi=$(unpacked fribidi)
  sqlite=$(unpacked sqlite3)

  mkdir -p "$prefix/include/SDL2" "$prefix/include/fribidi" "$prefix/lib" "$work/include"
  cp "$sdl"/include/*.h "$prefix/include/SDL2/"
  cp "$ttf/SDL_ttf.h" "$mixer/include/SDL_mixer.h" "$image/SDL_image.h" "$prefix/include/SDL2/"

  # HarfBuzz first: one large unit, the longest single job.
  library harfbuzz -DHAVE_FREETYPE=1 -DHB_NO_MT -fno-exceptions -fno-rtti -I"$freetype/include" \
    -- "$harfbuzz/src/harfbuzz.cc"

  # SQLite's amalgamation comes from its own generator (tclsh), which needs no configure step.
  mkdir -p "$work/sqlite"
  make -s -C "$work/sqlite" -f "$sqlite/main.mk" TOP="$sqlite" BCC="cc -O1" TCC=cc AR="ar cr" \
    TCLSH_CMD=tclsh8.6 NAWK=awk sqlite3.c >"$work/sqlite.log" 2>&1 || {
    cat "$work/sqlite.log" >&2
    return 1
  }
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
  library sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -- "$work/sqlite/sqlite3.c"

  # SDL2 with the configuration it ships for emscripten, from the folders its CMake build takes.
  local sdl_sources=("$sdl"/src/*.c) dir
  for dir in atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render sensor \
    stdlib thread timer video video/yuv2rgb render/opengles2 render/software audio/emscripten audio/disk \
    audio/dummy video/emscripten video/dummy misc/emscripten filesystem/emscripten joystick/emscripten \
    power/emscripten locale/emscripten timer/unix haptic/dummy sensor/dummy loadso/dlopen thread/generic; do
    sdl_sources+=("$sdl/src/$dir"/*.c)
  done
  library SDL2 -I"$sdl/include" -- "${sdl_sources[@]}"

  # FreeType with the modules that TrueType fonts need; no zlib, so no compressed fonts.
  cat >"$work/include/ftmodule-web.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
  cat >"$work/include/ftoption-web.h" <<'EOF'
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
EOF
  library freetype -DFT2_BUILD_LIBRARY -I"$work/include" -I"$freetype/include" \
    '-DFT_CONFIG_MODULES_H=<ftmodule-web.h>' '-DFT_CONFIG_OPTIONS_H=<ftoption-web.h>' \
    -- "$freetype"/src/base/{ftbase,ftinit,ftsystem,ftdebug,ftbitmap,ftglyph,ftstroke,ftsynth,ftmm,ftbbox}.c \
    "$freetype"/src/base/{ftfstype,ftgasp}.c \
    "$freetype"/src/{truetype/truetype,sfnt/sfnt,smooth/smooth,autofit/autofit,psnames/psnames}.c

  # FriBidi: its tables ship generated; only the version header is filled in.
  local version major minor micro
  version=$(sed -n "s/^project('fribidi', 'c', version: '\([0-9.]*\)'.*/\1/p" "$fribidi/meson.build")
  IFS=. read -r major minor micro <<<"$version"
  sed -e "s/@PACKAGE@/fribidi/; s/@PACKAGE_NAME@/GNU FriBidi/; s/@PACKAGE_BUGREPORT@//" \
    -e "s/@FRIBIDI_VERSION@/$version/; s/@FRIBIDI_MAJOR_VERSION@/$major/" \
    -e "s/@FRIBIDI_MINOR_VERSION@/$minor/; s/@FRIBIDI_MICRO_VERSION@/$micro/" \
    -e "s/@FRIBIDI_INTERFACE_VERSION@/4/g; s/@SIZEOF_INT@/4/; s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//" \
    "$fribidi/lib/fribidi-config.h.in" >"$prefix/include/fribidi/fribidi-config.h"
  cp "$fribidi"/lib/fribidi*.h "$prefix/include/fribidi/"
  library fribidi -DHAVE_STDLIB_H=1 -DHAVE_STRING_H=1 -DHAVE_STRINGIZE=1 -DSTDC_HEADERS=1 \
    -I"$prefix/include/fribidi" -I"$fribidi/lib" -- "$fribidi"/lib/fribidi*.c

  local sdl_include=-I"$prefix/include/SDL2"
  library SDL2_ttf "$sdl_include" -DTTF_USE_HARFBUZZ=1 -I"$freetype/include" -I"$harfbuzz/src" -- "$ttf/SDL_ttf.c"
  library SDL2_image "$sdl_include" -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 \
    -- "$image"/IMG*.c
  library SDL2_mixer "$sdl_include" -I"$mixer/include" -I"$mixer/src" -I"$mixer/src/codecs" \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB \
    -- "$mixer"/src/*.c "$mixer"/src/codecs/*.c

  compile_all "$jobs"
  local name
  for name in "${libraries[@]}"; do emar rcs "$prefix/lib/lib$name.a" "$work/obj/$name"/*.o; done
  rm -rf "$work"
}

compile_all() {
  local clang clangxx
  : >"$work/probe.c"
  clang=$(emcc -v -c "$work/probe.c" -o "$work/probe.o" 2>&1 | sed -n 's/^ *"\([^"]*clang[^"]*\)" .*/\1/p' | head -n 1)
  [ -x "$clang" ] || {
    echo "web libraries: cannot find the clang that emcc runs" >&2
    return 1
  }
  clangxx="$(dirname "$clang")/$(basename "$clang" | sed 's/clang/clang++/')"
  CLANG=$clang CLANGXX=$clangxx xargs -d '\n' -n 3 -P "$1" sh -c '
    case "$1" in *.c) compiler=$CLANG ;; *) compiler=$CLANGXX ;; esac
    exec "$compiler" @"$0" -c "$1" -o "$2"' <"$work/jobs"
}

case "${1:-}" in
  key) print_key ;;
  build) build "$2" ;;
  *)
    echo "usage: $0 key | build PREFIX" >&2
    exit 2
    ;;
esac
