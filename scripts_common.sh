# Shared by run.sh and test.sh: install what is missing, configure, build.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${ZELM_BUILD_DIR:-$top/build}"

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format-14
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  libgtest-dev googletest libboost-math-dev
  qpdf poppler-utils fonts-urw-base35 locales libjpeg-turbo-progs libhpdf-dev
  qt6-translations-l10n libgsl-dev gnuplot-nox xvfb nodejs
  libreoffice-calc python3-uno python3-spyne python3-lxml libxml2-utils openssl
  libqt6sql6-odbc unixodbc libsqliteodbc odbc-mdbtools pxlib-dev python3-dbf python3-dbfread sqlite3
  postgresql-15 postgresql-client-15 odbc-postgresql
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # The PDF writer's tests run under a French locale.
  if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf8$'; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null 2>&1 || true
  fi
}

configure_and_build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The build folders of one clone (tests, first start, sanitizers) share
  # the compiler cache: paths are hashed relative to the clone.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}" CCACHE_NOHASHDIR=1
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
  cmake --build "$build" --parallel "$(nproc)"
}
