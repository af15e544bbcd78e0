// The slot skeletons every source file of the widget shares: check the
// address, take the mutex, find the object, run the body. A body that
// returns void counts as done (1); one that returns int gives the result.
#ifndef ORQ_PLOTTINGWIDGET_P_H
#define ORQ_PLOTTINGWIDGET_P_H

#include "plottingwidget.h"

#include <QMutexLocker>

#include <type_traits>

namespace plottingdetail {

template <class F, class... Args>
int runBody(F &&body, Args &&...args)
{
    if constexpr (std::is_void_v<std::invoke_result_t<F, Args...>>) {
        body(std::forward<Args>(args)...);
        return 1;
    } else {
        return body(std::forward<Args>(args)...);
    }
}

} // namespace plottingdetail

// body(subPlot_t &, int index)
template <class F>
int plottingWidget::withSubplot(int row, int col, F &&body)
{
    const int k = calcIndex(row, col);
    if (k < 0)
        return -1;
    QMutexLocker lock(&mutex);
    return plottingdetail::runBody(body, subPlots[k], k);
}

// For the slots that must not take the mutex.
template <class F>
int plottingWidget::withSubplotUnlocked(int row, int col, F &&body)
{
    const int k = calcIndex(row, col);
    if (k < 0)
        return -1;
    return plottingdetail::runBody(body, subPlots[k], k);
}

// An annotation found by name in one of the record's name lists.
// body(subPlot_t &, int entry)
template <class Names, class F>
int plottingWidget::withNamed(int row, int col, Names subPlot_t::*names, const QString &name, F &&body)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        const int i = (sub.*names).indexOf(name);
        return i < 0 ? -1 : plottingdetail::runBody(body, sub, i);
    });
}

// body(subPlot_t &, int graph)
template <class F>
int plottingWidget::withGraph(int row, int col, const QString &graphName, F &&body)
{
    return withNamed(row, col, &subPlot_t::graphNames, graphName, body);
}

template <class F>
int plottingWidget::withGraphNumber(int row, int col, int graphIndex, F &&body)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        const bool known = graphIndex >= 0 && graphIndex < sub.graphNames.size();
        return known ? plottingdetail::runBody(body, sub, graphIndex) : -1;
    });
}

#endif
