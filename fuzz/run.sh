#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for SECONDS (default 300), all at once, each on
# a corpus of its own in build/fuzz/corpus/<target> that starts from fuzz/seeds/<target>; crashes
# land in build/fuzz/crashes/<target>/. Prints each target's CPU time and crash count, and fails
# when any target crashed.
#   fuzz/run.sh [--no-build] [SECONDS [TARGET...]]
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=1
if [[ ${1-} == --no-build ]]; then
  build=0
  shift
fi
seconds=${1:-300}
shift || true
targets=("$@")
((${#targets[@]})) ||
  targets=(records_sections option_catalog language_table zip_extraction installed_files_lines)

if ((build)); then
  "$repo/scripts/install-deps.sh" --fuzz
  (cd "$repo" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)
fi

out=$repo/build/fuzz
# The zip and list targets write and delete small trees for every input: memory, not the disk.
[[ -n ${TMPDIR-} || ! -w /dev/shm ]] || export TMPDIR=/dev/shm
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/crashes/$target"
  /usr/bin/time -f '%U %S' -o "$out/crashes/$target.time" \
    "$out/fuzz/fuzz_$target" "$out/corpus/$target" "$repo/fuzz/seeds/$target" \
    -max_total_time="$seconds" -artifact_prefix="$out/crashes/$target/" -print_final_stats=1 \
    >"$out/crashes/$target.log" 2>&1 &
done
wait
status=0
for target in "${targets[@]}"; do
  crashes=$(find "$out/crashes/$target" -type f | wc -l)
  # A failed run's time file starts with a line on its exit status.
  cpu=$(tail -n 1 "$out/crashes/$target.time" | awk '{ printf "%.1f", ($1 + $2) / 60 }')
  printf '%-24s %s CPU-minutes, %s crashes\n' "$target" "$cpu" "$crashes"
  ((crashes == 0)) || status=1
done
exit "$status"
