#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/base/DateTime.h"

// The small legend every exported or printed figure carries, so a picture
// that leaves the workbench still says what it shows: the page, the inputs
// that made it ("name：value", in the order given), the market when one is
// selected and the moment of the export.
using LegendInputs = QList<QPair<QString, QString>>;
QStringList figureLegend(const QString& page, const LegendInputs& inputs, const QString& market,
                         const DateTime& exported);
