// The shared ending of every benchmark program: Google Benchmark runs once
// the program's Qt application object exists.
#ifndef ORQ_BENCHMAIN_H
#define ORQ_BENCHMAIN_H

#include <benchmark/benchmark.h>

inline int orqRunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// For programs that need nothing but the application object.
template <class Application>
int orqBenchmarkMain(int argc, char **argv)
{
    Application app(argc, argv);
    return orqRunBenchmarks(argc, argv);
}

#endif
