#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion programs at every login: with KZ_AUTOSTART=1 writes
# "kolvanderig-term.desktop" and "kolvanderig-allg.desktop" into the
# autostart folder ($XDG_CONFIG_HOME/autostart, by default
# ~/.config/autostart), each starting the installed program of the given
# program folder; a rerun rewrites them. Without the setting nothing is
# written. Usage: autostart.sh PROGRAM_FOLDER
set -euo pipefail
[ "${KZ_AUTOSTART:-0}" = "1" ] || exit 0
folder=$(cd "$1" && pwd)
case "$folder" in
  *$'\n'* | *$'\r'*) echo "autostart: the program folder's name holds a line break" >&2; exit 1 ;;
esac
target="${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
mkdir -p "$target"

# A string value of a desktop entry: backslashes doubled.
string_value() {
  local s=$1
  printf '%s' "${s//\\/\\\\}"
}

# The Exec value for one program: the path quoted, with the characters the
# quoting reserves escaped, then as a string value, "%" doubled.
exec_value() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  s="\"$s\""
  s=$(string_value "$s")
  printf '%s' "${s//%/%%}"
}

write_entry() {
  local file=$1 name=$2 comment=$3 program=$4
  local tmp
  tmp=$(mktemp "$target/.kolvanderig.XXXXXX")
  {
    echo "[Desktop Entry]"
    echo "Type=Application"
    echo "Name=$name"
    echo "Comment=$comment"
    echo "Exec=$(exec_value "$folder/$program")"
    echo "Path=$(string_value "$folder")"
    echo "Terminal=false"
  } > "$tmp"
  mv -f "$tmp" "$target/$file"
}

write_entry kolvanderig-term.desktop "Kolvanderig-Zentrix Ablese-Erinnerung" \
  "Erinnert am Ablesetag an die Zählerstände" Kolvanderig_Term
write_entry kolvanderig-allg.desktop "Kolvanderig-Zentrix Termine" \
  "Zeigt die fälligen Termine" Kolvanderig_Allg
