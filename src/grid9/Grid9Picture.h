#pragma once

#include <QImage>
#include <QWidget>

// The picture under the cells of the nine-by-nine board. It shows its image and
// nothing else; the line tools draw into the image. Until something is drawn the
// image is transparent, so the board's box shows through between the cells.
class Grid9Picture : public QWidget {
    Q_OBJECT

public:
    explicit Grid9Picture(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // Replaces the image and shows it.
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};
