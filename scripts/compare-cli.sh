#!/usr/bin/env bash
# Proof that a change left movrant-cli's behaviour alone: runs a fixed set of
# command lines (every subcommand and its --help, good and bad options, the
# simulation on the virtual clock, emulated serial boards on pseudo-terminals,
# the CompuLAB USB stand-in and the humidity card's stand-in library) and
# keeps what each printed and its exit status; then compares two such
# records.
#
#   scripts/compare-cli.sh record CLI TOOLS OUT
#       CLI    a movrant-cli binary, e.g. build/src/cli/movrant-cli
#       TOOLS  the tools folder of the same build (build/tools): movrant-boardsim,
#              movrant-avrboard (its cases are left out when it was not built)
#              and libusb8ioadd.so
#       OUT    a folder that does not exist yet; one subfolder per command
#              line with its `command`, `stdout`, `stderr`, `status` and, where
#              the command writes one, the `file` it wrote
#   scripts/compare-cli.sh diff A B
#       compares two records; lists every command line whose results differ,
#       with the difference, and exits 1 when there is any, 0 when none.
#
# Typical use, before and after a restructuring (two builds are needed, so CI
# does not run it):
#   git worktree add ../before <commit> && cmake -S ../before -B ../before/build -DCMAKE_BUILD_TYPE=Release && \
#     cmake --build ../before/build --target movrant-cli movrant-boardsim movrant-avrboard movrant_usb8ioadd_emu
#   scripts/compare-cli.sh record ../before/build/src/cli/movrant-cli ../before/build/tools /tmp/cli-before
#   scripts/compare-cli.sh record build/src/cli/movrant-cli build/tools /tmp/cli-after
#   scripts/compare-cli.sh diff /tmp/cli-before /tmp/cli-after
#
# Record both sides with the same copy of this script: the fixtures
# (examples/, tests/data/ and a few files written here) come from the tree it
# lives in, so both records read the same inputs, and the folders are numbered
# in the order of its cases. The emulated boards answer in real time, so a
# record takes a few minutes.
#
# What makes two runs on any machine comparable: every command runs with a
# fixed environment (env -i, LC_ALL=C, MOVRANT_PORTS always set, so the
# machine's own serial ports are never searched; MOVRANT_USB_DIR and
# MOVRANT_USB8IOADD always set), standard input from /dev/null, and the
# simulation on --virtual-clock wherever its values are printed. In what is
# kept, the scratch folder, the tools folder, the binary and each emulated
# board's /dev/pts/N are replaced by fixed names (@SCRATCH@, @TOOLS@, @CLI@,
# @sios@ ...). Where the machine or the real clock cannot be kept out, the
# output is reduced to what can be compared, and the case says so in its
# `command` file:
#   - the doctor's remarks on the machine's own unmapped serial ports are left
#     out, and process ids in its "belegt von" lines are replaced by #;
#   - `read` of the simulation or of the humidity card (whose values follow the
#     real clock) keeps the text with the numbers replaced by #;
#   - `record yt|bit` of a real (emulated) board keeps its lines without the
#     time column, each distinct line once (how many samples a sweep gets
#     depends on the board's speed).
set -u

usage() {
    sed -n '2,/^set -u/p' "$0" | sed -e '/^set -u/d' -e 's/^# \{0,1\}//' >&2
    exit 2
}

# ---------------------------------------------------------------- diff mode

diff_records() {
    local a=$1 b=$2 differing=0 name
    [[ -d $a && -d $b ]] || { echo "compare-cli: $a or $b is not a folder" >&2; exit 2; }
    local names
    names=$( (ls "$a"; ls "$b") | sort -u)
    for name in $names; do
        if [[ ! -d $a/$name || ! -d $b/$name ]]; then
            echo "== $name: only in $([[ -d $a/$name ]] && echo "$a" || echo "$b")"
            differing=$((differing + 1))
            continue
        fi
        if ! diff -r -q "$a/$name" "$b/$name" >/dev/null; then
            echo "== $name: $(head -n 1 "$a/$name/command")"
            diff -r -u "$a/$name" "$b/$name" | head -n 60
            differing=$((differing + 1))
        fi
    done
    local total
    total=$(echo "$names" | grep -c .)
    if ((differing > 0)); then
        echo "compare-cli: $differing of $total command lines differ"
        exit 1
    fi
    echo "compare-cli: all $total command lines give the same output and exit status"
}

# -------------------------------------------------------------- record mode

