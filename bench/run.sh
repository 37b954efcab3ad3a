#!/usr/bin/env bash
# What a player waits for: Vorlix (vorlix-cli) against the standard tools doing the same work,
# one after another and in parallel, on a generated server served by vsftpd on 127.0.0.1.
#   bench/run.sh [--runs K] [--limit S] [--only ROWS] [--regenerate] [--no-build] [MODS...]
# MODS: the workload sizes (default 200). --limit: seconds after which a vorlix-cli run on the
# large catalog is stopped (default 300). --only: a comma-separated choice of the row groups
# install, switch, verify, catalog and list (default all of them).
# Needs root (vsftpd's PAM service). See bench/README.md for the rows.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
bench_dir=$repo/build/bench
runs=5
regenerate=0
build=1
limit=300
only=install,switch,verify,catalog,list
sizes=()
while (($#)); do
  case $1 in
    --runs) runs=$2; shift ;;
    --regenerate) regenerate=1 ;;
    --no-build) build=0 ;;
    --limit) limit=$2; shift ;;
    --only) only=$2; shift ;;
    [0-9]*) sizes+=("$1") ;;
    *) echo "usage: $0 [--runs K] [--limit S] [--only ROWS] [--regenerate] [--no-build] [MODS...]" >&2
       exit 2 ;;
  esac
  shift
