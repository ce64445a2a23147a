#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "core/base/Colors.h"

class QCheckBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small builders for the absolutely placed controls of the pages. Every control
// the pages name gets that name as objectName, so tests and tools reach it with
// findChild. A builder takes the control's place as a QRect, or as its top-left
// corner when the control sizes itself (a label to its text, a board cell).

// A font by family and pixel height; Chinese text falls back to the CJK font.
QFont vclFont(const QString& family, int pixelHeight);
inline constexpr int kTahoma8 = 11;  // 8 point, height -11
inline constexpr int kVerdana8 = 11;

// Joins the lines of a multi-line caption or tooltip with CR LF.
QString crlfLines(std::initializer_list<QString> lines);

// A label that sizes itself to its text, like an auto-sizing label.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint corner);
// Sets a label's text and fits the label to it.
void setLabelText(QLabel* label, const QString& text);

// Keeps a single-line field one line of text, however the text arrives (typed,
// pasted, dropped, committed by an input method, set by the program): each line
// break or tab becomes a blank and every other C0 control character, NUL
// included, is dropped (see singleLineText), so a pasted "新\n市场" is one name,
// no stored value splits into two lines and no zero byte reaches a file. It works
// as the field's validator; a field that needs a validator of its own must keep
// doing this. makeEdit and ComboBox install it on every field they build.
void installSingleLineGuard(QLineEdit* edit);

// A single-line field at its place, guarded as above.
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& place);
// A cell of a numbered board: an editable 44 x 21 field in `font` (Verdana
// 8 px, made once per board); the board gives it its colours.
QLineEdit* makeBoardCell(QWidget* parent, const QString& name, QPoint corner, const QFont& font);

// A group box at its place; an empty caption draws no title.
QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place);

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place);

// A radio button at its place; the buttons of one parent exclude each other.
QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& text,
                              const QRect& place);

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place);

// The background of a label or page (Window role) or of an edit (Base role).
void setBackground(QWidget* widget, TColor colour);
void setTextColour(QWidget* widget, TColor colour);
QColor backgroundOf(const QWidget* widget);
