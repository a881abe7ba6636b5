#!/bin/sh
# Writes a desktop entry from TEMPLATE to OUTPUT with Exec naming PROGRAM by its full path.
# Usage: desktop-entry.sh TEMPLATE PROGRAM OUTPUT
set -eu
[ $# -eq 3 ] || { echo "usage: $0 TEMPLATE PROGRAM OUTPUT" >&2; exit 2; }
template=$1 program=$2 output=$3

case $program in
  *'
'*) echo "$0: a program path holding a line break cannot go in a desktop entry" >&2; exit 1 ;;
esac

# A path with a blank or a reserved character is quoted: ", `, $ and \ take a backslash inside the
# quotes, then each backslash is doubled again by the string-value escaping; % is always doubled.
case $program in
  *[!A-Za-z0-9/._+@-]*)
    exec_value=$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')
    exec_value="\"$exec_value\"" ;;
  *) exec_value=$program ;;
esac

mkdir -p "$(dirname "$output")"
# A temporary file of its own, so that two writers of the same entry cannot meet halfway.
temporary=$(mktemp "$output.XXXXXX")
trap 'rm -f "$temporary"' EXIT
EXEC_VALUE=$exec_value awk '/^Exec=/ { print "Exec=" ENVIRON["EXEC_VALUE"]; next } { print }' \
  "$template" > "$temporary"
chmod 644 "$temporary"
mv -f "$temporary" "$output"
