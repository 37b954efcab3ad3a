#!/usr/bin/env bash
# Builds Vorlix and starts it on the bundled demo server and demo game folder.
#
#   scripts/run.sh [--debug] [--fresh] [--cli [ARGS...]]
#
# --debug  build the debug preset instead of release
# --fresh  throw away the demo game folder and data folder of earlier runs
# --cli    run vorlix-cli with ARGS (default: start) instead of the desktop program
#
# The demo lives in build/demo/: server/ (served over FTP on 127.0.0.1 while Vorlix runs),
# prefix/ (the stand-in game and its roaming folder), data/ (Vorlix's data folder), vorlix.ini.
# Closing Vorlix stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
fresh=0
use_cli=0
cli_arguments=()
while (($# > 0)); do
  case "$1" in
    --debug) preset=debug ;;
    --fresh) fresh=1 ;;
    --cli)
      use_cli=1
      shift
      cli_arguments=("$@")
      break
      ;;
    -h | --help)
      sed -n '2,12s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    *)
      echo "run.sh: unknown argument $1 (see --help)" >&2
      exit 2
      ;;
  esac
  shift
done

scripts/install-deps.sh

build_dir="build/$preset"
cmake --preset "$preset" >/dev/null
# The desktop program when this tree has it, otherwise the command-line front end.
targets=$(ninja -C "$build_dir" -t targets all)
if ((use_cli == 0)) && grep -q '^vorlix:' <<<"$targets"; then
  program=("$build_dir/src/gui/vorlix")
  cmake --build "$build_dir" --target vorlix
else
  if ((use_cli == 0)); then
    echo "run.sh: the desktop program is not part of this tree yet; running vorlix-cli start." >&2
  fi
  ((${#cli_arguments[@]} > 0)) || cli_arguments=(start)
  program=("$build_dir/src/cli/vorlix-cli" "${cli_arguments[@]}")
  cmake --build "$build_dir" --target vorlix-cli
fi

demo="$PWD/build/demo"
if ((fresh == 1)); then
  rm -rf "$demo"
fi
# The server tree is rebuilt every time; the game folder and the data folder carry over what
# earlier runs installed, unless --fresh.
/usr/bin/python3 demo/build_demo.py "$demo" --server-only
mkdir -p "$demo/data"

user=demo
password=$(/usr/bin/python3 -c 'import secrets; print(secrets.token_urlsafe(18))')
admin_user=demo-admin
admin_password=$(/usr/bin/python3 -c 'import secrets; print(secrets.token_urlsafe(18))')
port_file="$demo/server.port"
rm -f "$port_file"
printf '%s\n%s\n' "$password" "$admin_password" |
  /usr/bin/python3 demo/serve_demo.py "$demo/server" "$user" --admin-user "$admin_user" \
    --log "$demo/server.log" >"$port_file" &
server_pid=$!
# shellcheck disable=SC2317  # run by the EXIT trap
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 100); do
  [[ -s "$port_file" ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
port=$(head -n 1 "$port_file" 2>/dev/null || true)
if [[ ! "$port" =~ ^[0-9]+$ ]]; then
  echo "run.sh: the demo FTP server did not start; see $demo/server.log" >&2
  exit 1
fi

# The password is fresh for every run; the file is for this user only.
(
  umask 077
  cat >"$demo/vorlix.ini" <<EOF
; Written by scripts/run.sh for the demo; rewritten at every run.
[server]
host = 127.0.0.1
port = $port
user = $user
password = $password

[admin]
user = $admin_user
password = $admin_password

[game]
; The stand-in game is a shell script.
runner = /bin/sh
appdata = $demo/prefix/drive_c/users/steamuser/AppData/Roaming
EOF
)

echo "Demo server on 127.0.0.1:$port serving $demo/server (log: $demo/server.log)"
echo "Demo game folder: $demo/prefix/drive_c/Games/World_of_Tanks_EU"
# A first run finds the game among the usual Wine locations, which WINEPREFIX points at.
status=0
VORLIX_CONFIG="$demo/vorlix.ini" VORLIX_DATA_DIR="$demo/data" WINEPREFIX="$demo/prefix" \
  "${program[@]}" || status=$?
exit "$status"
