#!/usr/bin/env bash
# Prints the deepest chain, to within ten levels, whose top chain_depth can place: it halves the range between a depth
# that worked and one that did not, each tried in a new process, which a runner given after the depth may start.
#
#   (ulimit -s 8192; benchmarks/depth/measure.sh build/depth/chain_depth 16000)
#   benchmarks/depth/measure.sh build/depth-windows/chain_depth.exe 4000 tools/wine.sh
set -euo pipefail
program=$1 high=$2
shift 2
low=0
while ((high - low > 10)); do
  middle=$(((low + high) / 2))
  # The shell's own word of a crash goes with the program's output.
  if { "$@" "$program" "$middle"; } >/dev/null 2>&1; then low=$middle; else high=$middle; fi
done
echo "$low"
