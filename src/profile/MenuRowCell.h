#pragma once

#include <QString>

namespace platform {
class TableViewCell;
} // namespace platform

// A row of the "我的" tab and of the settings list: an icon, a title and an arrow; a row without an icon
// is the grey band between groups, not selectable.
class MenuRowCell
{
public:
    struct Look
    {
        int titleFontSize;
        // The title's width; 0 for the width of the row less the arrow.
        qreal titleWidth;
        // The icon keeps its proportions.
        bool fitIcon;
    };

    static platform::TableViewCell* make(const QString& image, const QString& title, qreal height, const Look& look);
};
