# Shared by scripts/run and scripts/test: installs what the build needs, configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${HH_BUILD_DIR:-$ROOT/build}"
# Clones in different folders share ccache's objects: paths inside the tree are hashed relative to it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

HH_PACKAGES=(cmake ninja-build g++ lld pkg-config python3 ccache libepoxy-dev libegl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libtbb-dev libglm-dev
  librecast-dev libimgui-dev libstb-dev libcpp-httplib-dev openssl ca-certificates
  libfreetype-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core fonts-noto-cjk
  xvfb xauth)
# Only scripts/fuzz needs these: the g++ build never does.
HH_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

hh_install_packages() {
  local missing=()
  for p in "${HH_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get update && $cmd"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $cmd
}

hh_build() {
  hh_install_packages
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja
  fi
  cmake --build "$BUILD" -j "${HH_JOBS:-$(nproc)}" "$@"
}
