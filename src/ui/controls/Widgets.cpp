#include "ui/controls/Widgets.h"

#include <limits>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include "core/files/TextFile.h"

QFont vclFont(const QString& family, int pixelHeight) {
    QFont font;
    font.setFamilies(
        {family, QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelHeight);
    return font;
}

QString crlfLines(std::initializer_list<QString> lines) {
    return QStringList(lines).join(QStringLiteral("\r\n"));
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint corner) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(corner);
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

namespace {

// The line edit applies the text a validator hands back, so every way text enters
// the field passes through here.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString single = singleLineText(input);
        if (single == input) return Acceptable;
        position = int(singleLineText(QStringView(input).left(position)).size());
        input = std::move(single);
        return Acceptable;
    }
};

}  // namespace

void installSingleLineGuard(QLineEdit* edit) {
    edit->setValidator(new SingleLineValidator(edit));
    // No limit: the default one, 32,767 characters, would cut a long stored
    // value short, and the next close would write it so.
    edit->setMaxLength(std::numeric_limits<int>::max());
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    installSingleLineGuard(edit);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

QLineEdit* makeBoardCell(QWidget* parent, const QString& name, QPoint corner, const QFont& font) {
    QLineEdit* cell = makeEdit(parent, name, QRect(corner, QSize(44, 21)));
    cell->setFont(font);
    cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell->setTextMargins(0, 0, 0, 0);
    return cell;
}

namespace {

// The group box, the buttons and the check box take their caption and parent
// alike and are placed alike.
template <typename Control>
Control* makeCaptioned(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& place) {
    auto* control = new Control(caption, parent);
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

}  // namespace

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place) {
    return makeCaptioned<QGroupBox>(parent, name, caption, place);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place) {
    return makeCaptioned<QPushButton>(parent, name, text, place);
}

QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& text,
                              const QRect& place) {
    return makeCaptioned<QRadioButton>(parent, name, text, place);
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place) {
    return makeCaptioned<QCheckBox>(parent, name, text, place);
}

namespace {

// Fields paint their background in the Base role, everything else in Window.
// Only a field's own colour may change Base: a page's Base would be inherited by
// every field on it.
bool isField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

}  // namespace

void setBackground(QWidget* widget, TColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(isField(widget) ? QPalette::Base : QPalette::Window, tColor(colour));
    widget->setPalette(palette);
    if (!isField(widget)) widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, TColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, tColor(colour));
    palette.setColor(QPalette::Text, tColor(colour));
    widget->setPalette(palette);
}

QColor backgroundOf(const QWidget* widget) {
    return widget->palette().color(isField(widget) ? QPalette::Base : QPalette::Window);
}
