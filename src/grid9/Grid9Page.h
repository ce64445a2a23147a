#pragma once

#include <QWidget>

// The page "九九格": the nine-by-nine board with its price and time fillings.
class Grid9Page : public QWidget {
    Q_OBJECT

public:
    explicit Grid9Page(QWidget* parent = nullptr);
};
