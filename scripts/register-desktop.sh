#!/usr/bin/env bash
# Registers a built application folder with the user's desktop, as the
# product's setup would:
#   scripts/register-desktop.sh [build-folder]
# - the folder becomes the registry's "Path" of the product key, where the
#   link handler and the installer look for it;
# - menu entries for the client and the installer, and an entry for the link
#   handler, which the desktop starts for every "qodl:" link;
# - the link handler becomes the user's default for "qodl:" links.
# Files go to $XDG_DATA_HOME/applications (~/.local/share/applications).
# A registration that is still in place is not made again: the run command
# calls this before every start.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
app="$build/app"

# Desktop entries may quote the program's path; these characters would need
# escapes of their own there, and no folder of ours needs them.
case "$app" in
  *[\"\`\$\\%]* | *$'\n'*)
    echo "register-desktop: cannot register a folder whose path holds \", \`, \$, \\ or %: $app" >&2
    exit 1 ;;
esac

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
config="${XDG_CONFIG_HOME:-$HOME/.config}"
# What the registration writes; it is in place while each of these is as it
# was left, for the same folders, and this script is older than the stamp.
written=("${MORIVANTA_REGISTRY:-$config/morivanta/registry.ini}" "$config/mimeapps.list"
  "$applications/morivanta.desktop" "$applications/morivanta-installer.desktop"
  "$applications/morivanta-qodl.desktop")
stamp="$build/.registered"
registration="$app ${written[*]}"
in_place() {
  [ "$stamp" -nt "$0" ] && [ "$(<"$stamp")" = "$registration" ] || return 1
  local file
  for file in "${written[@]}"; do
    [ -f "$file" ] && ! [ "$file" -nt "$stamp" ] || return 1
  done
}
if in_place; then
  exit 0
fi
rm -f "$stamp"

"$build/tools/record_install_folder" "$app"

# A program's path stands bare at the start of an Exec line, since some
# openers (xdg-open without a desktop environment) take the line's first word
# as it stands, quotes and all. A path with characters that an Exec line must
# quote is quoted, and those openers cannot start it.
case "$app" in
  *[[:space:]\'\>\<\~\|\&\;\*\?\#\(\)]*)
    echo "register-desktop: $app holds characters that need quotes; openers without a desktop environment cannot start its programs" >&2
    program() { printf '"%s/%s"' "$app" "$1"; } ;;
  *)
    program() { printf '%s/%s' "$app" "$1"; } ;;
esac

mkdir -p "$applications"

# entry <file> <name> <comment> [lines...]
entry() {
  local file="$1" name="$2" comment="$3"
  shift 3
  {
    printf '[Desktop Entry]\nType=Application\nVersion=1.0\n'
    printf 'Name=%s\nComment=%s\n' "$name" "$comment"
    printf 'Icon=%s\nPath=%s\n' "$app/morivanta.png" "$app"
    printf '%s\n' "$@"
  } > "$applications/$file.part"
  mv "$applications/$file.part" "$applications/$file"
}

entry morivanta.desktop "Morivanta" "Learn Chinese with lessons and exercises" \
  "Exec=$(program morivanta)" "Categories=Education;Languages;" "Terminal=false"
entry morivanta-installer.desktop "Morivanta Package Installation" \
  "Install delivered lesson packs for a user" \
  "Exec=$(program Plantavo)" "Categories=Education;" "Terminal=false"
entry morivanta-qodl.desktop "Morivanta Download Link" \
  "Queue a lesson download for the downloader" \
  "Exec=$(program Urnelo) %u" "MimeType=x-scheme-handler/qodl;" "NoDisplay=true" "Terminal=false"

if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default morivanta-qodl.desktop x-scheme-handler/qodl
elif command -v gio >/dev/null 2>&1; then
  gio mime x-scheme-handler/qodl morivanta-qodl.desktop >/dev/null
else
  echo "register-desktop: neither xdg-mime nor gio found; qodl: links are not registered" >&2
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$applications" >/dev/null 2>&1 || true
fi
echo "$registration" >"$stamp"
