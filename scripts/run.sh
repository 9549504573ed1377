#!/usr/bin/env bash
# Builds Quorlin and starts it. The task store lives in the per-user data folder (or where QUORLIN_STORE
# says), never in build/: a store that earlier runs left in build/dev/src/app is moved there first.
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh app
cmake --preset dev -DQUORLIN_BUILD_TESTS=OFF >/dev/null
cmake --build --preset dev --target quorlin

name=Quorlin配置文件.ini
old=build/dev/src/app/$name
# Qt's per-user data folder: $XDG_DATA_HOME/Quorlin, where XDG_DATA_HOME is absolute, else ~/.local/share.
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
store=${QUORLIN_STORE:-$data_home/Quorlin/$name}
[[ $store == /* ]] || store=$caller/$store
[[ -d $store || $store == */ ]] && store=${store%/}/$name

if [ -e "$old" ]; then
  if [ -e "$store" ]; then
    echo "Two task stores: $old, left by an earlier run, and $store."
    echo "Quorlin uses $store; the old one stays where it is until you merge or delete it."
  else
    mkdir -p "$(dirname "$store")"
    mv -n "$old" "$store"
    echo "Moved the task store out of the build folder: $old -> $store"
  fi
fi
echo "Task store: $store"
# Named outright, so that a store beside the executable is never taken.
export QUORLIN_STORE=$store
exec build/dev/src/app/quorlin "$@"
