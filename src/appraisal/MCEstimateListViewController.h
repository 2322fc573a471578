#pragma once

#include "common/PagedListViewController.h"
#include "platform/AlertView.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class MCEstimateViewModel;

// The user's appraisals ("评估记录"), ten a page: a row opens its report. "编辑" switches to the edit
// look, where rows are chosen by their marks, "删除选中" deletes the chosen ones and "清除" (in the back
// button's place) all of them, each after a question; "完成" goes back to the normal look. A failed
// page offers a retry from the first page.
class MCEstimateListViewController : public PagedListViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit MCEstimateListViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void setButtonString() override;
    // Edit mode on (choices emptied) or off.
    void rightBarButton(platform::Button* sender) override;
    // In edit mode asks to delete every appraisal; otherwise goes back.
    void backNavButton(platform::Button* sender) override;

    void queryListRequest(qint64 id, qint64 count, bool increment) override;
    // The edit look (true) or the normal look (false).
    void setDel(bool del);
    // type "0" every appraisal, "1" the chosen ones.
    void delReport(const QString& type);

    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    bool isEditMode() const;
    QStringList selectArray() const { return m_selectArray; }
    MCBottomButtonView* deleteBar() const { return m_deleteBar; }

private:
    void creatTableView();
    void setNavBar();
    void deleteChosen();
    void showAlertView();
    void markChosenRows();
    QString reportGUIDOfRow(int row) const;

    QString clearType;
    QStringList m_selectArray;
    MCEstimateViewModel* estimateViewModel = nullptr;
    QPointer<MCBottomButtonView> m_deleteBar;
    QPointer<platform::AlertView> m_alert;
};
