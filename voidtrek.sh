#!/usr/bin/env bash
# One entry point: installs what is missing, builds, then runs the game or the tests.
#   ./voidtrek.sh run [game arguments]   build and start the game
#   ./voidtrek.sh test [ctest arguments] build and run the whole test suite
#   ./voidtrek.sh build                  only build
#   ./voidtrek.sh bench [filter]         build and run the benchmarks
#   ./voidtrek.sh setup                  only install the Debian packages
# VOIDTREK_PRESET=debug|sanitize picks another build (default: release).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgl-dev
  libglm-dev libbullet-dev libopenal-dev libstb-dev libfreetype-dev fonts-dejavu-core
  libsqlite3-dev libfmt-dev libcli11-dev libopenxr-dev
  libgtest-dev libgmock-dev libbenchmark-dev xplanet-images sox
)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "voidtrek: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

PRESET=${VOIDTREK_PRESET:-release}
case "$PRESET" in
  release) BUILD_DIR=build ;;
  *) BUILD_DIR=build-$PRESET ;;
esac
# Mesa's software GL driver keeps some memory to the end of the process; the leak checker is told to pass over it.
if [ "$PRESET" = sanitize ]; then
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi

build() {
  setup
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake --preset "$PRESET" >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup ;;
  build) build ;;
  run) build; exec "$BUILD_DIR/bin/voidtrek" "$@" ;;
  test) build; cd "$BUILD_DIR" && exec ctest --output-on-failure -j "$(nproc)" "$@" ;;
  bench)
    build
    for b in "$BUILD_DIR"/bin/bench_*; do
      "$b" ${1:+--benchmark_filter="$1"}
    done ;;
  *) echo "usage: ./voidtrek.sh run|test|build|bench|setup [arguments]" >&2; exit 2 ;;
esac
