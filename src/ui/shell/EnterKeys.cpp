#include "ui/shell/EnterKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

const std::array<EnterKeyRow, 16>& enterKeyRows() {
    static const std::array<EnterKeyRow, 16> rows = {{
        {u"rzgrpbx2", u"btn4"},            // 波动法则: low start
        {u"rzgrpbx4", u"btn5"},            // high start
        {u"rzgrpbx6", u"btn6"},            // range
        {u"rztbshtTabSheet4", u"btn7"},    // 周期理论
        {u"rzgrpbx16", u"btn10"},          // 江恩四方形: price square
        {u"rzgrpbx18", u"btn25"},          // time square
        {u"rzgrpbx10", u"btn14"},          // 九九格: price grid, not 添加市场
        {u"rzgrpbx11", u"btn16"},          // time grid, not 添加市场
        {u"rzgrpbx23", u"btn29"},          // 矩阵: 点位设置 -> 点位跑图
        {u"rzgrpbx24", u"btn28"},          // 时间设置 -> 时间跑图
        {u"rzgrpbx12", u"btn19"},          // 江恩六角形: 画图学习
        {u"rzgrpbx13", u"btn12"},          // time hexagon, not 打开文件
        {u"rzgrpbx14", u"btn21"},          // time-price hexagon, not 打开文件
        {u"rzgrpbx17", u"btn26"},          // 轮中轮, not 打开文件
        {u"sqPriceBox", u"sqCompute"},     // 九方图: price levels
        {u"sqTimeBox", u"sqTimeCompute"},  // moments
    }};
    return rows;
}

const std::array<QStringView, 6>& marketNameFields() {
    static const std::array<QStringView, 6> fields = {u"cbb4", u"edt3", u"cbb6",
                                                      u"edt9", u"cbb7", u"edt12"};
    return fields;
}

namespace {

bool isInputField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

bool isMarketName(const QWidget* field) {
    // The focus may be on a combo box's own line field.
    for (const QWidget* named = field; named;
         named = qobject_cast<const QComboBox*>(named->parentWidget())) {
        if (std::ranges::find(marketNameFields(), QStringView(named->objectName())) !=
            marketNameFields().end())
            return true;
    }
    return false;
}

// Whether `box` is the box `field` sits in: no other group box lies between them.
bool sitsIn(const QWidget* field, const QWidget* box) {
    for (const QWidget* up = field->parentWidget(); up; up = up->parentWidget()) {
        if (up == box) return true;
        if (qobject_cast<const QGroupBox*>(up)) return false;
    }
    return false;
}

// Watches one box. A field takes Enter for itself first (a spin field settles
// its text, a picker its sections) and then passes it on to its parents, so the
// box sees it after the field has its value.
class EnterComputes : public QObject {
public:
    EnterComputes(QWidget* box, QAbstractButton* button) : QObject(box), m_button(button) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* box, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const QWidget* field = QApplication::focusWidget();
        if (!field || !isInputField(field) || isMarketName(field) ||
            !sitsIn(field, static_cast<QWidget*>(box)))
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

[[noreturn]] void tableFault(const EnterKeyRow& row, QStringView name, qsizetype times) {
    throw std::logic_error(QStringLiteral("Enter key row %1 -> %2: %3 found %4 times")
                               .arg(row.box, row.button, name, QString::number(times))
                               .toStdString());
}

// The widgets of that name on the page, the page itself included.
template <typename T>
QList<T*> named(QWidget& page, QStringView name) {
    QList<T*> found = page.findChildren<T*>(name.toString());
    if (auto* self = qobject_cast<T*>(&page); self && page.objectName() == name)
        found.prepend(self);
    return found;
}

}  // namespace

int installEnterKeys(QWidget& page) {
    int wired = 0;
    for (const EnterKeyRow& row : enterKeyRows()) {
        const QList<QWidget*> boxes = named<QWidget>(page, row.box);
        if (boxes.isEmpty()) continue;  // a box of another page
        if (boxes.size() > 1) tableFault(row, row.box, boxes.size());
        const QList<QAbstractButton*> buttons = named<QAbstractButton>(page, row.button);
        if (buttons.size() != 1) tableFault(row, row.button, buttons.size());
        new EnterComputes(boxes.front(), buttons.front());
        ++wired;
    }
    return wired;
}
