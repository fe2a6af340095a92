#include "bench/RatioReporter.h"
SD_BENCH_MAIN()
