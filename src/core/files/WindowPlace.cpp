#include "core/files/WindowPlace.h"

#include <QString>
#include <algorithm>
#include <cstdlib>

#include "core/base/AppError.h"
#include "core/base/NumberText.h"
#include "core/files/ProfileFile.h"

namespace {

// How far `point` lies outside `area`, along the axes; 0 inside.
long long distanceSquared(const QRect& area, QPoint point) {
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

// The screen that holds most of `frame`; when it lies on none, the one
// nearest to its middle.
const QRect& screenFor(const QRect& frame, const QList<QRect>& screens) {
    const auto most = std::ranges::max_element(
        screens, {}, [&frame](const QRect& screen) { return overlap(frame, screen); });
    if (overlap(frame, *most) > 0) return *most;
    return *std::ranges::min_element(screens, {}, [&frame](const QRect& screen) {
        return distanceSquared(screen, frame.center());
    });
}

// `frame` at its top-left, moved the least that puts it inside `area`; a frame
// larger than the area goes to the area's top-left on that side.
QRect keptInside(QRect frame, const QRect& area) {
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

const QString kSection = QStringLiteral("窗口");
const QString kLeftKey = QStringLiteral("左");
const QString kTopKey = QStringLiteral("上");
// Far beyond any desktop, near enough to zero that a frame placed there cannot
// overflow an int.
constexpr int kFarthest = 1'000'000;

std::optional<int> coordinate(const ProfileDocument& settings, const QString& key) {
    const std::optional<QString> text = settings.find(kSection, key);
    if (!text) return std::nullopt;
    try {
        const int value = parseInteger(*text);
        if (std::abs(value) <= kFarthest) return value;
    } catch (const AppError&) {
        // Only the window's place is lost: it opens as at its first start.
    }
    return std::nullopt;
}

}  // namespace

QPoint windowPlace(QSize frame, std::optional<QPoint> stored, const QList<QRect>& screens,
                   QPoint mouse) {
    if (screens.isEmpty()) return stored.value_or(kDesignedWindowPlace);
    if (stored) {
        const QRect place(*stored, frame);
        return keptInside(place, screenFor(place, screens)).topLeft();
    }
    const auto underMouse = std::ranges::find_if(
        screens, [mouse](const QRect& screen) { return screen.contains(mouse); });
    const QRect& screen = underMouse != screens.end() ? *underMouse : screens.front();
    QRect place(QPoint(), frame);
    place.moveCenter(screen.center());
    return keptInside(place, screen).topLeft();
}

std::optional<QPoint> storedWindowPlace(const ProfileDocument& settings) {
    const std::optional<int> left = coordinate(settings, kLeftKey);
    const std::optional<int> top = coordinate(settings, kTopKey);
    if (!left || !top) return std::nullopt;
    return QPoint(*left, *top);
}

void storeWindowPlace(ProfileDocument& settings, QPoint place) {
    settings.setValue(kSection, kLeftKey, QString::number(place.x()));
    settings.setValue(kSection, kTopKey, QString::number(place.y()));
}