done
((${#sizes[@]})) || sizes=(200)
[[ $(id -u) -eq 0 ]] || { echo "bench/run.sh needs root (vsftpd checks logins through PAM)" >&2; exit 2; }

source "$repo/bench/vsftpd.sh"
source "$repo/bench/measure.sh"
work=$bench_dir/work
results=$bench_dir/results-$(date +%Y%m%d-%H%M%S).tsv
cli=$repo/build/release/src/cli/vorlix-cli
mkdir -p "$work"
trap 'ftp_stop' EXIT
trap 'exit 130' INT TERM

"$repo/scripts/install-deps.sh" --bench
if ((build)); then
  progress "building the release preset"
  targets=(vorlix-cli mod_list_bench desktop_memory_bench)
  (cd "$repo" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target "${targets[@]}" >"$work/build.log") ||
    { tail -n 30 "$work/build.log" >&2; exit 1; }
fi

# workload NAME ARGS...: the generator's output in build/bench/NAME, kept while the arguments and
# the generator are unchanged.
workload() {
  local name=$1
  shift
  local stamp
  stamp="$* $(cat "$repo"/bench/make_workload.py "$repo"/demo/*.py | md5sum)"
  if ((regenerate)) || [[ ! -f $bench_dir/$name/stamp || $(cat "$bench_dir/$name/stamp") != "$stamp" ]]; then
    progress "generating $name ($*)"
    /usr/bin/python3 "$repo/bench/make_workload.py" "$bench_dir/$name" "$@"
    printf '%s' "$stamp" >"$bench_dir/$name/stamp"
  fi
}

json_field() {
  /usr/bin/python3 -c 'import json, sys; v = json.load(open(sys.argv[1]))[sys.argv[2]]
print(" ".join(v) if isinstance(v, list) else v)' "$1" "$2"
}

tools() {
  bash -c "set -euo pipefail; $1"
}
tools_dir=$work/tools

# measure_tools OPERATION LIST STEPS: the sequential, then the parallel side, each in a new
# tools folder: curl of the files of LIST (paths below the served root) into $tools/zip, then
# STEPS, a shell text in which $jobs is the number of processes to use and $tools the folder.
measure_tools() {
  local operation=$1 list=$2 steps=$3 jobs side connections
  for jobs in 1 "$cores"; do
    side=sequential connections=1
    ((jobs == 1)) || { side=parallel; connections=8; }
    rm -rf "$tools_dir" && mkdir -p "$tools_dir"/{zip,cache,game,data}
    curl_configs "$list" "$tools_dir" "$tools_dir/zip" "$connections"
    measure "$side" "$operation" tools "jobs=$jobs tools='$tools_dir'
      curl_all \"\$tools\" $connections
      $steps"
  done
}
export -f curl_all curl_options extract_all copy_mods diff_mods remove_mods stat_all tools player_run player_cli
export cli game_path cli_limit

# Batch install of the N mods of set A, none of them cached, over MODE.
bench_install() {
  local mode=$1 root=$bench_dir/mods-$size
  local ids files player=$work/player base=$work/player.base
  ids=$(json_field "$root/workload.json" set_a)
  files=$(json_field "$root/workload.json" files)
  ftp_start "$work/ftp" "$root/server" "$mode"
  progress "batch install of $size mods, $mode: first start (not timed)"
  # The data folder keeps the game folder's full path: the snapshot goes back to the same place.
  player_make "$player" "$mode"
  player_cli "$player" start >"$work/first_start.out" 2>&1
  rm -rf "$base" && cp -a "$player" "$base"
  sed 's|^|/QenMod4/VorlixNEW/|; s|$|.zip|' <<<"${ids// /$'\n'}" >"$work/install.list"
  local run
  for ((run = 1; run <= runs; ++run)); do
    rm -rf "$player" && cp -a "$base" "$player"
    # shellcheck disable=SC2086
    measure vorlix "install $size mods, $mode" player_cli "$player" --profile Alpha mods enable $ids
    [[ $(player_game_files "$player") == "$files" ]] ||
      progress "  warning: the game holds $(player_game_files "$player") files, not $files"
    # The tools' copies need the disk room that the player's cache and game take.
    rm -rf "$player"
    measure_tools "install $size mods, $mode" "$work/install.list" \
      'extract_all "$tools/zip" "$tools/cache" $jobs
      copy_mods "$tools/cache/FILES" "$tools/game" $jobs'" '$ids'"
  done
  rm -rf "$player" "$base" "$tools_dir"
  ftp_stop
}

# A profile switch between two N-mod profiles from the cache, both directions in turn.
bench_switch() {
  local root=$bench_dir/mods-$size player=$work/switch
  local set_a set_b
  set_a=$(json_field "$root/workload.json" set_a)
  set_b=$(json_field "$root/workload.json" set_b)
  ftp_start "$work/ftp" "$root/server" plain
  progress "profile switch, $size mods: installing profiles Alpha and Beta (not timed)"
  player_make "$player" plain
  # shellcheck disable=SC2086
  player_cli "$player" --profile Alpha mods enable $set_a >"$work/setup.out" 2>&1
  # shellcheck disable=SC2086
  player_cli "$player" profiles new Beta $set_b >>"$work/setup.out" 2>&1
  local run targets=(Alpha Beta) target ids jobs side
  for ((run = 1; run <= runs; ++run)); do
    measure vorlix "start-up, $size+$size mod catalog" player_cli "$player" start
    target=${targets[$(((run + 1) % 2))]}
    measure vorlix "profile switch, $size mods" player_cli "$player" profiles switch "$target"
    # The tools do the same work on the same folders in the same state: the game's mod folders
    # go, and the files of the profile just switched to come back from the player's cache.
    [[ $target == Alpha ]] && ids=$set_a || ids=$set_b
    for jobs in 1 "$cores"; do
      side=sequential
      ((jobs == 1)) || side=parallel
      measure "$side" "profile switch, $size mods" tools "remove_mods '$player/$game_path' $jobs
        mkdir -p '$player/$game_path'
        copy_mods '$player/data/FILES' '$player/$game_path' $jobs '$ids'"
    done
  done
  rm -rf "$player"
  ftp_stop
}

# The files the last measured Vorlix run downloaded, from the server log after OFFSET.
downloaded_files() {
  tail -c +"$(($2 + 1))" "$FTP_LOG" | sed -n 's/.* OK DOWNLOAD: Client "[^"]*", "\([^"]*\)".*/\1/p' >"$1"
}

# The large catalog: a new user's first start, then start-ups on the unchanged catalog with 200
# mods installed, with and without media archives on the server.
bench_catalog() {
  local root=$bench_dir/catalog player=$work/catalog
  # A first start on this catalog takes minutes: it runs once.
  local installed first_runs=1 run offset
  installed=$(json_field "$root/workload.json" installed)
  ftp_start "$work/ftp" "$root/media" plain
  for ((run = 1; run <= first_runs; ++run)); do
    player_make "$player" plain
    offset=$(stat -c %s "$FTP_LOG")
    measure vorlix "first start, catalog" player_cli "$player" start
  done
  local first_wall
  first_wall=$(tail -n 1 "$results" | cut -f 4)
  downloaded_files "$work/first.list" "$offset"
  for ((run = 1; run <= first_runs; ++run)); do
    measure_tools "first start, catalog" "$work/first.list" 'extract_all "$tools/zip" "$tools/data" $jobs'
  done

  local media
  for media in media no-media; do
    if [[ $media == no-media ]]; then
      ftp_start "$work/ftp" "$root/no-media" plain
      player_make "$player" plain
    elif [[ $first_wall == ">"* ]]; then
      # Every later start would go on with the media that the first one did not reach.
      progress "catalog, media: the first start did not end within ${cli_limit}s, no start-up row"
      continue
    fi
    progress "catalog, $media: installing $(wc -w <<<"$installed") mods (not timed)"
    # shellcheck disable=SC2086
    player_cli "$player" --profile Alpha mods enable $installed >"$work/setup.out" 2>&1 ||
      progress "  the installation ended with $?: $(tail -n 3 "$work/setup.out" | tr '\n' ' ')"
    for ((run = 1; run <= runs; ++run)); do
      offset=$(stat -c %s "$FTP_LOG")
      measure vorlix "start-up, catalog, $media" player_cli "$player" start
    done
    downloaded_files "$work/master.list" "$offset"
    for ((run = 1; run <= runs; ++run)); do
      measure_tools "start-up, catalog, $media" "$work/master.list" \
        "stat_all \$jobs '$player/data' '$player/$game_path/mods' '$player/$game_path/res_mods'"
    done
  done
  measure vorlix "peak memory, catalog (vorlix-cli mods list)" player_cli "$player" mods list
  measure vorlix "peak memory, catalog (desktop program, mod editor open)" player_run "$player" \
    env QT_QPA_PLATFORM=offscreen "$repo/build/release/bench/desktop_memory_bench"
  rm -rf "$player" "$tools_dir"
  ftp_stop
}

bench_mod_list() {
  local program=$repo/build/release/bench/mod_list_bench
  [[ -x $program ]] || { progress "no mod_list_bench (no desktop program in the tree)"; return; }
  progress "mod list of 1,000 mods (bench/mod_list_bench)"
  QT_QPA_PLATFORM=offscreen "$program" "$work/mod-list" 1000 200 "$runs" >"$work/mod_list.out" 2>&1
  awk -v size="$size" -F '  +' '/median/ {
      sub(/ median +/, "\t"); split($0, parts, "\t"); split(parts[2], value, " ")
      printf "%s\tmod list 1000: %s (ms)\tvorlix\t%s\t-\t-\t-\n", size, parts[1], value[1] }' \
    "$work/mod_list.out" >>"$results"
}

# Verify of the N installed mods of set A against their cache, warm: every run finds all files
# in the page cache (a run before the timed ones reads them).
bench_verify() {
  local root=$bench_dir/mods-$size player=$work/verify ids
  ids=$(json_field "$root/workload.json" set_a)
  ftp_start "$work/ftp" "$root/server" plain
  progress "verify, $size mods: installing set A (not timed)"
  player_make "$player" plain
  # shellcheck disable=SC2086
  player_cli "$player" --profile Alpha mods enable $ids >"$work/setup.out" 2>&1
  player_cli "$player" --profile Alpha verify >>"$work/setup.out" 2>&1 ||
    progress "  the first verify ended with $?: $(tail -n 3 "$work/setup.out" | tr '\n' ' ')"
  local run jobs side
  for ((run = 1; run <= runs; ++run)); do
    measure vorlix "verify, $size mods" player_cli "$player" --profile Alpha verify
    for jobs in 1 "$cores"; do
      side=sequential
      ((jobs == 1)) || side=parallel
      measure "$side" "verify, $size mods" tools \
        "diff_mods '$player/data/FILES' '$player/$game_path' $jobs '$ids'"
    done
  done
  rm -rf "$player"
  ftp_stop
}

# wanted GROUP: whether --only names the row group.
wanted() {
  [[ ,$only, == *,$1,* ]]
}

for size in "${sizes[@]}"; do
  wanted install || wanted switch || wanted verify || continue
  workload "mods-$size" mods --count "$size"
  local_runs=$runs
  ((size < 1000)) || runs=$(((runs + 2) / 3))
  if wanted install; then
    bench_install plain
    bench_install tls
  fi
  ! wanted switch || bench_switch
  ! wanted verify || bench_verify
  runs=$local_runs
done
size=shared
if wanted catalog; then
  workload catalog catalog --mods 5000 --installed 200 --skins 10000
  cli_limit=$limit bench_catalog
fi
! wanted list || bench_mod_list
/usr/bin/python3 "$repo/bench/report.py" "$results"
progress "results: $results"
