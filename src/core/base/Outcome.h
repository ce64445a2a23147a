#pragma once

#include <QString>
#include <optional>
#include <utility>

// What a calculation decided from the typed inputs: a message to show, the
// values to write, or a silent stop (an input out of range). At most one of
// message and values is set; in the message and silent cases no control
// changes. A text that is no number throws AppError instead, so the handler's
// guard reports it.
template <typename Values>
struct Outcome {
    QString message;
    std::optional<Values> values;

    bool hasValues() const { return values.has_value(); }

    static Outcome of(Values values) { return {QString(), std::move(values)}; }
    static Outcome withMessage(const QString& text) { return {text, std::nullopt}; }
    static Outcome silentStop() { return {}; }
};
