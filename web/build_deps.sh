#!/usr/bin/env bash
# Builds the game's C and C++ libraries for the browser from Debian's own source packages (the same
# versions the desktop build links), into DEPS/prefix. Each library is built once: a stamp naming its
# source version marks it done, so a second run only checks. Emscripten's own ports download code
# from the internet and are not used.
#   web/build_deps.sh DEPS JOBS
set -euo pipefail
deps=$(realpath -m "$1")
jobs=$2
src=$deps/src
work=$deps/build
prefix=$deps/prefix
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib" "$deps/stamps"
export NODE_PATH=/usr/share/nodejs
cflags="-O2"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Fetches and unpacks Debian's source package $1 (with Debian's patches) unless it is there; prints
# the unpacked folder.
fetch() {
  local package=$1 version
  version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$version" ] || { echo "web deps: no source package $package (is a deb-src entry set up?)" >&2; exit 1; }
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local folder=$src/$package-$upstream
  if [ ! -d "$folder" ]; then
    (cd "$src" && apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 &&
      dpkg-source -x --no-check -q "$(ls -t "${package}_"*.dsc | head -1)" "$folder" >/dev/null)
  fi
  echo "$folder"
}

# True when library $1 at source folder $2 still has to be built.
needed() { [ ! -f "$deps/stamps/$1-$(basename "$2")" ]; }
done_with() { touch "$deps/stamps/$1-$(basename "$2")"; }

cmake_lib() {  # name folder [cmake options...]
  local name=$1 folder=$2
  shift 2
  # emcmake's emulator flag is one this Node.js refuses, and its fetch trips the old runtime.
  cmake -S "$folder" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 && cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
}

# Compiles the C or C++ files given after the options into lib$1.a.
archive() {  # name "flags" files...
  local name=$1 flags=$2
  shift 2
  mkdir -p "$work/$name"
  local objects=() commands=() file object compiler
  for file in "$@"; do
    object=$work/$name/$(basename "$file").o
    objects+=("$object")
    case $file in *.c) compiler=emcc ;; *) compiler=em++ ;; esac
    commands+=("$compiler $cflags $flags -c $file -o $object")
  done
  printf '%s\n' "${commands[@]}" | xargs -P "$jobs" -I{} sh -c '{}' >"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

folder=$(fetch box2d)
if needed box2d "$folder"; then
  cmake_lib box2d "$folder" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  done_with box2d "$folder"
fi

folder=$(fetch libsdl2)
if needed sdl2 "$folder"; then
  cmake_lib sdl2 "$folder" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF
  done_with sdl2 "$folder"
fi
sdl_include=$prefix/include/SDL2

folder=$(fetch libsdl2-image)
if needed sdl2_image "$folder"; then
  # SVG through its own nanosvg, PNG through its own stb_image and miniz: no further libraries. The
  # other formats' files give the stubs that say "not this format".
  archive SDL2_image "-I$sdl_include -DLOAD_SVG -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1" \
    $(ls "$folder"/IMG*.c | grep -v IMG_WIC.c)
  cp "$folder/SDL_image.h" "$sdl_include/"
  done_with sdl2_image "$folder"
fi

folder=$(fetch freetype)
if needed freetype "$folder"; then
  cmake_lib freetype "$folder" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_with freetype "$folder"
fi

folder=$(fetch harfbuzz)
if needed harfbuzz "$folder"; then
  # One translation unit holds the whole library; the FreeType glue is what SDL2_ttf calls.
  archive harfbuzz "-std=c++17 -fno-exceptions -fno-rtti -DHAVE_FREETYPE -I$prefix/include/freetype2" \
    "$folder/src/harfbuzz.cc"
  mkdir -p "$prefix/include/harfbuzz"
  cp "$folder"/src/hb.h "$folder"/src/hb-*.h "$prefix/include/harfbuzz/"
  done_with harfbuzz "$folder"
fi

folder=$(fetch libsdl2-ttf)
if needed sdl2_ttf "$folder"; then
  archive SDL2_ttf "-I$sdl_include -I$prefix/include/freetype2 -I$prefix/include/harfbuzz -DTTF_USE_HARFBUZZ=1" \
    "$folder/SDL_ttf.c"
  cp "$folder/SDL_ttf.h" "$sdl_include/"
  done_with sdl2_ttf "$folder"
fi

folder=$(fetch fribidi)
if needed fribidi "$folder"; then
  # Its tables come generated in the release: configured on the host (plain C headers only), its
  # library's C files compiled for the browser.
  mkdir -p "$work/fribidi-host"
  (cd "$work/fribidi-host" && "$folder/configure" --disable-shared >configure.log 2>&1 && make -C lib fribidi-config.h >make.log 2>&1) ||
    { tail -n 30 "$work/fribidi-host"/*.log >&2; exit 1; }
  archive fribidi "-DHAVE_CONFIG_H -I$work/fribidi-host -I$work/fribidi-host/lib -I$folder/lib" "$folder"/lib/*.c
  mkdir -p "$prefix/include/fribidi"
  cp "$folder"/lib/fribidi*.h "$work/fribidi-host/lib/fribidi-config.h" "$prefix/include/fribidi/"
  done_with fribidi "$folder"
fi

folder=$(fetch libogg)
if needed ogg "$folder"; then
  cmake_lib ogg "$folder" -DINSTALL_DOCS=OFF
  done_with ogg "$folder"
fi

folder=$(fetch libvorbis)
if needed vorbis "$folder"; then
  cmake_lib vorbis "$folder"
  done_with vorbis "$folder"
fi

folder=$(fetch libsndfile)
if needed sndfile "$folder"; then
  # Plain PCM files are all it reads here; Ogg goes through libvorbisfile.
  cmake_lib sndfile "$folder" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DINSTALL_PKGCONFIG_MODULE=OFF
  done_with sndfile "$folder"
fi

folder=$(fetch sqlite3)
if needed sqlite3 "$folder"; then
  # The one-file amalgamation is generated from the full source tree with the host's compiler and
  # tclsh, then compiled for the browser. The browser has no shared memory between tabs for WAL.
  mkdir -p "$work/sqlite3"
  (cd "$work/sqlite3" && "$folder/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { tail -n 30 "$work/sqlite3"/*.log >&2; exit 1; }
  archive sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL" "$work/sqlite3/sqlite3.c"
  cp "$work/sqlite3/sqlite3.h" "$prefix/include/"
  done_with sqlite3 "$folder"
fi

# Header-only libraries come from the same Debian packages as the desktop build's; only their own
# folders are linked in, never the whole of /usr/include.
for header in nlohmann glm CLI; do
  ln -sfn "/usr/include/$header" "$prefix/include/$header"
done
