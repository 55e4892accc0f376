#!/usr/bin/env bash
# The older name of tools/screenshots.sh, which now writes the menus and every other screen.
#   tools/menu-screenshots.sh [OUTPUT_FOLDER] [SHOT...]
exec "$(dirname "$0")/screenshots.sh" "$@"
