#!/usr/bin/env bash
# A PostgreSQL cluster for one run of the tests on a database server, shared by every test
# program of the run (each test makes and drops a database of its own in it).
#   scripts/test-cluster.sh start FOLDER   makes and starts the cluster in the empty FOLDER and
#                                          prints the connection string the tests take in
#                                          VELMORA_TEST_CLUSTER
#   scripts/test-cluster.sh stop FOLDER    stops it and removes the folder
# Only a socket in the folder (no network port); the tests' data need not survive a power
# cut. The server refuses to run as root: there it runs as nobody.
set -euo pipefail
action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "the PostgreSQL server programs are not installed (scripts/setup.sh installs postgresql)" >&2
    exit 1
fi

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups -- "$@"
    else
        "$@"
    fi
}

export LC_ALL=C LANG=C
unset PGHOST PGPORT PGUSER PGDATABASE PGOPTIONS PGSERVICE PGPASSFILE PGDATA

case "$action" in
start)
    mkdir -p "$dir/data" "$dir/socket"
    if [ "$(id -u)" -eq 0 ]; then
        chmod 711 "$dir"
        chown "$(id -u nobody):$(id -g nobody)" "$dir/data" "$dir/socket"
    fi
    chmod 700 "$dir/data"
    as_server "$bin/initdb" -D "$dir/data" -U velmora --auth=trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    # The superuser comes in through the socket without a password, every other role with its own.
    printf 'local all velmora trust\nlocal all all scram-sha-256\n' >"$dir/data/pg_hba.conf"
    # Each test program running at once holds a few connections (its own, the one that makes
    # and drops its database, another workstation's).
    touch "$dir/server.log"
    [ "$(id -u)" -eq 0 ] && chown "$(id -u nobody):$(id -g nobody)" "$dir/server.log"
    as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir/socket -p 5432 -c listen_addresses= -c fsync=off -c full_page_writes=off -c synchronous_commit=off -c max_connections=300 -c shared_buffers=128MB" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "host='$dir/socket' port=5432 user=velmora"
    ;;
stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 60 stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
