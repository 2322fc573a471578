#pragma once

#include "common/MCNavBaseViewController.h"
#include "community/CommunityFeed.h"
#include "community/ForumProfileEditor.h"
#include "community/MCFamilyGroupCellDelegate.h"
#include "community/MCReplyInputView.h"
#include "community/MCTCCellDelegate.h"
#include "platform/ImageView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class CommunityTables;
class FriendProfileHeader;
class PQTableView;
class TRQHttpApi;
class MCMyInfoViewModel;

namespace platform {
class Button;
}

// The community tab's root ("圈子"): links the login to the forum account, then shows the four
// forum lists 车友圈, 攻略, 活动 and 吐槽 under a segment bar, with likes and comments on topics.
// The rows and their requests are the feed's, the tables are CommunityTables', the cover over the
// topics is a FriendProfileHeader and its changes go through the ForumProfileEditor.
class MCFriendViewController : public MCNavBaseViewController,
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
    void requestCarsSay(const QString& idText) { m_feed->requestTopics(idText); }
    void reqestGlInfo(const QString& idText) { m_feed->requestGuides(idText); }
    void reqestHdInfo(const QString&) { m_feed->requestEvents(); }
    void reqesttcInfo(const QString& idText) { m_feed->requestComplaints(idText); }

    void cchangeTableView(int index);
    void changeToPublishController();
    // The city button on the bar's left: shows the place chosen in the province/city picker.
    void setUI();
    void chooseCity();
    void backNavButton(platform::Button* sender) override;
    platform::Button* cityButton() const { return leftButton; }

    // The head image: the sheet, the camera or the album, the cropper, the upload, putHeadImage.
    void changeToMySay();
    void MySay() { m_profileEditor->changeHeadImage(); }
    void selectFromCamera() { m_profileEditor->selectFromCamera(); }
    void selectFromPhoto() { m_profileEditor->selectFromPhoto(); }
    void commitIcon() { m_profileEditor->commitIcon(); }
    static QImage imageByScalingToMaxSize(const QImage& sourceImage)
    {
        return ForumProfileEditor::imageByScalingToMaxSize(sourceImage);
    }
    static QImage imageByScalingAndCroppingForSourceImage(const QImage& sourceImage, const QSize& targetSize)
    {
        return ForumProfileEditor::imageByScalingAndCroppingForSourceImage(sourceImage, targetSize);
    }
    platform::ImageView* headImageView() const;
    QString iconUrl() const { return m_profileEditor->iconUrl(); }

    const QList<MCFamilyGroupFrame>& replyArr() const { return m_feed->topics(); }
    const QList<MCGLModelFrame>& glArr() const { return m_feed->guides(); }
    const QList<MCHDModelFrame>& hdArr() const { return m_feed->events(); }
    const QList<MCTCModelFrame>& tcArr() const { return m_feed->complaints(); }
    QVariantMap infoDict() const { return m_infoDict; }
    QString moreID() const { return m_feed->moreID(); }
    PQTableView* listAt(int index) const;
    platform::SegmentedControl* segment() const { return m_segment; }
    platform::Button* publishBtn() const { return m_publishBtn; }
    platform::TextField* nameLbl() const;
    platform::TextField* moodLbl() const;
    MCReplyInputView* replyInputView() const { return m_replyInputView; }

    bool textFieldShouldReturn(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;
    void appCellClickZanBtn(MCFamilyGroupCell* cell) override;
    void appCellClickDownloadBtn(MCFamilyGroupCell* cell) override;
    void ZanBtnTc(MCTCCell* cell) override;

private:
    void presentLogin();
    void createSegement();
    QWidget* createHeader();
    // The name this user's comments show under: the nickname, else what the forum shows.
    QString commentWriter() const;
    TRQHttpApi& api();

    std::unique_ptr<CommunityFeed> m_feed;
    std::unique_ptr<CommunityTables> m_tables;
    std::unique_ptr<ForumProfileEditor> m_profileEditor;
    QVariantMap m_infoDict;
    QVariantMap m_myInfo;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    MCMyInfoViewModel* m_myInfoVM = nullptr;
    QPointer<platform::SegmentedControl> m_segment;
    QPointer<platform::Button> m_publishBtn;
    // Counts appearances and disappearances: a late answer of the credential store acts only for the
    // appearance that asked.
    quint64 m_appearance = 0;
    QPointer<FriendProfileHeader> m_header;
    QPointer<MCReplyInputView> m_replyInputView;
};
