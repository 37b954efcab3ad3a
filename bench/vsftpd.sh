# vsftpd on 127.0.0.1 for bench/run.sh, plain or with explicit TLS; sourced, not run.
#   ftp_start STATE_DIR ROOT plain|tls   sets FTP_PORT FTP_USER FTP_PASSWORD FTP_CA FTP_LOG
#   ftp_stop                             stops the server that ftp_start started, if any
# The configuration follows the test fixture's (tests/fixtures/ftp_server.cpp); the served root
# is the session's "/", as on the real server. Needs root: vsftpd checks the password through a
# PAM service of its own.

ftp_pid=
ftp_system_pam_file=

ftp_random_hex() {
  od -An -N"$1" -tx1 /dev/urandom | tr -d ' \n'
}

ftp_make_certificates() {
  local dir=$1
  local key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  openssl req -x509 "${key[@]}" -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 2 \
    -subj "/CN=Vorlix bench CA $(ftp_random_hex 4)" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
  openssl req "${key[@]}" -keyout "$dir/server.key" -out "$dir/server.csr" -subj /CN=127.0.0.1
  printf '%s\n' subjectAltName=IP:127.0.0.1 basicConstraints=critical,CA:FALSE \
    keyUsage=critical,digitalSignature extendedKeyUsage=serverAuth >"$dir/server.ext"
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
    -set_serial "0x$(ftp_random_hex 8)" -days 2 -extfile "$dir/server.ext" -out "$dir/server.pem"
}

# pam_userdb reads a Berkeley DB file, which Python's dbm.ndbm writes on Debian.
ftp_make_pam_service() {
  local dir=$1
  /usr/bin/python3 -I -c 'import dbm.ndbm, sys
db = dbm.ndbm.open(sys.argv[1], "n", 0o600)
db[sys.argv[2]] = sys.argv[3]
db.close()' "$dir/users" "$FTP_USER" "$FTP_PASSWORD"
  mkdir -p "$dir/pam.d"
  local module="pam_userdb.so db=$dir/users"
  printf 'auth required %s\naccount required %s\n' "$module" "$module" >"$dir/pam.d/vorlix-bench"
}

ftp_free_port() {
  /usr/bin/python3 -I -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

ftp_write_config() {
  local state=$1 root=$2 mode=$3 pam_service=$4 banner=$5
  # FTP_PASSIVE_PORTS: how many passive ports the server may use at once (default 256).
  local passive_ports=${FTP_PASSIVE_PORTS:-256}
  local passive_min=$((12000 + RANDOM % (19956 - passive_ports)))
  cat >"$state/vsftpd.conf" <<EOF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$FTP_PORT
background=NO
ftpd_banner=$banner
anonymous_enable=NO
local_enable=YES
guest_enable=YES
guest_username=$(id -un)
virtual_use_local_privs=YES
pam_service_name=$pam_service
local_root=$root
chroot_local_user=YES
allow_writeable_chroot=YES
write_enable=YES
local_umask=022
delay_failed_login=0
max_per_ip=0
max_clients=0
pasv_enable=YES
pasv_min_port=$passive_min
pasv_max_port=$((passive_min + passive_ports - 1))
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
secure_chroot_dir=$state/empty
vsftpd_log_file=$FTP_LOG
xferlog_enable=YES
log_ftp_protocol=YES
EOF
  if [[ $mode == tls ]]; then
    cat >>"$state/vsftpd.conf" <<EOF
ssl_enable=YES
rsa_cert_file=$state/server.pem
rsa_private_key_file=$state/server.key
ssl_ciphers=HIGH
force_local_logins_ssl=YES
force_local_data_ssl=YES
require_ssl_reuse=NO
EOF
  fi
}

ftp_greets() {
  local reply
  { exec 9<>"/dev/tcp/127.0.0.1/$FTP_PORT"; } 2>/dev/null || return 1
  read -r -t 5 reply <&9 || reply=
  exec 9<&-
  [[ $reply == "220 $1"* ]]
}

ftp_start() {
  local state=$1 root=$2 mode=$3
  ftp_stop
  # A server left by a run that was killed outright (SIGKILL leaves no trap to run).
  [[ ! -f $state/pid ]] || kill -- "-$(cat "$state/pid")" 2>/dev/null || true
  rm -rf "$state"
  mkdir -p "$state/empty"
  export FTP_PORT FTP_USER FTP_PASSWORD FTP_CA FTP_LOG
  FTP_USER=vorlix-bench
  FTP_PASSWORD=$(ftp_random_hex 12)
  FTP_LOG=$state/vsftpd.log
  FTP_CA=
  if [[ $mode == tls ]]; then
    ftp_make_certificates "$state" >"$state/openssl.log" 2>&1
    FTP_CA=$state/ca.pem
  fi
  ftp_make_pam_service "$state"
  # The PAM service is seen by vsftpd alone in a private mount namespace; where mounts cannot be
  # made private (a chroot, some containers) it goes to /etc/pam.d under a name of its own.
  local pam_service=vorlix-bench launcher=(setsid unshare --mount --propagation private sh -c \
    'mount --bind "$1" /etc/pam.d && exec /usr/sbin/vsftpd "$2"' sh "$state/pam.d")
  if ! unshare --mount --propagation private true 2>/dev/null; then
    pam_service=vorlix-bench-$$-$(ftp_random_hex 4)
    ftp_system_pam_file=/etc/pam.d/$pam_service
    cp "$state/pam.d/vorlix-bench" "$ftp_system_pam_file"
    launcher=(setsid /usr/sbin/vsftpd)
  fi
  local attempt banner
  for attempt in 1 2 3 4 5; do
    FTP_PORT=$(ftp_free_port)
    banner="Vorlix bench FTP server $(ftp_random_hex 6)"
    ftp_write_config "$state" "$root" "$mode" "$pam_service" "$banner"
    "${launcher[@]}" "$state/vsftpd.conf" </dev/null >"$state/vsftpd.out" 2>&1 &
    ftp_pid=$!
    echo "$ftp_pid" >"$state/pid"
    local tries
    for ((tries = 0; tries < 400; ++tries)); do
      if ftp_greets "$banner"; then
        return 0
      fi
      kill -0 "$ftp_pid" 2>/dev/null || break
      sleep 0.05
    done
    ftp_stop
    grep -q 'could not bind listening' "$state/vsftpd.out" || break
  done
  echo "vsftpd did not start: $(cat "$state/vsftpd.out" "$FTP_LOG" 2>/dev/null)" >&2
  return 1
}

ftp_stop() {
  if [[ -n $ftp_pid ]]; then
    # A group of its own (setsid): the session processes that vsftpd forks end with it.
    kill -- "-$ftp_pid" 2>/dev/null || true
    wait "$ftp_pid" 2>/dev/null || true
    ftp_pid=
  fi
  if [[ -n $ftp_system_pam_file ]]; then
    rm -f "$ftp_system_pam_file"
    ftp_system_pam_file=
  fi
}

# Transfers in the server log after byte OFFSET: "downloads failed sizes".
ftp_count_transfers() {
  tail -c +"$(($2 + 1))" "$1" | awk '
    / OK DOWNLOAD: / { ok++ }
    / FAIL DOWNLOAD: / { failed++ }
    /FTP command: .*"SIZE / { sizes++ }
    END { printf "%d %d %d\n", ok, failed, sizes }'
}
