#!/usr/bin/env bash
# Runs a Windows program under Wine: wine.sh PROGRAM [ARGUMENT...]. Its DLLs are found in the folders of WINEPATH,
# which may be given as Unix folders, and then in those of the MinGW-w64 runtime and of the Windows dependencies.
# Wine keeps its state in build/wine, and says nothing of its own.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)

# Debian keeps wine64 in Wine's own folder, off PATH.
wine=$(command -v wine64 || dpkg -L wine64 2>/dev/null | grep '/wine64$' | head -n 1)
[[ -x "$wine" ]] || {
  echo "wine.sh: wine64 is not installed." >&2
  exit 127
}

# windows FOLDER: the folder as Wine names it, on the drive that stands for the Unix root.
windows() { [[ "$1" == /* ]] && echo "Z:${1//\//\\}" || echo "$1"; }

folders=()
IFS=';' read -r -a given <<<"${WINEPATH-}"
for folder in "${given[@]}"; do folders+=("$(windows "$folder")"); done
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  folders+=("$(windows "$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")")")
done
folders+=("$(windows "$source/build/windows-dependencies/prefix/bin")")

export WINEPATH WINEPREFIX="$source/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPATH=$(IFS=';' && echo "${folders[*]}")

# Programs that start at once would each set up a new WINEPREFIX; the first sets it up for all.
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  mkdir -p "$source/build"
  (
    flock 9
    [[ -f "$WINEPREFIX/system.reg" ]] || "$wine" wineboot --init >/dev/null 2>&1
  ) 9>"$source/build/wine.lock"
fi
exec "$wine" "$@"
