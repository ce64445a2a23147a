// The date boxes of every page show their longest dates whole and stand clear
// of the controls beside them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTest>
#include <cmath>

#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"

using namespace Qt::StringLiterals;

namespace {

class DateBoxWidthTest : public PageTest {};

TEST_F(DateBoxWidthTest, EveryDateBoxShowsItsLongestDateWholeAndOverlapsNothing) {
    showPage(u"江恩四方形"_s);
    buildAllPages(window);
    const QList<DateTimePicker*> pickers = window.findChildren<DateTimePicker*>();
    ASSERT_GE(pickers.size(), 6);
    int dateBoxes = 0;
    for (DateTimePicker* picker : pickers) {
        if (!picker->displayFormat().contains(u'y')) continue;
        ++dateBoxes;
        SCOPED_TRACE(picker->objectName().toStdString());
        // Laid out as when its page is shown.
        picker->ensurePolished();
        QResizeEvent resize(picker->size(), picker->size());
        QApplication::sendEvent(picker, &resize);
        const QLineEdit* edit = picker->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // A line edit keeps two pixels either side of its text and one for the cursor.
        const double room = edit->contentsRect().width() - 2 * 2 - 1;
        const QFontMetricsF metrics(edit->font());
        for (const QString& date : {u"2023/10/23"_s, u"2000/12/28"_s, u"9999/12/31"_s})
            EXPECT_GE(room, std::ceil(metrics.horizontalAdvance(date))) << date.toStdString();
        for (const QWidget* sibling :
             picker->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == picker || sibling->isHidden()) continue;
            EXPECT_FALSE(sibling->geometry().intersects(picker->geometry()))
                << "covers " << sibling->objectName().toStdString();
        }
    }
    EXPECT_GE(dateBoxes, 6);
}

}  // namespace
