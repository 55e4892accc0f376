#!/usr/bin/env bash
# Runs one compile (or, with --link first, one link) while holding one of a machine-wide
# number of slots, so that several builds running at once on one machine cannot exhaust its
# memory between them. Links take over a gigabyte each, so they get fewer slots: about one
# per 3 GiB of memory (TUNEVALE_LINK_SLOTS), shared by every build folder on the machine.
kind=compile
if [[ "${1:-}" == "--link" ]]; then
  kind=link
  shift
fi
if [[ $kind == link ]]; then
  memory_kib=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo 2>/dev/null)
  slots=${TUNEVALE_LINK_SLOTS:-$(( ${memory_kib:-3145728} / 3145728 ))}
else
  slots=${TUNEVALE_COMPILE_SLOTS:-$(($(nproc) + 2))}
fi
(( slots >= 1 )) || slots=1
dir=${TMPDIR:-/tmp}/tunevale-$kind-slots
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