CLI= TOOLS= OUT= SCRATCH= SRC=
declare -A TOKEN_PATH=()  # @name@ -> what it stands for in this run
BOARD_PIDS=()
CASES=0
HAVE_AVR=0

cleanup() {
    local pid
    for pid in "${BOARD_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${BOARD_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
    [[ -n $SCRATCH && -d $SCRATCH ]] && rm -rf "$SCRATCH"
}

# The fixed names in a text replaced by what they stand for in this run.
expand() {
    local text=$1 token
    for token in "${!TOKEN_PATH[@]}"; do text=${text//@$token@/${TOKEN_PATH[$token]}}; done
    printf '%s' "$text"
}

# Standard input with this run's paths replaced by their fixed names; a pty
# name is not replaced inside a longer one (/dev/pts/1 in /dev/pts/12).
mask_paths() {
    local args=() token
    for token in "${!TOKEN_PATH[@]}"; do args+=("$token" "${TOKEN_PATH[$token]}"); done
    perl -e '
        my %path = @ARGV; @ARGV = ();
        my @tokens = sort { length($path{$b}) <=> length($path{$a}) } keys %path;
        while (my $line = <STDIN>) {
            for my $t (@tokens) { my $p = $path{$t}; $line =~ s/\Q$p\E(?![0-9])/\@$t\@/g; }
            print $line;
        }' "${args[@]}"
}

# The doctor's remarks on serial ports of this machine that no case maps.
drop_machine_ports() {
    perl -pe '
        s/^  \/dev\/tty(S|USB|ACM)[0-9]+: vorhanden, aber in MOVRANT_PORTS keiner COM-Nummer zugeordnet\..*\n//;
        s/\{"kind": "info", "ComPort": 0, "subject": "\/dev\/tty(S|USB|ACM)[0-9]+", "text": "vorhanden, aber in MOVRANT_PORTS keiner COM-Nummer zugeordnet\.", "advice": "[^"]*"\}, //g;'
}

# Process ids (the doctor names the programs that hold a port).
pids_masked() { perl -pe 's/\(PID [0-9]+\)/(PID #)/g'; }

numbers_masked() { perl -pe 's/[0-9]+/#/g'; }

# Y-t and bit lines of a real board: without the time column, each distinct line once.
sweep_lines() { perl -pe 's/^[0-9]+[.,][0-9]+\t//' | awk '!seen[$0]++'; }

# Standard input as kept: paths by their fixed names, the machine's own
# ports left out, and reduced as the case's mask KIND says for STREAM.
reduced() {
    local mask=$1 stream=$2 filter=(cat)
    case $mask in
        numbers) filter=(numbers_masked) ;;
        sweep) [[ $stream != stderr ]] && filter=(sweep_lines) ;;
    esac
    LC_ALL=C mask_paths | drop_machine_ports | pids_masked | "${filter[@]}"
}

# run NAME [--mask KIND] [--file PATH] [VAR=VALUE ...] -- ARGS...
# Runs movrant-cli ARGS in the case's own working folder and keeps its
# results in OUT/NNN-NAME. VAR=VALUE override the fixed environment; @name@
# in values and arguments stands for a path of this run.
run() {
    local name=$1 mask= file=
    shift
    local -A env=(
        [PATH]=/usr/bin:/bin [LC_ALL]=C [HOME]=$SCRATCH/home [XDG_RUNTIME_DIR]=$SCRATCH/run
        [MOVRANT_PORTS]="COM1=/dev/movrant-fehlt" [MOVRANT_USB_DIR]=$SCRATCH/no-usb
        [MOVRANT_USB8IOADD]=/nonexistent/libusb8ioadd.so
    )
    local shown=()
    while (($# > 0)) && [[ $1 != -- ]]; do
        case $1 in
            --mask) mask=$2; shift 2 ;;
            --file) file=$2; shift 2 ;;
            *=*) env[${1%%=*}]=$(expand "${1#*=}"); shown+=("$1"); shift ;;
            *) echo "compare-cli: bad case $name: $1" >&2; exit 2 ;;
        esac
    done
    shift  # --
    local args=() arg
    for arg in "$@"; do args+=("$(expand "$arg")"); done

    CASES=$((CASES + 1))
    local dir
    dir=$OUT/$(printf '%03d' "$CASES")-$name
    local cwd=$SCRATCH/cwd/$CASES
    mkdir -p "$dir" "$cwd"
    {
        printf '%s' "${shown[*]:+${shown[*]} }movrant-cli"
        printf ' %q' "$@"
        printf '\n'
        [[ -n $mask ]] && printf 'reduced output: %s\n' "$mask"
    } >"$dir/command"

    local envargs=() key
    for key in "${!env[@]}"; do envargs+=("$key=${env[$key]}"); done
    (cd "$cwd" && timeout -k 5 120 env -i "${envargs[@]}" "$CLI" "${args[@]}" \
        </dev/null >"$dir/stdout.raw" 2>"$dir/stderr.raw")
    echo $? >"$dir/status"

    local stream
    for stream in stdout stderr; do
        reduced "$mask" "$stream" <"$dir/$stream.raw" >"$dir/$stream"
        rm "$dir/$stream.raw"
    done
    if [[ -n $file ]]; then
        if [[ -f $cwd/$file ]]; then
            reduced "$mask" file <"$cwd/$file" >"$dir/file"
        else
            echo "(no file $file)" >"$dir/file"
        fi
    fi
    printf '.' >&2
}

