#!/usr/bin/env bash
# Many players at once: CLIENTS vorlix-cli start-ups (new players, then the same players again)
# released at the same moment against one vsftpd on 127.0.0.1 serving the demo content, plain and
# explicit TLS. Each client is stopped after --limit seconds. Prints, per mode and round, how many
# ended their start-up correctly, the slowest client's time and the server's CPU per start-up.
#   bench/load.sh [--limit S] [--no-build] [CLIENTS]   (CLIENTS: default 200)
# Needs root (vsftpd's PAM service). See bench/README.md.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
clients=200
limit=120
build=1
while (($#)); do
  case $1 in
    --limit) limit=$2; shift ;;
    --no-build) build=0 ;;
    [0-9]*) clients=$1 ;;
    *) echo "usage: $0 [--limit S] [--no-build] [CLIENTS]" >&2; exit 2 ;;
  esac
  shift
done
[[ $(id -u) -eq 0 ]] || { echo "bench/load.sh needs root (vsftpd checks logins through PAM)" >&2; exit 2; }

source "$repo/bench/vsftpd.sh"
source "$repo/bench/measure.sh"
work=$repo/build/bench/load
results=$repo/build/bench/load-$(date +%Y%m%d-%H%M%S).tsv
cli=$repo/build/release/src/cli/vorlix-cli
cli_limit=$limit
mkdir -p "$work"
trap 'ftp_stop' EXIT
trap 'exit 130' INT TERM

"$repo/scripts/install-deps.sh" --bench
if ((build)); then
  progress "building vorlix-cli with the release preset"
  (cd "$repo" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target vorlix-cli >"$work/build.log") ||
    { tail -n 30 "$work/build.log" >&2; exit 1; }
fi

# Each session has a passive port of its own while its transfers run.
FTP_PASSIVE_PORTS=$((clients * 4 > 256 ? clients * 4 : 256))
export FTP_PASSIVE_PORTS

# CPU seconds of the server and of every session it has reaped: vsftpd forks one process (and
# its unprivileged helper) per connection and waits for them, so their time adds up in its own.
server_cpu() {
  local fields
  read -r -a fields <"/proc/$ftp_pid/stat"
  # After the name in parentheses (field 2, without blanks here): utime stime cutime cstime.
  awk -v ticks="$(getconf CLK_TCK)" -v sum="$((fields[13] + fields[14] + fields[15] + fields[16]))" \
    'BEGIN { printf "%.2f", sum / ticks }'
}

# Waits until the server has reaped every session (at most 30 s).
sessions_ended() {
  local tries
  for ((tries = 0; tries < 300; ++tries)); do
    [[ -n $(pgrep -P "$ftp_pid") ]] || return 0
    sleep 0.1
  done
  progress "  sessions still running after 30 s: $(pgrep -P "$ftp_pid" | wc -l)"
}

# One client: waits for the shared lock that the release frees, then runs a timed start-up.
client() {
  local dir=$1 lock=$2
  flock -s "$lock" /usr/bin/time -f '%e' -o "$dir/time.out" \
    bash -c 'player_cli "$1" start' bash "$dir" >"$dir/out.txt" 2>&1
}
export -f client player_cli player_run
export cli cli_limit

# A start-up ended correctly: exit 0, the ready line, no error line, the server's skin catalog.
client_ok() {
  local dir=$1
  grep -q '^INFO: VX2 Ready ! ' "$dir/out.txt" && ! grep -q '^ERROR' "$dir/out.txt" &&
    cmp -s "$dir/data/skincatalog.txt" "$served/QenMod4/VorlixNEW/skincatalog.txt"
}

round() {
  local mode=$1 round=$2 lock=$work/release.lock i pids=()
  : >"$lock"
  exec 8>"$lock"
  flock -x 8
  for ((i = 0; i < clients; ++i)); do
    # The clients must not inherit the held lock, or releasing it would not free them.
    client "$work/players/$i" "$lock" 8>&- &
    pids+=($!)
  done
  local cpu_before started ended failed=0 slowest=0 status
  cpu_before=$(server_cpu)
  started=$(date +%s.%N)
  flock -u 8
  exec 8>&-
  local statuses=()
  for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    statuses+=("$status")
  done
  ended=$(date +%s.%N)
  for i in "${!pids[@]}"; do
    status=${statuses[$i]}
    if ((status != 0)) || ! client_ok "$work/players/$i"; then
      ((failed += 1))
      ((failed > 3)) || progress "  client $i failed ($status): $(tail -n 3 "$work/players/$i/out.txt" | tr '\n' ' ')"
    fi
    slowest=$(awk -v a="$slowest" -v b="$(tail -n 1 "$work/players/$i/time.out")" \
      'BEGIN { print (b + 0 > a + 0) ? b : a }')
  done
  sessions_ended
  local cpu
  cpu=$(awk -v a="$cpu_before" -v b="$(server_cpu)" 'BEGIN { printf "%.2f", b - a }')
  local row
  row=$(awk -v m="$mode" -v r="$round" -v n="$clients" -v f="$failed" -v s="$slowest" \
    -v w="$(awk -v a="$started" -v b="$ended" 'BEGIN { print b - a }')" -v c="$cpu" \
    'BEGIN { printf "%s\t%s\t%d\t%d\t%.2f\t%.2f\t%.2f\t%.1f\n", m, r, n, n - f, s, w, c, 1000 * c / n }')
  printf '%s\n' "$row" >>"$results"
  progress "  $mode, $round: $(cut -f 4 <<<"$row")/$clients ended correctly, slowest $(cut -f 5 <<<"$row") s, server CPU $(cut -f 8 <<<"$row") ms a start-up"
}

served=$work/server
rm -rf "$served" && mkdir -p "$served" && cp -a "$repo/demo/server/." "$served/"
printf 'mode\tround\tclients\tended correctly\tslowest client (s)\tall (s)\tserver CPU (s)\tserver CPU a start-up (ms)\n' >"$results"
for mode in plain tls; do
  ftp_start "$work/ftp" "$served" "$mode"
  progress "$mode: making $clients players"
  rm -rf "$work/players"
  for ((i = 0; i < clients; ++i)); do
    player_make "$work/players/$i" "$mode"
  done
  round "$mode" "first start"
  round "$mode" "next start"
  ftp_stop
done
column -t -s $'\t' "$results"
progress "results: $results"
