#!/usr/bin/env bash
# Builds what the Windows build links, from Debian's source packages, into build/windows-dependencies/prefix:
# ICU's common, I/O and data libraries (and the internationalisation library, which I/O needs), Abseil and GoogleTest
# with GoogleMock. Each package is built once; a later run rebuilds only a package whose recipe here has changed since.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
root="$PWD/build/windows-dependencies"
prefix="$root/prefix"
work="$root/work"
host=x86_64-w64-mingw32
recipe=$(sha256sum "$0" | cut -c1-16)
mkdir -p "$root"

# quietly COMMAND...: runs COMMAND with its output in a log, which is shown only if it fails.
quietly() {
  "$@" >"$root/log" 2>&1 || {
    tail -n 40 "$root/log" >&2
    return 1
  }
}

# built PACKAGE: whether PACKAGE was built with this recipe.
built() { [[ -f "$root/$1.built" && "$(cat "$root/$1.built")" == "$recipe" ]]; }

# The source entries are those of the machine's own binary entries, in a list of the build's own, so that apt's set-up
# stays as it is and no archive is named here.
apt_get() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$root/apt/sources" \
    -o Dir::State::Lists="$root/apt/lists" -o Dir::Cache="$root/apt/cache" "$@"
}

fetched=false
fetch_sources() {
  $fetched && return
  fetched=true
  local list parts
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  rm -rf "$root/apt" && mkdir -p "$root/apt/sources" "$root/apt/lists/partial" "$root/apt/cache"
  [[ -f "$list" ]] && sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' "$list" >"$root/apt/sources/machine.list"
  for file in "$parts"*.list; do
    [[ -f "$file" ]] && sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' "$file" >"$root/apt/sources/$(basename "$file")"
  done
  for file in "$parts"*.sources; do
    [[ -f "$file" ]] && sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$root/apt/sources/$(basename "$file")"
  done
  apt_get update -qq
}

# unpack PACKAGE: gives the folder of PACKAGE's source in work/.
unpack() {
  fetch_sources
  rm -rf "${work:?}/$1" && mkdir -p "$work/$1"
  (cd "$work/$1" && quietly apt_get source "$1")
  find "$work/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# ICU's own cross build: its tools, built for this machine, make the Windows libraries' data.
build_icu() {
  local source native cross
  source="$(unpack icu)/source"
  native="$work/icu-native"
  cross="$work/icu-windows"
  local leave_out=(--disable-extras --disable-layoutex --disable-tests --disable-samples)
  mkdir -p "$native" "$cross"
  (cd "$native" && quietly "$source/configure" "${leave_out[@]}" && quietly make -j"$jobs")
  (cd "$cross" && quietly "$source/configure" --host="$host" --with-cross-build="$native" --prefix="$prefix" \
    "${leave_out[@]}" --disable-tools CC="$host-gcc-posix" CXX="$host-g++-posix" &&
    quietly make -j"$jobs" && quietly make install)
}

# build_with_cmake PACKAGE [OPTION...]: the package's own CMake build, with the Windows build's toolchain.
build_with_cmake() {
  local source
  source=$(unpack "$1")
  quietly cmake -S "$source" -B "$work/$1-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_TESTING=OFF "${@:2}"
  quietly cmake --build "$work/$1-windows" --parallel "$jobs"
  quietly cmake --install "$work/$1-windows"
}

# Abseil is built as C++20, as Telvor is: its headers choose between its own types and the standard's by the standard
# they are compiled with.
build_abseil() { build_with_cmake abseil -DCMAKE_CXX_STANDARD=20 -DABSL_PROPAGATE_CXX_STD=ON; }
build_googletest() { build_with_cmake googletest -DBUILD_GMOCK=ON; }

for package in icu abseil googletest; do
  built "$package" && continue
  echo "Building $package for Windows" >&2
  "build_$package"
  echo "$recipe" >"$root/$package.built"
done
# What remains of the builds serves no later one.
rm -rf "${work:?}"
