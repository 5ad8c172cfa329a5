#!/usr/bin/env bash
# Builds the programs in Release, installs them into the program folder in the
# user's home and starts Kolvanderig there. The books live in that folder,
# next to the programs, so rebuilding never touches them. With KZ_AUTOSTART=1
# the two companion programs are also entered to start at every login.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=${KZ_PROGRAM_FOLDER:-"$HOME/Kolvanderig-Zentrix"}
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKZ_BUILD_TESTS=OFF
cmake --build "$here/build/release" --parallel
mkdir -p "$prefix"
cmake --install "$here/build/release" --prefix "$prefix"
"$here/scripts/autostart.sh" "$prefix"
cd "$prefix"
exec "$prefix/Kolvanderig"
