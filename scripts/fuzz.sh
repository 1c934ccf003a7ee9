#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each in turn for a while (default
# 60 s), never two at once:
#   condition  the condition language, from the hostile corpus of the tests
#   bankfile   item-bank files, from the default bank, a small bank and the
#              small bank with each hostile schema of the tests
#   import     --import's reader and checks, from the default bank's export
#              and variants of a short one
#   scripts/fuzz.sh [seconds] [condition|bankfile|import|all]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds="${1:-60}"
which="${2:-all}"
if [ ! -f build-fuzz/build.ninja ]; then
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQZ_BUILD_FUZZ=ON -DQZ_BUILD_TESTS=OFF -DQZ_BUILD_BENCH=OFF
fi
wants() { [ "$which" = "$1" ] || [ "$which" = all ]; }
# -timeout: an input that takes longer than 10 s counts as a hang. The
# summary keeps the last status line (runs, executions per second) and any
# finding.
summary() { grep -E "^#[0-9]+.*(DONE|pulse)|ERROR|SUMMARY|Test unit written|broken" | tail -n 5; }
if wants condition; then
  cmake --build build-fuzz --target fuzz_condition
  seeds=build-fuzz/seeds
  mkdir -p "$seeds" build-fuzz/corpus
  n=0
  while IFS= read -r line; do
    case "$line" in "#"*|"") continue ;; esac
    n=$((n + 1))
    printf '%s' "$line" > "$seeds/hostile-$n"
  done < tests/corpus/hostile.txt
  build-fuzz/fuzz/fuzz_condition -max_total_time="$seconds" -max_len=4096 build-fuzz/corpus "$seeds" 2>&1 | summary
fi
if wants bankfile || wants import; then
  cmake --build build-fuzz --target fuzz_seeds
  build-fuzz/fuzz/fuzz_seeds tests/corpus/hostile_schemas.txt build-fuzz/seeds-bankfile build-fuzz/seeds-import
fi
if wants bankfile; then
  cmake --build build-fuzz --target fuzz_bankfile
  mkdir -p build-fuzz/corpus-bankfile
  build-fuzz/fuzz/fuzz_bankfile -max_total_time="$seconds" -timeout=10 -max_len=200000 -dict=fuzz/bankfile.dict \
    build-fuzz/corpus-bankfile build-fuzz/seeds-bankfile 2>&1 | summary
fi
if wants import; then
  cmake --build build-fuzz --target fuzz_import
  mkdir -p build-fuzz/corpus-import
  build-fuzz/fuzz/fuzz_import -max_total_time="$seconds" -timeout=10 -max_len=150000 -dict=fuzz/import.dict \
    build-fuzz/corpus-import build-fuzz/seeds-import 2>&1 | summary
fi
