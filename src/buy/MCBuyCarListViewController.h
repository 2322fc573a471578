#pragma once

#include "common/PagedListViewController.h"
#include "platform/AlertView.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class MCBuyCarViewModel;

namespace platform {
class Label;
}

// The user's buy requests ("买车记录"), ten a page in the server's order, each with a state text that
// counts its validity down every second; a tap opens the request's recommendations. "编辑" turns on
// selection marks: "删除选中" deletes the marked requests and "清除" all of them, each after a question.
class MCBuyCarListViewController : public PagedListViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kGapHeight = 19;

    explicit MCBuyCarListViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void retry() override;
    // In edit mode: asks to clear all requests.
    void backNavButton(platform::Button* sender) override;
    // Enters or leaves edit mode.
    void rightBarButton(platform::Button* sender) override;

    void request();
    // A failed further page leaves the rows shown.
    void queryListRequest(qint64 id, qint64 count, bool increment) override;
    void setDel(bool editing);
    // "0" all requests, "1" the selected ones.
    void delReport(const QString& type);

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForFooterInSection(platform::TableView* table, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    QStringList selectArray() const { return m_selectArray; }
    bool isEditing() const { return m_editing; }

private:
    void showAlertView();
    void startTimer();
    void leaveEditing();
    QString buyGUIDAt(int section) const;

    platform::Label* rightLabel = nullptr;
    platform::Label* leftLabel = nullptr;
    QStringList m_selectArray;
    QString clearType;
    MCBuyCarViewModel* buyCarViewModel = nullptr;
    MCBottomButtonView* m_deleteBar = nullptr;
    QPointer<platform::AlertView> m_confirmAlert;
    bool m_editing = false;
};
