#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class FigureCanvas;
class QWidget;

// A tool page's size in the window at its designed size.
inline constexpr QSize kDesignedPageSize(651, 440);

// Grows a chart box with its page: the box grows into what the page gained over
// its designed size, keeping its shape (one scale for both directions, so a
// circle stays round); its picture fills it, and the labels over the picture
// keep their places on it at that scale. Labels keep their font: the texts stay
// as readable as designed. At the designed size nothing moves.
class ChartScaler : public QObject {
    Q_OBJECT

public:
    // Every child of `box` but the picture counts as a label, at its place now.
    ChartScaler(QWidget* page, QSize designedPage, QWidget* box, FigureCanvas* picture);

    // Moves a label to a designed place (a calculation's placement).
    void place(QWidget* label, QPoint designed);
    QPoint designedPlace(QWidget* label) const { return m_designed.value(label); }
    double scale() const { return m_scale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void grow();
    QPoint shownPlace(QPoint designed) const;

    QWidget* m_page;
    QSize m_designedPage;
    QWidget* m_box;
    QSize m_designedBox;
    FigureCanvas* m_picture;
    QRect m_designedPicture;
    QHash<QWidget*, QPoint> m_designed;
    double m_scale = 1.0;
};
