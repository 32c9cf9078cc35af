#!/bin/sh
# Runs every fuzz target built in <build-dir>/tests/fuzz for a bounded time, starting from
# the committed seed corpus (corpus/<target>/), and exits non-zero when a target reports a
# crash, a hang, a leak or a sanitizer finding. The inputs that failed are kept as
# <build-dir>/tests/fuzz/artifacts/<target>-crash-* (and -timeout-, -leak-, -oom-).
#
#   sh tests/fuzz/run.sh <build-dir>        FUZZ_SECONDS (default 180) is shared by the targets
#
# No input should take much more than a second in a release build (the engine refuses
# boundaries that doubles cannot mesh and bounds the meshing's work), nor more than a few
# seconds and a gigabyte under the sanitizers: the limits per input (30 s, 2 GB) catch a
# hang, a slow path or a runaway allocation with room to spare. Every seed is also
# replayed by the test run (replay_<target>_seeds), with a bound on its time.
#
# The run starts from a fixed seed (FUZZ_SEED, default 1), so that CI explores the same
# inputs in the same order every time and a finding is never a matter of luck; set
# FUZZ_SEED=0 for a random seed when fuzzing by hand.
set -eu
build=${1:?usage: run.sh <build-dir>}
here=$(cd "$(dirname "$0")" && pwd)
total=${FUZZ_SECONDS:-180}
seed=${FUZZ_SEED:-1}

targets=$(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ -z "$targets" ]; then
    echo "run.sh: no fuzz targets in $build/tests/fuzz" >&2
    exit 1
fi
count=$(echo "$targets" | wc -l)
seconds=$((total / count))
[ "$seconds" -ge 10 ] || seconds=10

artifacts="$build/tests/fuzz/artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for target in $targets; do
    name=$(basename "$target")
    # The working corpus grows during the run; the committed seeds stay as they are.
    work=$(mktemp -d)
    if [ -d "$here/corpus/$name" ]; then
        cp "$here/corpus/$name"/* "$work"/
    fi
    echo "== $name: ${seconds}s"
    if ! "$target" -seed="$seed" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=512 \
            -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$work" \
            >"$build/tests/fuzz/$name.log" 2>&1; then
        echo "run.sh: $name failed; its log follows" >&2
        tail -n 60 "$build/tests/fuzz/$name.log" >&2
        status=1
    else
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' \
            "$build/tests/fuzz/$name.log" || true
    fi
    rm -rf "$work"
done
exit $status
