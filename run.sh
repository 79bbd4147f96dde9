#!/usr/bin/env bash
# Installs what is missing, builds, and starts Trovana.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
trovana_install_packages
trovana_build
exec build/app/trovana "$@"
