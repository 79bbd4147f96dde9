# Shared by run.sh and test.sh: install the missing Debian packages, then
# configure and build into build/. Sourced, not run.

TROVANA_PACKAGES=(
  build-essential cmake ninja-build
  qt6-base-dev libjpeg62-turbo-dev libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  python3-ezdxf python3-jsonschema librsvg2-bin desktop-file-utils dpkg-dev file
  # The package's checks: lintian, the AppStream and manual page checkers,
  # the file-type database and what a file manager opens files through.
  lintian appstream man-db shared-mime-info xdg-utils libfile-mimeinfo-perl
  # The geometry report's PDF, rendered and read back in its tests.
  poppler-utils
)

trovana_missing_packages() {
  local pkg
  for pkg in "${TROVANA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$pkg"
    fi
  done
}

trovana_install_packages() {
  local missing
  mapfile -t missing < <(trovana_missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing and sudo is not available: ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# trovana_build [folder [cmake options...]]: configures the folder (build/ by
# default) once, with the options given, and builds into it.
trovana_build() {
  local dir="${1:-build}"
  [ $# -gt 0 ] && shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$dir"
}