# start_board TOKEN PROGRAM ARGS...: an emulator in the background, its
# /dev/pts/N (or socket) known as @TOKEN@ once it has announced it.
start_board() {
    local token=$1 program=$2
    shift 2
    local log=$SCRATCH/$token.log
    MOVRANT_USB_DIR=$SCRATCH/usb "$program" "$@" </dev/null >"$log" 2>&1 &
    BOARD_PIDS+=($!)
    local pid=$! path= tries
    for ((tries = 0; tries < 200; ++tries)); do
        path=$(sed -n -e 's/^.* an \(\/dev\/pts\/[0-9][0-9]*\).*$/\1/p' -e 's/^CompuLAB USB #[0-9]* an \(.*\)$/\1/p' "$log" | head -n 1)
        [[ -n $path ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -z $path ]]; then
        echo "compare-cli: $program $* did not start:" >&2
        cat "$log" >&2
        exit 2
    fi
    TOKEN_PATH[$token]=$path
}

# A file in the Windows-1252 text of programs and definitions, lines ended by CR LF.
fixture() {
    local path=$SCRATCH/fixtures/$1
    shift
    printf '%b\r\n' "$@" >"$path"
}

PROGRAM_HEAD=('[Tuvo]' 'Datei=' 'Datum=' 'Klasse=' 'Info=' 'Delay=0' 'Version=1.00' 'Autor=Test' 'Line=10' 'PROGRAMM')

write_fixtures() {
    mkdir -p "$SCRATCH/fixtures" "$SCRATCH/home" "$SCRATCH/run" "$SCRATCH/usb"
    chmod 700 "$SCRATCH/run"
    # Every input and the loop counter, five times, then every kind of output.
    fixture inputs.mvr "${PROGRAM_HEAD[@]}" \
        ' Wiederhole' \
        ' \tSchreibe A=A-Eingang B=B-Eingang C=C-Eingang D=D-Eingang E=Eing\xe4nge n=Durchl\xe4ufe' \
        ' \tAusg\xe4nge = Durchl\xe4ufe' \
        ' \tWarte 0.1 Sekunden' \
        ' Bis Durchl\xe4ufe = 5' \
        ' Ausgang 3 = I' \
        ' A-Ausgang = 100' \
        ' B-Ausgang = 200' \
        ' Steuerport = I' \
        ' Schreibe Ende' \
        'ENDE.'
    # The program's clock as well: only on the virtual clock.
    fixture clock.mvr "${PROGRAM_HEAD[@]}" \
        ' Uhr Start' \
        ' Wiederhole' \
        ' \tSchreibe A-Eingang B-Eingang C-Eingang D-Eingang Eing\xe4nge Zeit Durchl\xe4ufe' \
        ' \tWarte 0,75 Sekunden' \
        ' Bis Zeit > 3' \
        ' Uhr Stop' \
        ' Schreibe gestoppt bei Zeit' \
        'ENDE.'
    fixture endless.mvr "${PROGRAM_HEAD[@]}" \
        ' Zahl = 0' \
        ' Wiederhole' \
        ' \tZahl + 1' \
        ' \tSchreibe Zahl' \
        ' Bis Zahl = 0' \
        'ENDE.'
    fixture empty.def ''
    mkfifo "$SCRATCH/fixtures/fifo"
    fixture garbage.def 'das ist keine Definition' '1' '2'
}

