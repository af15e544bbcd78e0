/*
 * Hands Qt::LocalTime to QwtDateScaleDraw, which then formats labels in local time.
 */
#include "datescaledraw.h"

DateScaleDraw::DateScaleDraw()
    : QwtDateScaleDraw(Qt::LocalTime)
{
}

DateScaleDraw::~DateScaleDraw() = default;
