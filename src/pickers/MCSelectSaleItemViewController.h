#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QStringList>

namespace platform {
class TableView;
}

// A single-choice list: the caller sets the title and nameArray, pushes it and observes comeBackString,
// which holds "9999" until a row is tapped; a tap writes the row's text and leaves.
class MCSelectSaleItemViewController : public MCNavBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString comeBackString READ comeBackString WRITE setComeBackString NOTIFY comeBackStringChanged)

public:
    static inline const QString kNothingChosen = QStringLiteral("9999");

    explicit MCSelectSaleItemViewController(QObject* parent = nullptr);

    QStringList nameArray() const { return m_nameArray; }
    void setNameArray(const QStringList& names) { m_nameArray = names; }

    // Notifies on every set.
    QString comeBackString() const { return m_comeBackString; }
    void setComeBackString(const QString& text);

    void viewDidLoad() override;
    void setButtonString() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

signals:
    void comeBackStringChanged(const QString& text);

private:
    platform::TableView* tableView = nullptr;
    QString m_comeBackString;
    QStringList m_nameArray;
};
