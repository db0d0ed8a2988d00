#!/bin/sh
# Installs the build into a fresh prefix and builds the C consumer against
# it: through pkg-config (shared library, and the static archive with the
# private libraries of --static) and as a C-only CMake project (static and
# shared targets). Arguments: the build folder, the C source.
set -eu
build=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/mbkit-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

pc=$(find "$prefix" -name mbkit.pc)
[ -n "$pc" ] || { echo "no mbkit.pc installed"; exit 1; }
if grep -q '/usr/local' "$pc"; then echo "mbkit.pc names /usr/local"; exit 1; fi
grep -q '^Libs.private:.*-lstdc++' "$pc" || { echo "Libs.private lacks the C++ runtime"; exit 1; }
[ ! -e "$prefix/include/mbkit/.clang-format" ] || { echo ".clang-format installed"; exit 1; }
for doc in README.md LICENSE; do
    [ -f "$prefix/share/doc/mbkit/$doc" ] || { echo "$doc not installed"; exit 1; }
done
[ -f "$prefix/share/man/man1/mbkit.1" ] || { echo "mbkit.1 not installed"; exit 1; }

export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir mbkit)
# shellcheck disable=SC2046
cc -std=c99 -o "$work/pc_consumer" "$source" $(pkg-config --cflags --libs mbkit)
LD_LIBRARY_PATH=$libdir "$work/pc_consumer" >/dev/null

# A static program must not need libmbkit.so at run time (a build-tree RPATH
# would otherwise hide a static target that links the shared library).
static_only() {
    if readelf -d "$1" | grep -q 'NEEDED.*libmbkit'; then
        echo "$1 needs the shared library"
        exit 1
    fi
}
# shellcheck disable=SC2046
cc -std=c99 -DMBKIT_STATIC -o "$work/pc_static" "$source" $(pkg-config --cflags mbkit) \
    "$libdir/libmbkit.a" $(pkg-config --static --libs mbkit | sed 's/-lmbkit\b//')
static_only "$work/pc_static"
"$work/pc_static" >/dev/null

cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCONSUMER_SOURCE="$source" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/cmake" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
static_only "$work/cmake/consumer_static"
"$work/cmake/consumer_static" >/dev/null
LD_LIBRARY_PATH=$libdir "$work/cmake/consumer_shared" >/dev/null
echo "package consumers: ok"
