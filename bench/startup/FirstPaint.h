#pragma once

class QWidget;

// Prints "painted <peak resident kB>" on stdout once `window` has painted for the
// first time, then quits the application.
void reportFirstPaint(QWidget* window);
