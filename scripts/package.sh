#!/usr/bin/env bash
# Builds (scripts/build.sh) and makes the Debian package build/quizmora_<version>_<arch>.deb;
# then checks it with lintian when lintian is installed (apt-get install lintian).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
rm -f quizmora_*.deb
cpack -G DEB
deb=$(ls quizmora_*.deb)
if command -v lintian >/dev/null; then
  # Errors fail the script; warnings and notes are printed.
  lintian --display-info --fail-on error "$deb"
fi
echo "Made build/$deb: sudo apt-get install ./build/$deb"