record_cases() {
    local S=@SRC@ F=@SCRATCH@/fixtures
    local ex=$S/examples defs=$S/tests/data/definitions progs=$S/tests/data/program

    # -- the overview and every --help
    run overview-without-command -- 
    run overview-help -- --help
    run overview-h -- -h
    run version -- --version
    run unknown-command -- messen
    local c
    for c in ports search read run def doctor record; do run "help-$c" -- "$c" --help; done
    run help-read-h -- read -h
    for c in yt bit xy; do run "help-record-$c" -- record "$c" --help; done
    run help-record-xy-h -- record xy -h

    # -- the --arduino-wait option every board command takes
    run arduino-wait-missing -- search --arduino-wait
    run arduino-wait-word -- search --arduino-wait lang
    run arduino-wait-negative -- read --arduino-wait -1
    run arduino-wait-equals -- search --arduino-wait=0
    run arduino-wait-too-long -- search --arduino-wait 99999999999

    # -- ports
    run ports-one -- ports
    run ports-sorted MOVRANT_PORTS="COM12=/dev/ttyUSB0;COM3=/dev/pts/99;COM1=/dev/null" -- ports
    run ports-empty MOVRANT_PORTS= -- ports
    run ports-malformed "MOVRANT_PORTS=COMx=/dev/a;COM2;COM0=/dev/b;COM4=/dev/c" -- ports
    run ports-extra-argument -- ports COM1
    run ports-unknown-option -- ports --json

    # -- def
    local d
    for d in "$SRC"/examples/*.def; do run "def-$(basename "$d" .def)" -- def "$ex/$(basename "$d")"; done
    run def-json-ntc -- def "$ex/NTC-Temperatur.def" --json
    run def-json-first -- def --json "$ex/Luftfeuchte.def"
    for d in dos_header json_escapes missing_sensor no_marks short spaces_mark table_oddities three_marks tie_rounding too_many_marks; do
        run "def-data-$d" -- def "$defs/$d.def"
    done
    run def-data-json-escapes-json -- def "$defs/json_escapes.def" --json
    run def-data-table-oddities-json -- def "$defs/table_oddities.def" --json
    run def-empty -- def "$F/empty.def"
    run def-garbage -- def "$F/garbage.def"
    run def-missing-file -- def "$F/fehlt.def"
    run def-folder -- def "$F"
    run def-without-file -- def
    run def-two-files -- def "$ex/NTC-Temperatur.def" "$ex/Luftfeuchte.def"
    run def-unknown-option -- def "$ex/NTC-Temperatur.def" --yaml

    # -- run, on the simulation and its virtual clock
    run run-inputs-virtual-clock -- run "$F/inputs.mvr" --virtual-clock
    run run-clock -- run "$F/clock.mvr" --virtual-clock
    run run-clock-delay -- run "$F/clock.mvr" --virtual-clock --delay 100
    run run-clock-comma LC_ALL=C.UTF-8 -- run "$F/clock.mvr" --virtual-clock --trace-io
    run run-inputs-trace-io -- run "$F/inputs.mvr" --virtual-clock --trace-io
    run run-inputs-delay -- run "$F/inputs.mvr" --virtual-clock --delay 250
    run run-inputs-delay-equals -- run "$F/inputs.mvr" --virtual-clock --delay=1000 --board=sim
    run run-inputs-board-zero -- run "$F/inputs.mvr" --board 0 --virtual-clock
    run run-endless-max-steps -- run "$F/endless.mvr" --max-steps 40
    run run-ampel -- run "$ex/ampel.mvr" --virtual-clock
    run run-ampel-trace -- run "$ex/ampel.mvr" --virtual-clock --trace-io --max-steps 30
    run run-lauflicht -- run "$ex/lauflicht.mvr" --virtual-clock --max-steps 60
    run run-schwellwert -- run "$ex/schwellwert.mvr" --virtual-clock --max-steps 50 --trace-io
    run run-stoppuhr -- run "$ex/stoppuhr.mvr" --virtual-clock --max-steps 40
    run run-blatt-und-ton -- run "$progs/blatt_und_ton.mvr"
    run run-bis-ohne-wiederhole -- run "$progs/bis_ohne_wiederhole.mvr" --virtual-clock --max-steps 20
    run run-no-program-line -- run "$progs/no_program_line.mvr"
    run run-not-a-program -- run "$progs/not_a_program.txt"
    run run-sibling-header -- run "$progs/sibling_header.tvo" --max-steps 20
    run run-missing-file -- run "$F/fehlt.mvr"
    run run-without-file -- run
    run run-two-files -- run "$F/inputs.mvr" "$F/endless.mvr"
    run run-delay-word -- run "$F/inputs.mvr" --delay kurz
    run run-delay-negative -- run "$F/inputs.mvr" --delay -5
    run run-delay-too-long -- run "$F/inputs.mvr" --delay 3600001
    run run-delay-missing -- run "$F/inputs.mvr" --delay
    run run-max-steps-zero -- run "$F/inputs.mvr" --max-steps 0
    run run-max-steps-word -- run "$F/inputs.mvr" --max-steps viele
    run run-virtual-clock-on-a-board -- run "$F/inputs.mvr" --board COM1 --virtual-clock
    run run-unknown-option -- run "$F/inputs.mvr" --schnell
    run run-board-missing-value -- run "$F/inputs.mvr" --board
    run run-board-not-there -- run "$F/inputs.mvr" --board COM2 --arduino-wait 0

    # -- read, search, doctor without any board
    run read-simulation --mask numbers -- read
    run read-simulation-json --mask numbers -- read --json
    run read-board-zero --mask numbers -- read --board 0
    run read-board-equals --mask numbers -- read --board=sim
    run read-board-missing-value -- read --board
    run read-unknown-option -- read --bogus
    run read-board-not-there -- read --board COM1 --arduino-wait 0
    run read-search-finds-nothing -- read --board search --arduino-wait 0
    run read-board-word -- read --board COMx --arduino-wait 0
    run search-nothing -- search --arduino-wait 0
    run search-nothing-json -- search --json --arduino-wait 0
    run search-unknown-option -- search --all
    run search-nothing-mapped MOVRANT_PORTS= -- search --arduino-wait 0
    run doctor-nothing -- doctor --arduino-wait 0
    run doctor-nothing-json -- doctor --json --arduino-wait 0
    run doctor-port -- doctor --port COM1 --arduino-wait 0
    run doctor-port-unmapped -- doctor --port COM7 --arduino-wait 0
    run doctor-port-word -- doctor --port COMx
    run doctor-port-missing -- doctor --port
    run doctor-port-zero -- doctor --port COM0
    run doctor-port-equals -- doctor --port=COM1 --arduino-wait 0
    run doctor-unknown-option -- doctor --bogus
    run doctor-not-a-tty MOVRANT_PORTS="COM1=/dev/full" -- doctor --port COM1 --arduino-wait 0
    run doctor-plain-file "MOVRANT_PORTS=COM1=$F/empty.def" -- doctor --port COM1 --arduino-wait 0
    run doctor-fifo "MOVRANT_PORTS=COM1=$F/fifo" -- doctor --port COM1 --arduino-wait 0
    run doctor-usb-folder-empty MOVRANT_USB_DIR=@SCRATCH@/home -- doctor --port COM1 --arduino-wait 0

    # -- record yt and bit on the virtual clock
    run yt-fastest -- record yt --virtual-clock --time-base 0
    run yt-comma-all-inputs -- record yt --virtual-clock --time-base "1 Sekunde" --channel ABCD-Eingang --decimal ,
    run yt-equals -- record yt --virtual-clock "--time-base=1 Sekunde" --channel=ABCD-Eingang --decimal=,
    for c in 0 1 2 3 4 5 6; do run "yt-channel-$c" -- record yt --virtual-clock --time-base 0 --channel "$c"; done
    run yt-24-hours -- record yt --virtual-clock --time-base 22
    run yt-30-seconds -- record yt --virtual-clock --time-base "30 Sekunden" --channel 4
    run yt-definitions -- record yt --virtual-clock --time-base 0 --channel 6 --def "A=$ex/NTC-Temperatur.def" --def "B=$ex/Luftfeuchte.def"
    run yt-dauer -- record yt --virtual-clock --time-base 0 --dauer --sweeps 2
    run yt-out-file --file yt.txt -- record yt --virtual-clock --time-base 0 --out yt.txt
    run yt-decimal-from-locale LC_ALL=C.UTF-8 -- record yt --virtual-clock --time-base 0
    run bit-fastest -- record bit --virtual-clock --time-base 0
    run bit-24-hours -- record bit --virtual-clock --time-base "24 Stunden"
    run bit-dauer -- record bit --virtual-clock --time-base 0 --dauer --sweeps 3
    run record-without-kind -- record
    run record-unknown-kind -- record zt
    run yt-time-base-too-big -- record yt --virtual-clock --time-base 23
    run yt-time-base-word -- record yt --virtual-clock --time-base "3 Sekunden"
    run yt-time-base-missing -- record yt --virtual-clock --time-base
    run yt-channel-too-big -- record yt --virtual-clock --channel 7
    run yt-channel-word -- record yt --virtual-clock --channel E-Eingang
    run yt-def-bad-input -- record yt --virtual-clock --def "E=$ex/NTC-Temperatur.def"
    run yt-def-missing-file -- record yt --virtual-clock --def "A=$F/fehlt.def"
    run yt-def-without-input -- record yt --virtual-clock --def "$ex/NTC-Temperatur.def"
    run yt-def-garbage -- record yt --virtual-clock --def "A=$F/garbage.def"
    run yt-decimal-bad -- record yt --virtual-clock --decimal ";"
    run yt-sweeps-zero -- record yt --virtual-clock --dauer --sweeps 0
    run yt-sweeps-without-dauer -- record yt --virtual-clock --sweeps 2
    run yt-virtual-clock-on-a-board -- record yt --virtual-clock --board COM1
    run yt-virtual-clock-value -- record yt --virtual-clock=x
    run yt-out-folder-missing -- record yt --virtual-clock --out "@SCRATCH@/fehlt/yt.txt"
    run yt-unknown-option -- record yt --virtual-clock --schnell
    run bit-channel -- record bit --virtual-clock --channel 1
    run bit-def -- record bit --virtual-clock --def "A=$ex/NTC-Temperatur.def"
    run yt-board-not-there --file old.txt -- record yt --board COM1 --arduino-wait 0 --out old.txt

    # -- record xy on the virtual clock
    run xy-defaults -- record xy --virtual-clock
    run xy-points -- record xy --virtual-clock --points 20 --x d --y D
    run xy-seconds -- record xy --virtual-clock --seconds 30 --x C --y B
    run xy-speed-text -- record xy --virtual-clock --points 7 --speed mittel --decimal ,
    run xy-equals -- record xy --virtual-clock --points=7 --speed=mittel --decimal=,
    run xy-speed-number -- record xy --virtual-clock --points 5 --speed 3
    run xy-interval -- record xy --virtual-clock --interval 1000 --points 10
    run xy-definition-out --file xy.txt -- record xy --virtual-clock --seconds 20 --def "A=$ex/NTC-Temperatur.def" --out xy.txt
    run xy-two-definitions -- record xy --virtual-clock --points 12 --def "A=$ex/NTC-Temperatur.def" --def "B=$ex/Luftfeuchte.def"
    run xy-input-bad -- record xy --virtual-clock --x E
    run xy-points-zero -- record xy --virtual-clock --points 0
    run xy-points-too-many -- record xy --virtual-clock --points 8192
    run xy-interval-zero -- record xy --virtual-clock --interval 0
    run xy-interval-too-long -- record xy --virtual-clock --interval 3600001
    run xy-speed-bad -- record xy --virtual-clock --speed 5
    run xy-speed-word -- record xy --virtual-clock --speed blitz
    run xy-seconds-word -- record xy --virtual-clock --seconds lang
    run xy-decimal-bad -- record xy --virtual-clock --decimal x
    run xy-virtual-clock-value -- record xy --virtual-clock=x --points 3
    run xy-virtual-clock-on-a-board -- record xy --virtual-clock --board COM1
    run xy-out-full -- record xy --virtual-clock --points 3 --out /dev/full
    run xy-def-missing-file -- record xy --virtual-clock --def "A=$F/fehlt.def"
    run xy-unknown-option -- record xy --virtual-clock --farbe rot
    run xy-board-not-there -- record xy --board COM1 --arduino-wait 0 --points 2

    # -- emulated serial boards on pseudo-terminals
    start_board sios "$TOOLS/boardsim/movrant-boardsim" sios --analog 10,20,30,40 --inputs 5
    start_board compulab "$TOOLS/boardsim/movrant-boardsim" compulab --analog 100,150 --inputs 3
    start_board arduino "$TOOLS/boardsim/movrant-boardsim" arduino --analog 60,70 --inputs 9
    start_board ccontrol "$TOOLS/boardsim/movrant-boardsim" ccontrol --analog 1,2,3,4 --inputs 128
    start_board dl410 "$TOOLS/boardsim/movrant-boardsim" dl410 --analog 11,22,33,44 --inputs 6
    start_board zelle "$TOOLS/boardsim/movrant-boardsim" zelle --analog 5,6,7,8 --inputs 1
    start_board rsbox "$TOOLS/boardsim/movrant-boardsim" rsbox --analog 200,201,202,203 --inputs 255
    start_board camface "$TOOLS/boardsim/movrant-boardsim" camface --inputs 5
    start_board mbad210 "$TOOLS/boardsim/movrant-boardsim" mbad210 --analog 512,1023,0,7
    start_board silent "$TOOLS/boardsim/movrant-boardsim" sios --fault silence
    start_board garbage "$TOOLS/boardsim/movrant-boardsim" dl410 --fault garbage
    start_board short "$TOOLS/boardsim/movrant-boardsim" mbad210 --fault short
    local b
    for b in sios compulab arduino ccontrol dl410 zelle rsbox camface mbad210; do
        run "search-$b" MOVRANT_PORTS="COM1=@$b@" -- search --arduino-wait 0
        run "read-$b" MOVRANT_PORTS="COM2=@$b@" -- read --board COM2 --json --arduino-wait 0
        run "doctor-$b" MOVRANT_PORTS="COM1=@$b@" -- doctor --port COM1 --arduino-wait 0
    done
    # (not --fault late: whether its late byte lands in a later probe depends on the load)
    for b in silent garbage short; do
        run "search-fault-$b" MOVRANT_PORTS="COM1=@$b@" -- search --json --arduino-wait 0
        run "doctor-fault-$b" MOVRANT_PORTS="COM1=@$b@" -- doctor --port COM1 --arduino-wait 0
    done
    run search-second-port "MOVRANT_PORTS=COM1=@silent@;COM4=@dl410@" -- search --arduino-wait 0
    run search-many-ports "MOVRANT_PORTS=COM1=/dev/movrant-fehlt;COM3=@garbage@;COM9=@camface@;COM50=@sios@" -- search --arduino-wait 0
    run ports-boards "MOVRANT_PORTS=COM1=@sios@;COM2=@mbad210@" -- ports
    run doctor-all-boards "MOVRANT_PORTS=COM1=@silent@;COM2=@sios@;COM3=@mbad210@" -- doctor --arduino-wait 0
    run doctor-all-boards-json "MOVRANT_PORTS=COM1=@silent@;COM2=@sios@" -- doctor --json --arduino-wait 0
    run read-search-sios MOVRANT_PORTS="COM1=@sios@" -- read --board search --arduino-wait 0
    run read-text-mbad210 MOVRANT_PORTS="COM5=@mbad210@" -- read --board COM5 --arduino-wait 0
    run read-port-unmapped MOVRANT_PORTS="COM1=@sios@" -- read --board COM2 --arduino-wait 0
    run run-inputs-on-sios MOVRANT_PORTS="COM1=@sios@" -- run "$F/inputs.mvr" --board COM1 --trace-io --arduino-wait 0
    run run-inputs-on-camface MOVRANT_PORTS="COM3=@camface@" -- run "$F/inputs.mvr" --board search --arduino-wait 0
    run yt-on-sios --mask sweep MOVRANT_PORTS="COM1=@sios@" -- record yt --board COM1 --time-base 0 --channel ABCD-Eingang --arduino-wait 0
    run bit-on-camface --mask sweep MOVRANT_PORTS="COM1=@camface@" -- record bit --board search --time-base 0 --arduino-wait 0
    run yt-on-mbad210-out --mask sweep --file mb.txt MOVRANT_PORTS="COM2=@mbad210@" -- record yt --board COM2 --time-base 0 --channel 6 --decimal , --arduino-wait 0 --out mb.txt
    run xy-on-sios MOVRANT_PORTS="COM1=@sios@" -- record xy --board COM1 --points 1 --arduino-wait 0
    run xy-on-dl410 MOVRANT_PORTS="COM1=@dl410@" -- record xy --board search --points 1 --x C --y D --arduino-wait 0
    run xy-on-silent-board MOVRANT_PORTS="COM1=@silent@" -- record xy --board COM1 --points 1 --arduino-wait 0

    # -- a port another program holds open
    start_board held "$TOOLS/boardsim/movrant-boardsim" sios --inputs 7
    sleep 600 <>"${TOKEN_PATH[held]}" &
    local holder=$!
    BOARD_PIDS+=("$holder")
    run doctor-port-held MOVRANT_PORTS="COM1=@held@" -- doctor --port COM1 --arduino-wait 0
    run doctor-port-held-json MOVRANT_PORTS="COM1=@held@" -- doctor --port COM1 --json --arduino-wait 0
    run search-port-held MOVRANT_PORTS="COM1=@held@" -- search --arduino-wait 0
    kill "$holder"
    wait "$holder" 2>/dev/null
    local kept=() pid
    for pid in "${BOARD_PIDS[@]}"; do [[ $pid != "$holder" ]] && kept+=("$pid"); done
    BOARD_PIDS=("${kept[@]}")
    run doctor-port-released MOVRANT_PORTS="COM1=@held@" -- doctor --port COM1 --arduino-wait 0

    # -- the CompuLAB USB driver stand-in and the humidity card's library
    start_board usb "$TOOLS/boardsim/movrant-boardsim" compulab-usb --number 0 --analog 100,200 --inputs 3
    run search-usb MOVRANT_USB_DIR=@SCRATCH@/usb -- search --arduino-wait 0
    run search-usb-json MOVRANT_USB_DIR=@SCRATCH@/usb -- search --json --arduino-wait 0
    run read-usb MOVRANT_USB_DIR=@SCRATCH@/usb -- read --board search --arduino-wait 0
    run doctor-usb MOVRANT_USB_DIR=@SCRATCH@/usb -- doctor --port COM1 --arduino-wait 0
    run usb-before-serial MOVRANT_USB_DIR=@SCRATCH@/usb MOVRANT_PORTS="COM1=@sios@" -- search --arduino-wait 0
    run run-on-usb MOVRANT_USB_DIR=@SCRATCH@/usb -- run "$F/inputs.mvr" --board search --arduino-wait 0
    run xy-on-usb MOVRANT_USB_DIR=@SCRATCH@/usb -- record xy --board search --points 1 --arduino-wait 0
    local hygro=MOVRANT_USB8IOADD=@TOOLS@/usb8ioadd_emu/libusb8ioadd.so
    run search-hygro "$hygro" -- search --arduino-wait 0
    run read-hygro --mask numbers "$hygro" -- read --board search --json --arduino-wait 0
    run doctor-hygro "$hygro" -- doctor --port COM1 --arduino-wait 0

    # -- the Arduino Uno running our firmware (movrant-avrboard), when built
    if ((HAVE_AVR)); then
        start_board uno "$TOOLS/avrboard/movrant-avrboard" --volts 2.5,1 --switches 3
        start_board uno-reset "$TOOLS/avrboard/movrant-avrboard" --volts 4,0 --reset-on-open
        run search-uno MOVRANT_PORTS="COM3=@uno@" -- search --arduino-wait 0
        run read-uno MOVRANT_PORTS="COM3=@uno@" -- read --board COM3 --arduino-wait 0
        run doctor-uno MOVRANT_PORTS="COM3=@uno@" -- doctor --port COM3 --arduino-wait 0
        run run-inputs-on-uno MOVRANT_PORTS="COM3=@uno@" -- run "$F/inputs.mvr" --board COM3 --trace-io --arduino-wait 0
        run xy-on-uno MOVRANT_PORTS="COM3=@uno@" -- record xy --board COM3 --points 1 --arduino-wait 0
        run search-uno-reset-no-wait MOVRANT_PORTS="COM1=@uno-reset@" -- search --arduino-wait 0
        run search-uno-reset-waits MOVRANT_PORTS="COM1=@uno-reset@" -- search
    fi
}

record_all() {
    CLI=$(realpath "$1") TOOLS=$(realpath "$2") OUT=$3
    [[ -x $CLI ]] || { echo "compare-cli: $1 is no program" >&2; exit 2; }
    [[ -x $TOOLS/boardsim/movrant-boardsim && -f $TOOLS/usb8ioadd_emu/libusb8ioadd.so ]] ||
        { echo "compare-cli: $2 lacks boardsim/movrant-boardsim or usb8ioadd_emu/libusb8ioadd.so" >&2; exit 2; }
    [[ -x $TOOLS/avrboard/movrant-avrboard ]] && HAVE_AVR=1
    [[ ! -e $OUT ]] || { echo "compare-cli: $OUT exists already" >&2; exit 2; }
    SRC=$(cd "$(dirname "$0")/.." && pwd)
    SCRATCH=$(mktemp -d /tmp/movrant-compare-cli.XXXXXX)
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$OUT"
    OUT=$(realpath "$OUT")
    TOKEN_PATH=([SCRATCH]=$SCRATCH [TOOLS]=$TOOLS [CLI]=$CLI [SRC]=$SRC)
    write_fixtures
    record_cases
    echo >&2
    echo "compare-cli: $CASES command lines recorded in $OUT$( ((HAVE_AVR)) || echo ' (without movrant-avrboard)')" >&2
}

case ${1:-} in
    record) (($# == 4)) || usage; record_all "$2" "$3" "$4" ;;
    diff) (($# == 3)) || usage; diff_records "$2" "$3" ;;
    *) usage ;;
esac
