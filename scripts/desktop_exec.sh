#!/usr/bin/env bash
# Prints the command a menu runs for a launcher entry: the Exec= line of its
# [Desktop Entry] group, unescaped and split into words the way the Desktop
# Entry rules say (string escapes first, then double-quoted arguments with
# \" \` \$ \\ inside, %% for a literal %), one word per NUL:
#
#   scripts/desktop_exec.sh FILE.desktop > words; mapfile -d '' cmd < words
#
# Fails on what those rules forbid: a reserved character outside quotes, an
# unclosed quote, an unknown escape. Field codes (%f, %u...) are refused too:
# our entry takes no files.
set -euo pipefail
file=$1

fail() {
  echo "$file: Exec=: $*" >&2
  exit 1
}

value=""
found=0
group=""
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    '['*']') group=$line ;;
    Exec=*) if [ "$group" = "[Desktop Entry]" ]; then value=${line#Exec=}; found=1; break; fi ;;
  esac
done < "$file"
[ "$found" = 1 ] || fail "no such line in the [Desktop Entry] group"

# The string value's escapes.
text=""
i=0
while [ "$i" -lt "${#value}" ]; do
  c=${value:i:1}
  i=$((i + 1))
  if [ "$c" = '\' ]; then
    case ${value:i:1} in
      s) c=' ' ;;
      n) c=$'\n' ;;
      t) c=$'\t' ;;
      r) c=$'\r' ;;
      '\') c='\' ;;
      *) fail "unknown escape \\${value:i:1}" ;;
    esac
    i=$((i + 1))
  fi
  text+=$c
done

# The words, then the field codes in each.
words=()
word=""
inword=0
quoted=0
i=0
while [ "$i" -lt "${#text}" ]; do
  c=${text:i:1}
  i=$((i + 1))
  if [ "$quoted" = 1 ]; then
    case $c in
      '"') quoted=0 ;;
      '\')
        n=${text:i:1}
        case $n in
          '"' | '`' | '$' | '\') word+=$n; i=$((i + 1)) ;;
          *) fail "a backslash inside quotes escapes only \" \` \$ \\, not '$n'" ;;
        esac ;;
      *) word+=$c ;;
    esac
    continue
  fi
  case $c in
    ' ') if [ "$inword" = 1 ]; then words+=("$word"); word=""; inword=0; fi ;;
    '"') quoted=1; inword=1 ;;
    $'\t' | $'\n' | "'" | '\' | '>' | '<' | '~' | '|' | '&' | ';' | '$' | '*' | '?' | '#' | '(' | ')' | '`')
      fail "'$c' must be inside quotes" ;;
    *) word+=$c; inword=1 ;;
  esac
done
[ "$quoted" = 0 ] || fail "a quote is not closed"
[ "$inword" = 0 ] || words+=("$word")
[ "${#words[@]}" -gt 0 ] || fail "no command"

outs=()
for w in "${words[@]}"; do
  out=""
  i=0
  while [ "$i" -lt "${#w}" ]; do
    c=${w:i:1}
    i=$((i + 1))
    if [ "$c" = % ]; then
      [ "${w:i:1}" = % ] || fail "field code %${w:i:1} in an entry that takes none"
      i=$((i + 1))
    fi
    out+=$c
  done
  outs+=("$out")
done
printf '%s\0' "${outs[@]}"
