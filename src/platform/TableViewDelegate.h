#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/TableViewCell.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// What a table asks of and tells its delegate. Every method is optional.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    // Returned by the height methods to mean "the table's default".
    static constexpr qreal automaticDimension = -1;

    // Asked for every row when the table (or a section) loads, so keep it cheap.
    virtual qreal heightForRowAtIndexPath(TableView*, const IndexPath&) { return automaticDimension; }
    virtual qreal heightForHeaderInSection(TableView*, int /*section*/) { return automaticDimension; }
    virtual qreal heightForFooterInSection(TableView*, int /*section*/) { return automaticDimension; }

    // Asked as the header or footer comes into view; the table owns the returned widget, and queues it
    // for reuse as it leaves when it is a TableViewHeaderFooterView with a reuse identifier. nullptr
    // leaves the title of the data source, if any.
    virtual QWidget* viewForHeaderInSection(TableView*, int /*section*/) { return nullptr; }
    virtual QWidget* viewForFooterInSection(TableView*, int /*section*/) { return nullptr; }

    virtual void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView*, const IndexPath&) {}

    // Delete lets a sideways swipe of the row (outside edit mode) uncover the delete button. The
    // default, None, keeps rows from swiping.
    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView*, const IndexPath&)
    {
        return TableViewCell::EditingStyle::None;
    }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView*, const IndexPath&)
    {
        return QStringLiteral("删除");
    }
};

} // namespace platform
