#pragma once

#include "platform/View.h"

#include <QColor>

#include <functional>

// The wallet's notes entry: the "重要图标" mark and a title on a strip that answers a tap by ending
// any editing, flashing in another colour for 0.1 s and then running the action.
class MCWalletTipStrip : public platform::View
{
    Q_OBJECT

public:
    struct Style
    {
        QColor background; // at rest
        QColor flash; // while tapped
        QColor restored; // after the flash
        qreal iconY = 10.25;
        qreal labelX = 42.5;
        qreal labelHeight = 0; // 0: the strip's height
    };

    MCWalletTipStrip(const QRectF& frame, const QString& title, const Style& style, std::function<void()> action,
                     QWidget* parent);

private:
    Style m_style;
};
