#pragma once

#include <QWidget>

// The page "江恩四方形": the 13 x 13 spiral board with its price and time fillings.
class SquarePage : public QWidget {
    Q_OBJECT

public:
    explicit SquarePage(QWidget* parent = nullptr);
};
