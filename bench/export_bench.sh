#!/usr/bin/env bash
# Export benchmark over the scaled demo municipality.
#
#   bash bench/export_bench.sh              # scales 10 and 100
#   bash bench/export_bench.sh 10 100 1000  # the scales given
#   EXPORT_BENCH_SCALES="10 1000" bash bench/export_bench.sh
#
# For each scale: creates the demo installation (sagres demo DIR --scale N),
# times the whole export of March 2010 (consolidated, initial files and chart
# of accounts included) with its peak memory, then profiles the same export
# file by file, with the time of only executing and fetching each file's
# statements (export_profile). Prints a summary and writes CSV files to
# bench/results/.
#
# Environment:
#   EXPORT_BENCH_SCALES  scales when no argument is given ("10 100")
#   EXPORT_BENCH_WORK    where the demo installations go (build/bench)
#   EXPORT_BENCH_REPEAT  passes of each measurement, fastest kept (3 up to scale
#                        100, else 1)
#   EXPORT_BENCH_KEEP=1  reuse an installation already created for a scale
#   BUILD_DIR            build folder with bin/sagres and bin/export_profile (build)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
work="${EXPORT_BENCH_WORK:-$build/bench}"
results="$here/bench/results"
if (($#)); then
    scales=("$@")
else
    read -r -a scales <<<"${EXPORT_BENCH_SCALES:-10 100}"
fi
for s in "${scales[@]}"; do
    [[ "$s" =~ ^[1-9][0-9]*$ ]] || { echo "scale inválida: $s" >&2; exit 2; }
done

# ---------------------------------------------------------------- tools

if [[ ! -x /usr/bin/time ]] && [[ $(id -u) == 0 ]] && command -v apt-get >/dev/null; then
    echo "Instalando o pacote time" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time >/dev/null || true
fi
if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target sagres export_profile >/dev/null
sagres="$build/bin/sagres"
profile="$build/bin/export_profile"

mkdir -p "$work" "$results"
commit="$(git -C "$here" rev-parse --short=12 HEAD 2>/dev/null || echo unknown)"
if [[ -n "$(git -C "$here" status --porcelain --untracked-files=no 2>/dev/null)" ]]; then
    commit="$commit+changes"
fi
cores="$(nproc)"
cpu_model="$(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2 | sed 's/^ *//' || true)"

# Runs a command, reporting wall seconds, CPU seconds and peak memory (KB) in
# the globals wall, cpu and peak; its exit code in rc.
measure() {
    local out="$1"
    shift
    local t
    t="$(mktemp)"
    rc=0
    if [[ -x /usr/bin/time ]]; then
        /usr/bin/time -v -o "$t" "$@" >"$out" 2>&1 || rc=$?
        wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {
                    n = split($2, p, ":"); s = 0
                    for (i = 1; i <= n; i++) s = s * 60 + p[i]
                    printf "%.2f", s }' "$t")"
        cpu="$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$t")"
        peak="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$t")"
    else
        # Without GNU time: wall clock from bash, peak memory polled from /proc.
        local start end pid hwm
        start="$(date +%s.%N)"
        "$@" >"$out" 2>&1 &
        pid=$!
        peak=0
        while kill -0 "$pid" 2>/dev/null; do
            hwm="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
            if [[ -n "$hwm" ]] && ((hwm > peak)); then peak="$hwm"; fi
            sleep 0.2
        done
        wait "$pid" || rc=$?
        end="$(date +%s.%N)"
        wall="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')"
        cpu=""
    fi
    rm -f "$t"
}

summary="$results/summary.csv"
echo "scale,cores,commit,generate_s,export_s,export_cpu_s,peak_kb,lines,profile_export_s,fetch_s,export_fetch_ratio,ratio_without_lookups" >"$summary"
declare -A T_EXPORT T_PEAK T_RATIO T_PLAIN

