#!/usr/bin/env bash
# Runs one compile while holding one of a machine-wide number of slots, so that several
# builds running at once on one machine cannot exhaust its memory between them.
slots=${TUNEVALE_COMPILE_SLOTS:-$(($(nproc) + 2))}
dir=${TMPDIR:-/tmp}/tunevale-compile-slots
mkdir -p "$dir"
# Take a free slot if there is one; otherwise sleep in the kernel on one slot, rather than
# polling, so a hundred waiting compiles cost nothing while they wait.
for ((i = 0; i < slots; i++)); do
  exec {fd}>"$dir/$i"
  if flock -n "$fd"; then
    "$@"
    exit $?
  fi
  exec {fd}>&-
done
exec {fd}>"$dir/$((RANDOM % slots))"
flock "$fd"
"$@"
exit $?
