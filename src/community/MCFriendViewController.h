#pragma once

#include "common/MCNavBaseViewController.h"
#include "community/MCFamilyGroupCellDelegate.h"
#include "community/MCFamilyGroupFrame.h"
#include "community/MCGLModelFrame.h"
#include "community/MCHDModelFrame.h"
#include "community/MCReplyInputView.h"
#include "community/MCTCCellDelegate.h"
#include "community/MCTCModelFrame.h"
#include "platform/ImageView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/SegmentedControl.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class PQTableView;
class QTimer;
class TRQHttpApi;
class MCMyInfoViewModel;
class MCUploadImage;

namespace platform {
class Button;
}

// The community tab's root ("圈子"): links the login to the forum account, then shows the four
// forum lists 车友圈, 攻略, 活动 and 吐槽 under a segment bar, with likes and comments on topics.
class MCFriendViewController : public MCNavBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::RefreshViewDelegate,
                               public platform::TextFieldDelegate,
                               public MCFamilyGroupCellDelegate,
                               public MCTCCellDelegate
{
    Q_OBJECT

public:
    explicit MCFriendViewController(QObject* parent = nullptr);
    ~MCFriendViewController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The segment shown, shared by every instance for the whole run.
    static int selectedSegment();

    // Requests.
    void requestMyInfo();
    void requestInfo();
    void requestOnlyInfo();
    void requestOnlyInfo1();
    void requestCarsSay(const QString& idText);
    void reqestGlInfo(const QString& idText);
    void reqestHdInfo(const QString& idText);
    void reqesttcInfo(const QString& idText);

    void cchangeTableView(int index);
    void changeToPublishController();
    // The city button on the bar's left: shows the place chosen in the province/city picker.
    void setUI();
    void chooseCity();
    void backNavButton(platform::Button* sender) override;
    platform::Button* cityButton() const { return leftButton; }

    // The head image: the sheet, the camera or the album, the cropper, the upload, putHeadImage.
    void changeToMySay();
    void MySay();
    void selectFromCamera();
    void selectFromPhoto();
    void commitIcon();
    // Pictures wider than 640 come down to 640 on their shorter side, filled and centred.
    static QImage imageByScalingToMaxSize(const QImage& sourceImage);
    static QImage imageByScalingAndCroppingForSourceImage(const QImage& sourceImage, const QSize& targetSize);
    platform::ImageView* headImageView() const { return m_btn; }
    QString iconUrl() const { return m_iconUrl; }

    const QList<MCFamilyGroupFrame>& replyArr() const { return m_replyArr; }
    const QList<MCGLModelFrame>& glArr() const { return m_glArr; }
    const QList<MCHDModelFrame>& hdArr() const { return m_hdArr; }
    const QList<MCTCModelFrame>& tcArr() const { return m_tcArr; }
    QVariantMap infoDict() const { return m_infoDict; }
    QString moreID() const { return m_moreID; }
    PQTableView* listAt(int index) const;
    platform::SegmentedControl* segment() const { return m_segment; }
    platform::Button* publishBtn() const { return m_publishBtn; }
    platform::TextField* nameLbl() const { return m_nameLbl; }
    platform::TextField* moodLbl() const { return m_lbl; }
    MCReplyInputView* replyInputView() const { return m_replyInputView; }

    // Table data source and delegate.
    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;

    void refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView) override;
    bool textFieldShouldReturn(platform::TextField* textField) override;
    void appCellClickZanBtn(MCFamilyGroupCell* cell) override;
    void appCellClickDownloadBtn(MCFamilyGroupCell* cell) override;
    void ZanBtnTc(MCTCCell* cell) override;

private:
    enum List { CarsSay = 0, Guides = 1, Events = 2, Complaints = 3 };

    void presentLogin();
    void createTableView();
    void createSegement();
    void tearDownLists();
    void sendLists();
    QWidget* createHeader();
    void loadingIsCompleteToRefreshView(int list, bool reload);
    void sendConmentWith(const QString& topicId, const QString& text);
    void initZanView(const QString& topicId);
    void relayoutTopic(int index, const MCFamilyGroup& group);
    int topicIndex(const QString& topicId) const;
    // The name this user's comments show under: the nickname, else what the forum shows.
    QString commentWriter() const;
    TRQHttpApi& api();

    QList<MCFamilyGroupFrame> m_replyArr;
    QList<MCGLModelFrame> m_glArr;
    QList<MCHDModelFrame> m_hdArr;
    QList<MCTCModelFrame> m_tcArr;
    QString m_moreID = QStringLiteral("0");
    QString m_moreID1 = QStringLiteral("0");
    QString m_moreID2 = QStringLiteral("0");
    QVariantMap m_infoDict;
    QVariantMap m_myInfo;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    MCMyInfoViewModel* m_myInfoVM = nullptr;
    MCUploadImage* m_uploadVM = nullptr;
    QPointer<PQTableView> m_lists[4];
    QPointer<platform::SegmentedControl> m_segment;
    QPointer<platform::Button> m_publishBtn;
    void picked(const QImage& image);
    void cropped(const QImage& image);
    void endHeadImageFlow();

    // Dragging "发表": a press held 0.3 s picks the button up, it follows the finger, and the
    // release puts it down without opening a composer.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buttonLongPressed(int phase, const QPoint& globalPos);

    QPointer<platform::ImageView> m_imgV;
    QTimer* m_longPress = nullptr;
    bool m_dragging = false;
    // Counts appearances and disappearances: a late answer of the credential store acts only for the
    // appearance that asked.
    quint64 m_appearance = 0;
    QPoint m_startPoint;
    QPoint m_originPoint;
    QPointer<platform::ImageView> m_btn;
    QString m_iconUrl;
    QPointer<platform::TextField> m_nameLbl;
    QPointer<platform::TextField> m_lbl;
    QPointer<MCReplyInputView> m_replyInputView;
};
