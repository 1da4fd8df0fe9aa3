# Shared by run.sh and test.sh: install what is missing, configure, build.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${ZELM_BUILD_DIR:-$top/build}"

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format-14 clang-14
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  libgtest-dev googletest libboost-math-dev
  r-base-core qpdf poppler-utils fonts-urw-base35 locales libjpeg-turbo-progs libhpdf-dev libisal-dev zlib1g-dev
  qt6-translations-l10n libgsl-dev gnuplot-nox xvfb openbox xdotool x11-utils nodejs
  libreoffice-calc python3-uno python3-spyne python3-lxml libxml2-utils openssl
  libqt6sql6-odbc unixodbc libsqliteodbc odbc-mdbtools pxlib-dev python3-dbf python3-dbfread sqlite3 libsqlite3-dev
  postgresql-15 postgresql-client-15 odbc-postgresql
  desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl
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
  # The suite runs under French and English UTF-8 locales.
  local loc
  for loc in fr_FR en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^$loc\.utf8$"; then
      local sudo=""
      [ "$(id -u)" -eq 0 ] || sudo="sudo"
      $sudo sed -i "s/^# *$loc.UTF-8 UTF-8/$loc.UTF-8 UTF-8/" /etc/locale.gen 2>/dev/null || true
      grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$loc.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
      $sudo locale-gen >/dev/null 2>&1 || true
    fi
  done
}

# Sets the cmake arguments that every build folder of this clone shares: the
# generator, the build type and, with ZELM_SANITIZE=1, AddressSanitizer and
# UBSan. The compiler cache is set up by CMakeLists.txt.
common_cmake_args() {
  cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "${ZELM_SANITIZE:-0}" = "1" ]; then
    cmake_args+=(-DZELM_SANITIZE=ON)
  else
    cmake_args+=(-DZELM_SANITIZE=OFF)
  fi
}

configure_only() {
  common_cmake_args
  cmake -S "$top" -B "$build" "${cmake_args[@]}" "$@"
}

build_all() {
  cmake --build "$build" --parallel "$(nproc)"
}

configure_and_build() {
  configure_only "$@"
  build_all
}

# What the sanitized programs are run with. Leaks are left to the ordinary
# review: Qt's plugin loader and font cache keep memory to the end of the
# process on purpose.
sanitizer_env() {
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:check_initialization_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}
