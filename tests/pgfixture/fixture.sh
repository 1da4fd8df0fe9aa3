#!/bin/bash
# A private PostgreSQL 15 server for the ODBC import tests, on a Unix socket
# only, with password logins checked (scram-sha-256). Writes into RUN:
#   odbcinst.ini, odbc.ini  the drivers (SQLite, PostgreSQL, mdbtools) and the
#                           data sources zelmpg (a read-only role, the driver's
#                           read-only switch on), zelmpgplain (the role alone),
#                           zelmpgwriter (a role that may write table cible),
#                           zelmlite and accessbase (the same SQLite file, for
#                           the Access listing)
#   odbc.ini.sum            odbc.ini's checksum: stop fails when a test
#                           rewrote the list
#   socket                  the socket folder, for psql
#   readerpw                the read-only role's password (psql checks use it)
#   writerpw                the writing role's password (to put cible back)
# The tests run in parallel and the ODBC driver manager and psqlODBC read
# odbc.ini afresh for each key: a test that rewrote it made another test's
# connection find no server folder and try the default socket. So every data
# source is written here, once, and the list is only read after that.
# usage: fixture.sh start RUN | stop RUN | clean RUN
set -euo pipefail
# runuser lives in sbin, which a plain user's PATH may lack.
export PATH="$PATH:/usr/sbin:/sbin"
cmd=$1
run=$2
bin=/usr/lib/postgresql/15/bin
odbc=/usr/lib/x86_64-linux-gnu/odbc
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# clean: stop without the check, for a run that was interrupted.
if [ "$cmd" = stop ] || [ "$cmd" = clean ]; then
  if [ -f "$run/base" ]; then
    base=$(cat "$run/base")
    as_pg "$bin/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$base"
  fi
  rewritten=
  if [ "$cmd" = stop ] && [ -f "$run/odbc.ini.sum" ] && ! (cd "$run" && sha256sum --quiet -c odbc.ini.sum >/dev/null 2>&1); then
    rewritten=1
  fi
  # Without a server the tests skip instead of failing on its absence.
  rm -f "$run/odbc.ini" "$run/odbc.ini.sum" "$run/base"
  if [ -n "$rewritten" ]; then
    echo "odbc.ini was changed while the tests ran: tests running beside it can read it half written"
    exit 1
  fi
  exit 0
fi

# A server left by an interrupted run is stopped first.
"$0" clean "$run"
rm -rf "$run"
mkdir -p "$run"
[ -x "$bin/initdb" ] || { echo "PostgreSQL 15 is not installed"; exit 1; }
# A fresh folder the server's user can reach (a build folder under a 0700
# home is not reachable to it).
base=$(mktemp -d /tmp/zelmpg.XXXXXX)
echo "$base" > "$run/base"
mkdir "$base/socket"
adminpw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
readerpw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
writerpw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$adminpw" > "$base/adminpw"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$base"; fi
chmod 700 "$base"
as_pg "$bin/initdb" -D "$base/data" -U zelmadmin --auth-local=scram-sha-256 --auth-host=reject \
  --pwfile="$base/adminpw" -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1 || { cat "$base/initdb.log"; exit 1; }
as_pg "$bin/pg_ctl" -D "$base/data" -l "$base/server.log" -w \
  -o "-k $base/socket -c listen_addresses='' -c port=5432" start >/dev/null || { cat "$base/server.log"; exit 1; }
chmod 711 "$base"
chmod 777 "$base/socket"

export PGPASSWORD=$adminpw
psql=( "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$base/socket" -U zelmadmin )
"${psql[@]}" -d postgres -c "create database mesures"
"${psql[@]}" -d mesures <<SQL
create role lecteur login password '$readerpw';
create table t (id integer primary key, x double precision, y double precision, jour date,
  nom text, ok boolean, "a b]c""d" integer, montant numeric(10,2));
insert into t values
  (1, 1.5, 10, '1999-12-31', 'un', true, 30, 3.50),
  (2, 2.5, 20, '2000-01-01', 'deux', false, 10, 1.25),
  (3, 3.5, null, '2000-06-15', 'trois', true, 20, 7.00),
  (4, null, 40, '2000-12-31', 'quatre', false, 50, 2.75),
  (5, 5.5, 50, '2001-01-01', null, true, 40, 9.10);
create table vide (id integer, v double precision);
create table big as select i as id, i * 0.5 as v from generate_series(1, 32767) as i;
create table cent as select i as id, i * 0.25 - 3 as v from generate_series(1, 120) as i;
create table un (id integer, v double precision);
insert into un values (7, 3.25);
-- A role whose rights let it write, so that only the session and the
-- server's own parsing stand between a typed request and the rows.
create role redacteur login password '$writerpw';
create table cible (id integer, v double precision);
insert into cible values (1, 0.5), (2, 1.5), (3, 2.5);
-- Tables another session of the tests holds locked while a request waits
-- for them: one a test, no other test reads them.
create table lk1 (id integer);
create table lk2 (id integer);
create table lk3 (id integer);
insert into lk1 values (1);
insert into lk2 values (1);
insert into lk3 values (1);
grant update on lk1, lk2, lk3 to redacteur;
grant usage on schema public to lecteur;
grant select on all tables in schema public to lecteur;
grant usage, create on schema public to redacteur;
grant select on all tables in schema public to redacteur;
grant insert, update, delete, truncate on cible to redacteur;
SQL
unset PGPASSWORD

cat > "$run/odbcinst.ini" <<INI
[SQLite3]
Driver=$odbc/libsqlite3odbc.so

[PostgreSQL Unicode]
Driver=$odbc/psqlodbcw.so

[MDBTools]
Driver=$odbc/libmdbodbc.so
INI
cat > "$run/odbc.ini" <<INI
[zelmpg]
Driver=PostgreSQL Unicode
Servername=$base/socket
Port=5432
Database=mesures
Username=lecteur
Password=$readerpw
ReadOnly=1

[zelmpgplain]
Driver=PostgreSQL Unicode
Servername=$base/socket
Port=5432
Database=mesures
Username=lecteur
Password=$readerpw

[zelmpgwriter]
Driver=PostgreSQL Unicode
Servername=$base/socket
Port=5432
Database=mesures
Username=redacteur
Password=$writerpw
INI
# The same rows in an SQLite file, behind its own data source.
sqlite3 "$run/mesures.db" <<SQL
create table t (id integer primary key, x real, y real, jour date, nom text, ok boolean,
  "a b]c""d" integer, montant real);
insert into t values (1, 1.5, 10, '1999-12-31', 'un', 1, 30, 3.5), (2, 2.5, 20, '2000-01-01', 'deux', 0, 10, 1.25),
  (3, 3.5, null, '2000-06-15', 'trois', 1, 20, 7.0), (4, null, 40, '2000-12-31', 'quatre', 0, 50, 2.75),
  (5, 5.5, 50, '2001-01-01', null, 1, 40, 9.1);
create table vide (id integer, v real);
SQL
cat >> "$run/odbc.ini" <<INI

[zelmlite]
Driver=SQLite3
Database=$run/mesures.db

[accessbase]
Driver=SQLite3
Database=$run/mesures.db
INI
chmod 600 "$run/odbc.ini"
(cd "$run" && sha256sum odbc.ini > odbc.ini.sum)
echo "$base/socket" > "$run/socket"
printf '%s\n' "$readerpw" > "$run/readerpw"
chmod 600 "$run/readerpw"
printf '%s\n' "$writerpw" > "$run/writerpw"
chmod 600 "$run/writerpw"
