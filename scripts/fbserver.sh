#!/usr/bin/env bash
# Private, loopback-only Firebird 3 server for the server-mode tests.
#
#   fbserver.sh start    start it (no-op when already running); prints the
#                        connection host "127.0.0.1/<port>" as the last stdout line
#   fbserver.sh stop     stop it (no error when nothing runs)
#   fbserver.sh status   exit 0 when it runs
#
# Environment:
#   TCEPB_FBSERVER_DIR   private Firebird root (default ${TMPDIR:-/tmp}/tcepb-fbserver)
#   TCEPB_FBSERVER_PORT  TCP port on 127.0.0.1 (default 3057)
#   TCEPB_DB_PASSWORD    password of the application user ZLTQORA8 (default "mulq")
#   TCEPB_FBSERVER_WAIT  seconds to wait for the server to answer (default 30)
#
# The server runs with its own FIREBIRD root (config, security database, intl,
# plugins) and its own lock directory, so it neither depends on the system
# configuration nor shares lock files with the embedded engine (/tmp/firebird)
# that tests use at the same time. SYSDBA's random password is kept in
# <root>/sysdba.password (mode 600). Diagnostics go to stderr.
set -euo pipefail

readonly APP_USER=ZLTQORA8
readonly HOST=127.0.0.1
readonly FB_SERVER=/usr/sbin/firebird
readonly PKGS=(firebird3.0-server firebird3.0-server-core firebird3.0-utils)

PORT=${TCEPB_FBSERVER_PORT:-3057}
ROOT=${TCEPB_FBSERVER_DIR:-${TMPDIR:-/tmp}/tcepb-fbserver}
APP_PASSWORD=${TCEPB_DB_PASSWORD:-mulq}
WAIT=${TCEPB_FBSERVER_WAIT:-30}

log() { printf 'fbserver: %s\n' "$*" >&2; }

# The engine writes its own log where the package put it, not into our root.
readonly ENGINE_LOG=/var/log/firebird/firebird3.0.log
show_logs() {
    local f
    for f in "$SERVERLOG" "$ENGINE_LOG"; do
        if [[ -s $f ]]; then
            log "--- last lines of $f"
            tail -n 20 "$f" >&2 || true
        fi
    done
}
die() { log "error: $*"; exit 1; }

if ! [[ $PORT =~ ^[0-9]+$ ]] || ((PORT < 1 || PORT > 65535)); then
    die "bad TCEPB_FBSERVER_PORT: $PORT"
fi
[[ $WAIT =~ ^[0-9]+$ ]] || die "bad TCEPB_FBSERVER_WAIT: $WAIT"
[[ -n $APP_PASSWORD ]] || die "TCEPB_DB_PASSWORD is empty"

# One canonical spelling: it also identifies our server process (below).
ROOT=$(realpath -m -- "$ROOT")

PIDFILE=$ROOT/firebird.pid
PORTFILE=$ROOT/firebird.port
PWFILE=$ROOT/sysdba.password
SECDB=$ROOT/security3.fdb
LOCKDIR=$ROOT/lock
SERVERLOG=$ROOT/server.log

# --- process bookkeeping ----------------------------------------------------

# A zombie whose parent does not reap it (no init in some containers) counts
# as ended.
pid_alive() {
    local state
    [[ -d /proc/$1 ]] || return 1
    state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\) .*/\1/p' "/proc/$1/stat" 2>/dev/null || true)
    [[ -n $state && $state != Z ]]
}

# Pid of our running server, or nothing. A pid only counts when it is a
# firebird process started with FIREBIRD=<our root>, so a stale pid file never
# makes us signal an unrelated process. (Its cwd is no help: the engine
# changes it.)
server_pid() {
    local pid environ
    [[ -f $PIDFILE ]] || return 0
    pid=$(<"$PIDFILE")
    [[ $pid =~ ^[0-9]+$ ]] || return 0
    pid_alive "$pid" || return 0
    [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */firebird* ]] || return 0
    environ=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || return 0
    grep -qxF "FIREBIRD=$ROOT" <<<"$environ" || return 0
    echo "$pid"
}

port_answers() {
    # bash's /dev/tcp: a plain connect to the loopback port, nothing is sent.
    (exec 3<>"/dev/tcp/$HOST/$1") 2>/dev/null
}

# Serialise start/stop of one root (parallel test jobs may call us together).
take_lock() {
    mkdir -p "$ROOT"
    exec 9>"$ROOT/.fbserver.lock"
    flock -w 120 9 || die "timed out waiting for the lock on $ROOT"
}

# --- packages and package paths ---------------------------------------------

