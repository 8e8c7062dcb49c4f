#!/usr/bin/env bash
# Runs Telvor's side and the peer's in turn, each run a new process, first with a cold heap and then with the heap
# paged in beforehand, and prints for each row of the README's table Telvor's median over the peer's.
#
#   benchmarks/peer/compare.sh build/peer/telvor_bench build/peer/xcaf_bench build/peer/warm_heap.so 15
set -euo pipefail
telvor=$1 peer=$2 warmHeap=$3 runs=${4:-15}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for heap in new warm; do
  preload=()
  [[ $heap == warm ]] && preload=(env "LD_PRELOAD=$warmHeap")
  for ((run = 0; run < runs; ++run)); do
    "${preload[@]}" "$telvor" >>"$results/telvor.$heap"
    "${preload[@]}" "$peer" 100000 >>"$results/peer.$heap"
  done
done

median() { awk -v name="$1" '$1 == name { print $3 }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
row() {  # row LABEL TELVOR-LINE PEER-LINE HEAP
  awk -v label="$1" -v t="$(median "$2" "$results/telvor.$4")" -v p="$(median "$3" "$results/peer.$4")" \
    'BEGIN { printf "%-28s %8.2f\n", label, t / p }'
}
for heap in new warm; do
  row "create, $heap" create create $heap
  [[ $heap == new ]] && row "memory" memory memory new
  row "remove, $heap" remove remove $heap
  row "first walk, $heap" global global $heap
  row "later walks, $heap" global_again global $heap
done
