#include "app/Application.h"

#include <QApplication>
#include <QFont>

#include "common/Widgets.h"

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("xuanshuce"));
    QApplication::setOrganizationName(QStringLiteral("xuanshuce"));
    // One style everywhere, so colours set on controls look the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));
}
