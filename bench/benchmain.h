// The shared ending of every benchmark program: Google Benchmark runs once
// the program's Qt application object exists.
#ifndef ORQ_BENCHMAIN_H
#define ORQ_BENCHMAIN_H

#include <benchmark/benchmark.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>

inline int orqRunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Debug and info lines of the code under measurement would drown the
// figures: only warnings and worse reach standard error.
inline void orqShowOnlyWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// For programs that need nothing but the application object.
template <class Application>
int orqBenchmarkMain(int argc, char **argv)
{
    Application app(argc, argv);
    return orqRunBenchmarks(argc, argv);
}

#endif
