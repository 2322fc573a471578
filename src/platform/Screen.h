#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace platform {

// The phone's main screen. One of four screen classes, chosen by its option text:
// "3.5" 320×480 @2, "4" 320×568 @2, "4.7" 375×667 @2 (default), "5.5" 414×736 @3.
class Screen
{
public:
    static Screen& main();

    // Selects the screen class for windows made afterwards; false (and no change) for an unknown option.
    static bool setScreenClass(const QString& option);
    static QStringList screenClasses();

    QString screenClass() const;
    // In points, origin (0, 0).
    QRectF bounds() const;
    qreal width() const { return bounds().width(); }
    qreal height() const { return bounds().height(); }
    // In pixels: bounds × scale.
    QSizeF currentModeSize() const;
    qreal scale() const;

private:
    Screen() = default;

    QString m_class = QStringLiteral("4.7");
};

} // namespace platform
