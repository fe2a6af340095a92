#!/usr/bin/env bash
# How many compilers to run at once: one per core, but no more than the free memory holds. One
# unity file of the sanitizer build takes about 1 GB to compile, and a machine shared with other
# builds would otherwise have its out-of-memory killer stop one of them. SD_JOBS overrides.
set -euo pipefail
if [[ -n "${SD_JOBS:-}" ]]; then
    echo "$SD_JOBS"
    exit 0
fi
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( available_kb / (1100 * 1024) ))
jobs=$(( by_memory < cores ? by_memory : cores ))
(( jobs < 1 )) && jobs=1
echo "$jobs"
