#!/bin/sh
# Installs every Debian package Quillbind needs to build, test and run, or,
# given package names (setup.sh lzop time), just those: the benchmarks bring
# their corpora and tools this way.
# Idempotent and quiet: prints nothing and touches nothing when all is present.
set -eu

PACKAGES=${*:-"
build-essential cmake ninja-build pkg-config
libtinyxml2-dev liblzo2-dev libgumbo-dev nlohmann-json3-dev libminizip-dev libdeflate-dev epubcheck
qt6-base-dev qt6-webengine-dev libgl-dev
qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-dev
fonts-wqy-microhei xvfb xauth openbox x11-utils xdotool
at-spi2-core python3-pyatspi dbus
"}

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq </dev/null >&2
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing </dev/null >&2
