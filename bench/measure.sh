# Players, timing and the standard tools for bench/run.sh; sourced, not run.
# Expects: repo, cli (vorlix-cli), results (the TSV file), size (the label of the rows).

game_path=prefix/drive_c/Games/World_of_Tanks_EU
game_version=1.24.0.1
cores=$(nproc)

progress() {
  printf '[%s] %s\n' "$(date +%T)" "$*" >&2
}

# A player of its own: home, Wine prefix with the game folder, data folder and vorlix.ini for
# the server that ftp_start started last.
player_make() {
  local dir=$1 mode=$2
  rm -rf "$dir"
  mkdir -p "$dir/home" "$dir/data" "$dir/runtime" "$dir/$game_path/win32" \
    "$dir/$game_path/mods/$game_version" "$dir/$game_path/res_mods/$game_version"
  chmod 700 "$dir/runtime"
  echo game >"$dir/$game_path/win32/WorldOfTanks.exe"
  {
    printf '[server]\nhost = 127.0.0.1\nport = %s\nuser = %s\npassword = %s\n' \
      "$FTP_PORT" "$FTP_USER" "$FTP_PASSWORD"
    [[ -z $FTP_CA ]] || printf 'ca_file = %s\n' "$FTP_CA"
  } >"$dir/vorlix.ini"
  chmod 600 "$dir/vorlix.ini"
  [[ $mode != tls ]] || : >"$dir/data/NEW_CONNECTION.txt"
}

# player_run DIR PROGRAM...: PROGRAM as the player of DIR (home, Wine prefix, data folder and
# vorlix.ini), stopped after cli_limit seconds.
player_run() {
  local dir=$1
  shift
  env HOME="$dir/home" WINEPREFIX="$dir/prefix" XDG_RUNTIME_DIR="$dir/runtime" LANG=C \
    LC_ALL= VORLIX_DATA_DIR="$dir/data" VORLIX_CONFIG="$dir/vorlix.ini" \
    timeout --kill-after=10 "${cli_limit:-0}" "$@"
}

# vorlix-cli as the player of DIR.
player_cli() {
  local dir=$1
  shift
  player_run "$dir" "$cli" "$@"
}

player_game_files() {
  find "$1/$game_path/mods" "$1/$game_path/res_mods" -type f | wc -l
}

# measure SIDE OPERATION COMMAND...: one run; appends "size operation side wall cpu max_rss_kB
# transfers" to the results. The transfers come from the server log of the running server.
measure() {
  local side=$1 operation=$2
  shift 2
  sync
  local log_offset=0
  [[ -z ${FTP_LOG-} || ! -f $FTP_LOG ]] || log_offset=$(stat -c %s "$FTP_LOG")
  local status=0
  # Shell functions run in a bash of their own, exported to it; time counts that bash too.
  [[ $(type -t "$1") != function ]] || set -- bash -c '"$@"' bash "$@"
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.out" "$@" >"$work/last.out" 2>&1 || status=$?
  local wall user system rss transfers=-
  read -r wall user system rss < <(tail -n 1 "$work/time.out")
  [[ -z ${FTP_LOG-} || ! -f $FTP_LOG ]] || transfers=$(ftp_count_transfers "$FTP_LOG" "$log_offset")
  if ((status == 124)); then
    progress "  $side stopped after ${cli_limit}s"
    wall=">${cli_limit}"
  elif ((status != 0)); then
    progress "  $side failed ($status): $(tail -n 5 "$work/last.out" | tr '\n' ' ')"
    wall=failed
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$size" "$operation" "$side" "$wall" \
    "$(awk "BEGIN { print $user + $system }")" "$rss" "$transfers" >>"$results"
  progress "  $operation, $side: ${wall}s (cpu $(awk "BEGIN { print $user + $system }")s)"
}

# curl configuration files for the URLs of the files in LIST (paths below the served root), one
# file per connection: curl keeps one connection per process and reuses it.
curl_configs() {
  local list=$1 out_dir=$2 target=$3 connections=$4
  rm -f "$out_dir"/curl.*
  local index=0 path
  while IFS= read -r path; do
    printf 'url = "ftp://127.0.0.1:%s%s"\noutput = "%s/%s"\n' "$FTP_PORT" \
      "$(printf '%s' "$path" | sed 's/ /%20/g')" "$target" "$(basename "$path")" \
      >>"$out_dir/curl.$((index % connections))"
    index=$((index + 1))
  done <"$list"
}

curl_options() {
  printf '%s\n' --silent --show-error --fail --create-dirs --user "$FTP_USER:$FTP_PASSWORD"
  [[ -z $FTP_CA ]] || printf '%s\n' --ssl-reqd --cacert "$FTP_CA"
}

# Downloads with the configurations of curl_configs, JOBS processes at a time.
curl_all() {
  local config_dir=$1 jobs=$2
  local options
  mapfile -t options < <(curl_options)
  printf '%s\n' "$config_dir"/curl.* | xargs -P "$jobs" -I{} curl "${options[@]}" -K {}
}

# Extracts every zip of ZIP_DIR into TARGET, JOBS at a time. The archives name their entries
# with backslashes, as the server's Windows tools write them.
extract_all() {
  local zip_dir=$1 target=$2 jobs=$3
  find "$zip_dir" -name '*.zip' -print0 |
    xargs -0 -P "$jobs" -I{} bsdtar -xf {} -C "$target" -s ',\\,/,g'
}

# cp -a of the mods' trees from CACHE (FILES/<id>/...) into GAME, JOBS mods at a time. Parallel
# copies make the folders first: two cp processes creating the same folder fail with EEXIST.
copy_mods() {
  local cache=$1 game=$2 jobs=$3 ids=$4
  if ((jobs > 1)); then
    (cd "$cache" && tr ' ' '\n' <<<"$ids" | xargs -I{} find {} -mindepth 1 -type d -printf '%P\n') |
      sort -u | (cd "$game" && xargs -r mkdir -p)
  fi
  tr ' ' '\n' <<<"$ids" | xargs -P "$jobs" -I{} sh -c \
    'for tree in mods res_mods; do [ ! -d "$1/$2/$tree" ] || cp -a "$1/$2/$tree" "$3/"; done' \
    sh "$cache" {} "$game"
}

# diff -rq of each mod's trees in CACHE (FILES/<id>/mods and res_mods) with the game's folders of
# the same name, JOBS mods at a time: what the installed files are compared with. diff's status
# 1 only says that the game also holds the other mods' files.
diff_mods() {
  local cache=$1 game=$2 jobs=$3 ids=$4
  tr ' ' '\n' <<<"$ids" | xargs -P "$jobs" -I{} sh -c \
    'for tree in mods res_mods; do
       [ ! -d "$1/$2/$tree" ] || diff -rq "$1/$2/$tree" "$3/$tree" >/dev/null || [ $? -eq 1 ]
     done' sh "$cache" {} "$game"
}

# rm -rf of the game's mod folders, JOBS subtrees at a time.
remove_mods() {
  local game=$1 jobs=$2
  find "$game/mods" "$game/res_mods" -mindepth 2 -maxdepth 3 -print0 2>/dev/null |
    xargs -0 -r -P "$jobs" rm -rf
  rm -rf "$game/mods" "$game/res_mods"
}

# stat of every file below the folders, JOBS processes at a time.
stat_all() {
  local jobs=$1
  shift
  find "$@" -type f -print0 | xargs -0 -r -P "$jobs" -n 2000 stat -c %s >/dev/null
}
