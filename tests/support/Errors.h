#pragma once

// Reading the error a model call raises.

#include <QString>

#include "core/base/AppError.h"

// The message of the AppError `body` throws, or "" when it throws none.
template <typename Body>
QString errorOf(Body&& body) {
    try {
        body();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}
