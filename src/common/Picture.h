#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A picture control: a widget that shows its image stretched to its size. The
// image is drawn by its source the first time it is needed, so a picture on a
// page that is never opened costs neither time nor memory at start-up.
class Picture : public QWidget {
    Q_OBJECT

public:
    using Source = std::function<QImage(QSize size)>;

    // Without a source the picture starts as a transparent image of its size.
    explicit Picture(QWidget* parent = nullptr, Source source = {});

    // The image, drawn now if it was not yet.
    const QImage& image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Source m_source;
    mutable QImage m_image;
};
