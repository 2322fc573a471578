#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/PickedPhoto.h"
#include "platform/TextViewDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QLabel;
class TRQHttpApi;

namespace platform {
class Button;
class ImageView;
class ScrollView;
class TextField;
class TextView;
} // namespace platform

// What the four post composers share: a text with its grey prompt, a grid of pictures from the
// camera or the album, and "确定", which checks the input, uploads the pictures one request each
// and posts one forum operation under the forum account with the upload replies as its picture
// list. The subclasses add their rows, checks and fields. Picked photos stay files (or the camera's
// bytes) until they go up: the grid shows each decoded at its cell's size.
//
// Every send starts from an empty reply list and posts once all of its own pictures are stored;
// replies of an earlier send are dropped. A failed upload or post takes the busy overlay down and
// says so, and the user can send again. Without a linked forum account the composer links it first.
class ForumComposer : public MCNavBaseViewController, public platform::TextViewDelegate
{
    Q_OBJECT

public:
    explicit ForumComposer(QObject* parent = nullptr);
    ~ForumComposer() override;

    void viewDidLoad() override;
    void setButtonString() override;
    void rightBarButton(platform::Button* sender) override;
    void textViewDidChange(platform::TextView* textView) override;

    // The picture sheet: "拍照", "从相册选择", "取消".
    void selectPhoto();
    void MakePhoto();
    void fromAlbum();
    // Adds the pictures (the tile stays last) and redraws the grid; photos too large to decode are
    // refused with a tip.
    void SortingPictures(const QList<platform::PickedPhoto>& pictures);
    // The same for pictures already in memory.
    void SortingPictures(const QList<QImage>& pictures);

    platform::TextView* textview() const { return m_textview; }
    platform::TextField* titleField() const { return m_title; }
    QLabel* lable() const { return m_lable; }
    platform::Button* confireBtn() const { return m_confireBtn; }
    platform::ScrollView* container() const { return m_container; }
    // The pictures added, followed by the tile while there are any.
    QList<platform::PickedPhoto> contArr() const { return m_contArr; }
    // The grid's cells in order, the tile included.
    QList<platform::ImageView*> gridCells() const;
    // The upload replies of the send under way, in the order they came.
    QStringList imageArray() const { return m_imageArray; }
    bool isSending() const { return sendOnce.isTaken(); }

    // How long the composer stays after "发表成功" before it leaves.
    static constexpr double kLeaveSeconds = 2;

protected:
    // What a composer is.
    virtual QString navigationTitle() const = 0;
    virtual QString busyText() const = 0;
    virtual QString operation() const = 0;
    // The forum fields besides the account, with the picture list.
    virtual QVariantMap fields(const QString& images) const = 0;
    // The first failing check's tip, the empty text when the input passes.
    virtual QString inputTip() const;
    // The event composer shows its busy overlay also for a post without pictures.
    virtual bool showsBusyWithoutPictures() const { return false; }
    // The pictures an empty picture list starts from at the first addition.
    virtual QList<platform::PickedPhoto> startingPictures() const;
    // The pictures a send uploads.
    virtual QList<platform::PickedPhoto> picturesToUpload() const;
    // The rows above the pictures and the text; called by viewDidLoad.
    virtual void createUI() = 0;
    // After the grid changed its height: with rows above, the text follows the grid down.
    void gridResized();
    // The grid as it shows when the picture list is empty.
    virtual void drawEmptyGrid();

    // A white row of the system row height at top, under the bar or the row before.
    QWidget* createRow(qreal top);
    // The title row with its field, placeholder "请输入标题"; returns the row's bottom.
    qreal createTitleRow();
    // The arrow at the right of a row.
    void addArrow(QWidget* row, qreal y);

    // The text view at the frame with the prompt at promptX inside it.
    void createTextView(const QRectF& frame, const QString& prompt, qreal promptX);
    // The grid at (0, top, W, height).
    void createPicContainer(qreal top, qreal height);
    // Lays out the pictures from the top left, four to a row, and sizes the grid.
    void drawGrid(const QList<platform::PickedPhoto>& pictures);
    // The tile image alone in the grid at the frame.
    void drawTile(const QString& imageName, const QRectF& frame);
    void setNav();
    // Pops the composer, or dismisses it when it was presented.
    virtual void leave();

    static bool isSmallScreen();
    static qreal rowHeight();

    platform::TextView* m_textview = nullptr;
    QLabel* m_lable = nullptr;
    platform::ScrollView* m_container = nullptr;
    platform::TextField* m_title = nullptr;
    // Guide and event: rows above the grid, the text under it.
    bool m_rowsAbove = false;

private:
    // Links the forum account when it is not yet, then sends.
    void linkAndSend();
    void startSend();
    void upload(const QList<platform::PickedPhoto>& pictures);
    void commit(const QString& images);
    void sendFailed(const QString& words);
    QWidget* busyView();

    QList<platform::PickedPhoto> m_contArr;
    QStringList m_imageArray;
    QList<QRectF> m_cellFrames;
    platform::Button* m_confireBtn = nullptr;
    std::unique_ptr<TRQHttpApi> m_api;
    // Which send an upload reply belongs to; a newer send or a failure moves it on.
    quint64 m_sendGeneration = 0;
};
