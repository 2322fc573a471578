#pragma once

#include "cardetail/MCSameCarResorceFrame.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class MCCheGTab;

namespace platform {
class TableView;
}

// The similar cars under the car page's body (30317): a fixed table, a car a section, that the
// overview scrolls as a whole. Cars only accumulate, each once and never the page's own car; a
// tapped car is handed to onOpen.
class SimilarCarsList : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // The table on the parent, which places it.
    SimilarCarsList(QWidget* parent, std::function<void(const QString& carGUID)> onOpen);
    ~SimilarCarsList() override;

    platform::TableView* table() const;
    const QList<MCSameCarResorceFrame>& cars() const { return m_cars; }
    // Adds a reply's "datas", a list of cars or a text when there are none, leaving out ownGUID.
    void merge(const QVariant& datas, const QString& ownGUID);

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

private:
    QPointer<MCCheGTab> m_table;
    QList<MCSameCarResorceFrame> m_cars;
    std::function<void(const QString& carGUID)> m_onOpen;
};