ensure_packages() {
    if [[ -x $FB_SERVER ]] && command -v isql-fb >/dev/null && command -v fbsvcmgr >/dev/null; then
        return 0
    fi
    ((EUID == 0)) || die "Firebird server packages missing (${PKGS[*]}); install them as root"
    log "installing ${PKGS[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Only refresh the package lists when they do not know the package or
    # the install fails (stale lists on a fresh CI image).
    if ! apt-cache show firebird3.0-server >/dev/null 2>&1; then
        apt-get update >&2
    fi
    if ! apt-get install -y "${PKGS[@]}" >&2; then
        apt-get update >&2
        apt-get install -y "${PKGS[@]}" >&2
    fi
    [[ -x $FB_SERVER ]] || die "$FB_SERVER still missing after installing ${PKGS[*]}"
}

# Directory of the engine's libraries (plugins, intl, firebird.msg).
fb_libdir() {
    local ma d
    for ma in "$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || true)" \
              "$(gcc -print-multiarch 2>/dev/null || true)"; do
        d=/usr/lib/$ma/firebird/3.0
        if [[ -n $ma && -f $d/plugins/libEngine12.so ]]; then echo "$d"; return 0; fi
    done
    d=$(dpkg -L firebird3.0-server-core 2>/dev/null | sed -n 's#/plugins/libEngine12\.so$##p' | head -n1)
    if [[ -n $d && -f $d/plugins/libEngine12.so ]]; then echo "$d"; return 0; fi
    for d in /usr/lib/*/firebird/3.0; do
        if [[ -f $d/plugins/libEngine12.so ]]; then echo "$d"; return 0; fi
    done
    die "cannot find the Firebird 3.0 engine (plugins/libEngine12.so)"
}

# --- private root -------------------------------------------------------------

sql_quote() { printf "'%s'" "${1//\'/\'\'}"; }

# Static files are refreshed on every start so a package upgrade is picked up.
# Real copies with links resolved, not links: the root stays self-contained
# (the package's folders link their .conf files into /etc), and a linked intl
# folder has been seen to leave WIN1252 "not installed".
build_root() {
    local lib=$1
    mkdir -p "$ROOT" "$LOCKDIR"
    chmod 700 "$ROOT"
    rm -rf "$ROOT/plugins" "$ROOT/intl"
    cp -rL "$lib/plugins" "$ROOT/plugins"
    cp -rL "$lib/intl" "$ROOT/intl"
    cp -L "$lib/firebird.msg" "$ROOT/firebird.msg"
    cp -L "$lib/plugins.conf" "$ROOT/plugins.conf"
    if [[ -e $lib/fbtrace.conf ]]; then
        cp -L "$lib/fbtrace.conf" "$ROOT/fbtrace.conf"
    fi

    cat >"$ROOT/firebird.conf" <<EOF
# Generated by fbserver.sh: private loopback-only test server.
RemoteServicePort = $PORT
RemoteBindAddress = $HOST
SecurityDatabase = $SECDB
AuthServer = Srp256, Srp, Legacy_Auth
UserManager = Srp, Legacy_UserManager
ServerMode = Super
UdfAccess = None
EOF
    cat >"$ROOT/databases.conf" <<EOF
# Generated by fbserver.sh.
security.db = $SECDB
EOF
}

# A private security database: copied from the one the package instantiated,
# or built from the package's script the way its postinst does.
ensure_security_db() {
    local pristine=/var/lib/firebird/3.0/system/security3.fdb sql tmp
    [[ -s $SECDB ]] && return 0
    if [[ -s $pristine ]]; then
        cp "$pristine" "$SECDB.tmp"
    else
        sql=$(dpkg -L firebird3.0-server 2>/dev/null | grep '/security\.sql$' | head -n1 || true)
        [[ -n $sql ]] || sql=/usr/share/firebird/3.0/security.sql
        [[ -f $sql ]] || die "neither $pristine nor security.sql found"
        log "building the security database from $sql"
        rm -f "$SECDB.tmp"
        tmp=$SECDB.tmp
        echo "create database '$tmp';" | embedded isql-fb -q >&2
        embedded isql-fb -q -user SYSDBA -i "$sql" "$tmp" >&2
    fi
    chmod 600 "$SECDB.tmp"
    mv "$SECDB.tmp" "$SECDB"
}

# Runs a Firebird tool on the embedded engine configured by our root.
embedded() {
    env -u ISC_USER -u ISC_PASSWORD FIREBIRD="$ROOT" FIREBIRD_LOCK="$LOCKDIR" "$@"
}

# Runs a client tool the way the tests will: system client configuration.
client() {
    env -u FIREBIRD -u FIREBIRD_LOCK -u ISC_USER -u ISC_PASSWORD "$@"
}

sysdba_password() {
    if [[ ! -s $PWFILE ]]; then
        (umask 077; tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 >"$PWFILE")
    fi
    chmod 600 "$PWFILE"
    cat "$PWFILE"
}

# SQL that (re)creates the users. The application user must be allowed to
# CREATE DATABASE, which Firebird 3 grants in the security database (the admin
# role would only help when connecting with ROLE RDB$ADMIN). The
# legacy SYSDBA row of the package's database (password masterkey) is dropped,
# or Legacy_Auth would let anyone in as SYSDBA.
users_sql() {
    local sysdba_pw=$1
    cat <<EOF
SET BAIL ON;
CREATE OR ALTER USER SYSDBA PASSWORD $(sql_quote "$sysdba_pw") USING PLUGIN Srp;
CREATE OR ALTER USER $APP_USER PASSWORD $(sql_quote "$APP_PASSWORD") REVOKE ADMIN ROLE USING PLUGIN Srp;
COMMIT;
GRANT CREATE DATABASE TO USER $APP_USER;
COMMIT;
SET BAIL OFF;
DELETE FROM PLG\$USERS;
COMMIT;
EOF
}

# --- subcommands ---------------------------------------------------------------

cmd_status() {
    local pid
    pid=$(server_pid)
    if [[ -n $pid ]]; then
        log "running, pid $pid, $HOST/$(cat "$PORTFILE" 2>/dev/null || echo "?")"
        return 0
    fi
    log "not running"
    return 1
}

cmd_start() {
    local pid lib sysdba_pw running_port i
    ensure_packages
    take_lock

    pid=$(server_pid)
    if [[ -n $pid ]]; then
        running_port=$(cat "$PORTFILE" 2>/dev/null || true)
        [[ $running_port == "$PORT" ]] ||
            die "already running (pid $pid) on port ${running_port:-?}, not $PORT; stop it first"
        # Keep the application password in step with the environment.
        sysdba_pw=$(sysdba_password)
        users_sql "$sysdba_pw" |
            client env ISC_USER=SYSDBA ISC_PASSWORD="$sysdba_pw" isql-fb -q "$HOST/$PORT:$SECDB" >&2 ||
            die "cannot update users through the running server"
        log "already running, pid $pid"
        echo "$HOST/$PORT"
        return 0
    fi
    rm -f "$PIDFILE" "$PORTFILE"

    if port_answers "$PORT"; then
        die "something else already listens on $HOST:$PORT (set TCEPB_FBSERVER_PORT)"
    fi

    lib=$(fb_libdir)
    log "private root $ROOT (engine from $lib)"
    build_root "$lib"
    ensure_security_db
    sysdba_pw=$(sysdba_password)
    users_sql "$sysdba_pw" | embedded isql-fb -q -user SYSDBA "$SECDB" >&2 ||
        die "cannot create users in $SECDB"

    # Detached from our session and fds: the caller may read our stdout
    # through a pipe, which must not stay open for the server's lifetime.
    (
        exec 9>&-
        unset ISC_USER ISC_PASSWORD
        export FIREBIRD="$ROOT" FIREBIRD_LOCK="$LOCKDIR"
        exec setsid "$FB_SERVER" </dev/null >>"$SERVERLOG" 2>&1
    ) &
    pid=$!
    echo "$pid" >"$PIDFILE"
    echo "$PORT" >"$PORTFILE"

    for ((i = 0; i < WAIT * 5; i++)); do
        if ! pid_alive "$pid"; then
            show_logs
            rm -f "$PIDFILE" "$PORTFILE"
            die "server exited during start-up"
        fi
        if port_answers "$PORT"; then break; fi
        sleep 0.2
    done
    if ! port_answers "$PORT"; then
        show_logs
        kill "$pid" 2>/dev/null || true
        rm -f "$PIDFILE" "$PORTFILE"
        die "server did not answer on $HOST:$PORT within ${WAIT}s"
    fi

    # Port open is not yet logged-in: check that the application user gets in.
    if ! client env ISC_USER="$APP_USER" ISC_PASSWORD="$APP_PASSWORD" \
            fbsvcmgr "$HOST/$PORT:service_mgr" -info_server_version >&2; then
        show_logs
        die "server answers on $HOST:$PORT but $APP_USER cannot log in (still running, pid $pid)"
    fi
    log "started, pid $pid"
    echo "$HOST/$PORT"
}

cmd_stop() {
    local pid i
    [[ -d $ROOT ]] || { log "not running"; return 0; }
    take_lock
    pid=$(server_pid)
    if [[ -z $pid ]]; then
        rm -f "$PIDFILE" "$PORTFILE"
        log "not running"
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
        pid_alive "$pid" || break
        sleep 0.2
    done
    if pid_alive "$pid"; then
        log "pid $pid ignored SIGTERM for 20s, killing it"
        kill -KILL "$pid" 2>/dev/null || true
        for ((i = 0; i < 50; i++)); do
            pid_alive "$pid" || break
            sleep 0.2
        done
    fi
    pid_alive "$pid" && die "pid $pid does not end"
    rm -f "$PIDFILE" "$PORTFILE"
    log "stopped"
}

case ${1:-} in
    start) cmd_start ;;
    stop) cmd_stop ;;
    status) cmd_status ;;
    *) echo "usage: ${0##*/} start|stop|status" >&2; exit 2 ;;
esac
