#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class MCCansTab;

namespace platform {
class TableView;
}

// The car page's "参数配置" table: five titled sections of parameter names, each folded until its
// title is tapped. The tab itself only answers that it is being built, so the table stays hidden.
class CarParametersList : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // The table on the parent at the frame, hidden.
    CarParametersList(QWidget* parent, const QRectF& frame);
    ~CarParametersList() override;

    platform::TableView* table() const;
    // Unfolds or folds the section.
    void toggleSection(int section);

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;

private:
    QPointer<MCCansTab> m_table;
    QStringList m_rowCounts; // sections' row counts as texts
    QList<int> m_unfolded; // sections 0 to 4: 1 unfolded
    QList<QStringList> m_names;
};
