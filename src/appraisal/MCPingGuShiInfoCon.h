#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/AlertView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

class TRQHttpApi;

namespace platform {
class TableView;
}

// The appraiser page ("检测师信息"): name, description, telephone, level and e-mail, asked of the
// server each time the page shows. A tap on the telephone row asks, and "呼叫" hands the number to the
// desktop's telephone handler when it is a telephone number at all.
class MCPingGuShiInfoCon : public MCNavBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit MCPingGuShiInfoCon(QObject* parent = nullptr);
    ~MCPingGuShiInfoCon() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;

    // 30319 with an empty "guid".
    void requestInfoPG();

    // The URL that dials the text: "tel:" and the number percent-encoded, for digits with "+" and "-"
    // only (blanks around it aside); none for anything else.
    static std::optional<QUrl> telephoneUrl(const QString& telephone);

    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    platform::TableView* tablePG() const { return m_tablePG; }
    QVariantMap infoDict() const { return m_infoDict; }

private:
    void createUI();

    std::unique_ptr<TRQHttpApi> httpApi;
    platform::TableView* m_tablePG = nullptr;
    QVariantMap m_infoDict;
    QStringList titleArr;
    QString m_calling;
};