for scale in "${scales[@]}"; do
    dir="$work/scale-$scale"
    echo "== escala $scale" >&2
    gen=""
    if [[ "${EXPORT_BENCH_KEEP:-0}" == 1 && -f "$dir/Qora.ini" ]]; then
        echo "   instalação existente: $dir" >&2
    else
        rm -rf "$dir"
        measure "$work/demo-$scale.log" "$sagres" demo "$dir" --scale "$scale"
        ((rc == 0)) || { cat "$work/demo-$scale.log" >&2; exit 1; }
        gen="$wall"
        echo "   banco gerado em $gen s" >&2
    fi
    "$profile" --ini "$dir/Qora.ini" --table-counts --csv "$results/tables_scale$scale.csv" >/dev/null

    # The whole export, as the user runs it, the fastest of a few passes at
    # the smaller scales. Exit code 3 means files written with defects in the
    # log, which the demo has on purpose.
    repeat="${EXPORT_BENCH_REPEAT:-$((scale <= 100 ? 3 : 1))}"
    mkdir -p "$dir/SAGRES"
    export_s="" export_cpu="" export_peak=0
    for ((pass = 0; pass < repeat; ++pass)); do
        measure "$work/export-$scale.log" "$sagres" export --ini "$dir/Qora.ini" --month 3 --entity 1 --chart \
            --with-initial --out "$dir/SAGRES"
        if ((rc != 0 && rc != 3)); then
            cat "$work/export-$scale.log" >&2
            exit 1
        fi
        if [[ -z "$export_s" ]] || awk "BEGIN { exit !($wall < $export_s) }"; then
            export_s="$wall" export_cpu="$cpu"
        fi
        if ((${peak:-0} > export_peak)); then export_peak="$peak"; fi
    done
    lines="$(awk '$1 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ { s += $3 } END { print s + 0 }' "$work/export-$scale.log")"
    echo "   exportação: $export_s s, pico $((export_peak / 1024)) MB, $lines linhas" >&2

    # File by file, and the same statements fetched only.
    mkdir -p "$dir/profile"
    "$profile" --ini "$dir/Qora.ini" --month 3 --entity 1 --chart --with-initial --out "$dir/profile" \
        --repeat "$repeat" --label "$scale" --csv "$results/export_scale$scale.csv" \
        --sql "$work/statements-$scale.sql" >"$work/profile-$scale.txt" 2>"$work/profile-$scale.err"
    grep -v '^Atenção' "$work/profile-$scale.txt"
    read -r p_export p_fetch p_ratio < <(awk -F, '$2 == "total" { print $5, $7, $12 }' "$results/export_scale$scale.csv")
    p_plain="$(awk -F, '$2 == "without_lookups" { print $12 }' "$results/export_scale$scale.csv")"
    echo "$scale,$cores,$commit,$gen,$export_s,$export_cpu,$export_peak,$lines,$p_export,$p_fetch,$p_ratio,$p_plain" >>"$summary"
    T_EXPORT[$scale]="$export_s"
    T_PEAK[$scale]="$export_peak"
    T_RATIO[$scale]="$p_ratio"
    T_PLAIN[$scale]="$p_plain"
done

# ---------------------------------------------------------------- summary

echo
echo "máquina: $cores núcleos${cpu_model:+ ($cpu_model)}, commit $commit"
printf '%8s %10s %10s %10s %10s %13s %13s\n' escala "gerar s" "exportar s" "pico MB" linhas export/fetch "sem look-ups"
while IFS=, read -r scale _ _ gen export_s _ peak lines _ _ ratio plain; do
    [[ "$scale" == scale ]] && continue
    printf '%8s %10s %10s %10s %10s %13s %13s\n' "$scale" "${gen:--}" "$export_s" "$((${peak:-0} / 1024))" "$lines" \
        "$ratio" "$plain"
done <"$summary"

# Targets of the benchmark (not of any test).
verdict() { if awk "BEGIN { exit !($1) }"; then echo "cumprida"; else echo "NÃO cumprida"; fi; }
echo
if [[ -n "${T_RATIO[100]:-}" ]]; then
    echo "export/fetch na escala 100: ${T_RATIO[100]} (meta <= 1,25): $(verdict "${T_RATIO[100]} <= 1.25")"
    echo "  sem os arquivos com look-ups por linha: ${T_PLAIN[100]}: $(verdict "${T_PLAIN[100]} <= 1.25")"
fi
if [[ -n "${T_EXPORT[10]:-}" && -n "${T_EXPORT[100]:-}" ]]; then
    growth="$(awk -v a="${T_EXPORT[10]}" -v b="${T_EXPORT[100]}" 'BEGIN { printf "%.1f", b / a }')"
    echo "tempo escala 100 / escala 10: $growth (meta <= 12): $(verdict "$growth <= 12")"
fi
if [[ -n "${T_PEAK[10]:-}" && -n "${T_PEAK[1000]:-}" ]]; then
    extra="$(((${T_PEAK[1000]} - ${T_PEAK[10]}) / 1024))"
    echo "pico de memória escala 1000 - escala 10: $extra MB (meta <= 150): $(verdict "$extra <= 150")"
fi
echo "resultados em $results"
