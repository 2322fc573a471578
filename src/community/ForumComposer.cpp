/*
 * Runs the form for writing a forum post: title, text, a grid of photos, and the send. A tap on
 * the grid leads through selectPhoto() to SortingPictures(), which keeps the chosen photos and
 * redraws them. The confirm button starts a chain of rightBarButton(), linkAndSend(), startSend(),
 * upload() when there are photos, and commit(), which ends in leave() or sendFailed(). Two things
 * hold the chain together: sendOnce stops a second send while one runs, and m_sendGeneration lets
 * late replies of a finished step be ignored.
 */
#include "community/ForumComposer.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "community/ForumProtocol.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "net/UploadReply.h"
#include "platform/ActionSheet.h"
#include "platform/AlbumPicker.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"

#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextFrame>

namespace {

const QString kUploadFailed = QStringLiteral("图片上传失败，请重试");

} // namespace

ForumComposer::ForumComposer(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defined here, where TRQHttpApi is a complete type, because deleting the m_api object needs that.
ForumComposer::~ForumComposer() = default;

// Only a height of exactly 568 counts. It selects the smaller empty grid in drawEmptyGrid().
bool ForumComposer::isSmallScreen()
{
    return platform::Screen::main().height() == 568;
}

// The two listed heights give 55, and any other height, smaller or larger, gives 45.
qreal ForumComposer::rowHeight()
{
    const qreal H = platform::Screen::main().height();
    return H == 667 || H == 736 ? 55 : 45;
}

void ForumComposer::setButtonString()
{
    titleString = navigationTitle();
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void ForumComposer::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    // SortingPictures() takes an empty list as the sign of a first pick, so the lists are cleared
    // before the form is built.
    m_contArr.clear();
    m_imageArray.clear();
    createUI();
    // Comes after createUI() so that the confirm button is raised above the views made there.
    setNav();
}

void ForumComposer::setNav()
{
    // Takes the place of the base's right button if there is one. Otherwise, on a screen 375 wide,
    // the origin is (315, 20) and the button lands at (297, 30).
    const QPointF origin = rightButton ? QPointF(rightButton->pos())
                                       : QPointF(platform::Screen::main().width() - 60, 20);
    m_confireBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(origin.x() - 18, origin.y() + 10, 70, 24), this,
        [this](platform::Button* sender) { rightBarButton(sender); }, view());
    m_confireBtn->setTitle(QStringLiteral("确定"));
    m_confireBtn->setTitleColor(Qt::white);
    m_confireBtn->setTitleFont(platform::Font::system(16));
    m_confireBtn->raise();
}

void ForumComposer::createTextView(const QRectF& frame, const QString& prompt, qreal promptX)
{
    m_textview = new platform::TextView(view());
    m_textview->setGeometry(frame.toRect());
    m_textview->setFont(platform::Font::system(15));
    // Insets 5 above and below, 15 at the sides, where the prompt starts.
    m_textview->document()->setDocumentMargin(5);
    QTextFrameFormat insets = m_textview->document()->rootFrame()->frameFormat();
    insets.setLeftMargin(10);
    insets.setRightMargin(10);
    // frameFormat() returned a copy, so the new margins take effect only once they are written
    // back.
    m_textview->document()->rootFrame()->setFrameFormat(insets);
    m_textview->setBackgroundColor(Qt::white);
    m_textview->setDelegate(this);
    m_textview->show();

    m_lable = new QLabel(prompt, m_textview);
    m_lable->setTextFormat(Qt::PlainText);
    m_lable->setFont(platform::Font::system(15));
    m_lable->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140); background: transparent;"));
    m_lable->setGeometry(QRectF(promptX, 0, 200, 30).toRect());
    // The prompt lies over the text view, and without this a tap on it would not reach the text
    // view to start typing.
    m_lable->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lable->show();
}

// The prompt returns when the text is emptied again. The delegate is set before the label is made,
// hence the null test.
void ForumComposer::textViewDidChange(platform::TextView* textView)
{
    if (m_lable)
        m_lable->setVisible(textView->text().isEmpty());
}

void ForumComposer::createPicContainer(qreal top, qreal height)
{
    const qreal W = platform::Screen::main().width();
    m_container = new platform::ScrollView(view());
    m_container->setGeometry(QRectF(0, top, W, height).toRect());
    m_container->setBackgroundColor(Qt::white);
    m_container->setShowsVerticalScrollIndicator(false);
    m_container->setShowsHorizontalScrollIndicator(false);
    // Scrolling stays off until drawGrid() has more rows than fit.
    m_container->setScrollEnabled(false);
    m_container->setContentSize(QSizeF(W, height));
    connect(m_container, &platform::ScrollView::tapped, this, [this](QPoint position) {
        // m_cellFrames is in content coordinates while the tap is in visible ones. With the grid
        // scrolled by 80, a tap at y 20 is looked up at y 100. Photos and the adding tile alike
        // open the chooser, and the gaps between them do nothing.
        const QPointF content = QPointF(position) + m_container->contentOffset();
        for (const QRectF& cell : m_cellFrames) {
            if (cell.contains(content)) {
                selectPhoto();
                return;
            }
        }
    });
    m_container->show();
    // Replaces the height passed in with that of the empty grid.
    drawEmptyGrid();
}

// Shows the grid with just the adding tile. With rows above, the tile is centred vertically: a
// height of 84 and a side of 57.5 put it at y 13.25. Without them it sits at a fixed (10, 10).
void ForumComposer::drawEmptyGrid()
{
    qreal height = 103.70;
    if (m_rowsAbove) {
        height = isSmallScreen() ? 84 : 103.70;
        const qreal side = isSmallScreen() ? 57.5 : 70.12;
        drawTile(QStringLiteral("添加照片"), QRectF(17, (height - side) / 2, side, side));
    } else {
        drawTile(QStringLiteral("选择照片"), QRectF(10, 10, 70.99, 70.99));
    }
    m_container->setGeometry(QRectF(m_container->x(), m_container->y(), m_container->width(), height).toRect());
    m_container->setContentSize(QSizeF(m_container->width(), height));
    gridResized();
}

// Keeps the text view under the grid and stretched to the screen's bottom whenever the grid's
// height changes. This applies to forms with rows above the grid, and does nothing until both
// views exist.
void ForumComposer::gridResized()
{
    if (!m_rowsAbove || !m_textview || !m_container)
        return;
    // QRect::bottom() is the last row inside, one less than y plus height. A grid at y 200 with
    // height 104 has bottom 303, so the text starts at 314, leaving a gap of 10.
    const qreal top = m_container->geometry().bottom() + 1 + 10;
    m_textview->setGeometry(
        QRectF(0, top, platform::Screen::main().width(), platform::Screen::main().height() - top).toRect());
}

QWidget* ForumComposer::createRow(qreal top)
{
    auto* row = ComponentFactory::viewWithFrame(QRectF(0, top, platform::Screen::main().width(), rowHeight()), view());
    platform::View::fillBackground(row, Qt::white);
    row->show();
    return row;
}

qreal ForumComposer::createTitleRow()
{
    QWidget* row = createRow(64);
    m_title = new platform::TextField(row);
    m_title->setGeometry(QRectF(17, 0, platform::Screen::main().width(), rowHeight()).toRect());
    m_title->setPlaceholderText(QStringLiteral("请输入标题"));
    m_title->setFont(platform::Font::system(16));
    m_title->setFrame(false);
    m_title->show();
    // The first y below the row, where the next one can start: 119 for a row height of 55, 109 for
    // 45.
    return row->geometry().bottom() + 1;
}

void ForumComposer::addArrow(QWidget* row, qreal y)
{
    auto* arrow = ComponentFactory::imageViewWithFrame(QRectF(platform::Screen::main().width() - 37, y, 11.33, 20),
                                                       platform::Image::named(QStringLiteral("箭头")), row);
    arrow->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    arrow->show();
}

void ForumComposer::drawTile(const QString& imageName, const QRectF& frame)
{
    // Direct children only: deleting a tile also deletes what is inside it, so a list with nested
    // widgets would delete those twice. The frames are cleared along with the tiles, or taps would
    // match cells that are gone.
    qDeleteAll(m_container->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_cellFrames.clear();
    auto* tile = ComponentFactory::imageViewWithFrame(frame, platform::Image::named(imageName),
                                                      m_container->contentView());
    tile->show();
    m_cellFrames.append(frame);
}

void ForumComposer::drawGrid(const QList<platform::PickedPhoto>& pictures)
{
    qDeleteAll(m_container->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_cellFrames.clear();
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    // Four cells and five gaps of 10 share the width. For 375 that is 81.25, cut to 81, so the
    // cell with index 5 starts at (101, 101).
    const int s = int((W - 50) / 4);
    const qreal dpr = m_container->devicePixelRatioF();
    qreal bottom = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        const QRectF frame(10 + (s + 10) * (i % 4), 10 + (s + 10) * (i / 4), s, s);
        // A cell shows its photo decoded at the cell's size; the photo itself waits for the upload.
        auto* cell = ComponentFactory::imageViewWithFrame(
            frame, QPixmap::fromImage(pictures.at(i).scaledToCover(QSize(s, s) * dpr)), m_container->contentView());
        cell->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        cell->show();
        m_cellFrames.append(frame);
        bottom = frame.bottom();
    }
    // The grid grows with its rows up to the limit and scrolls beyond it. On a 375 by 667 screen
    // the limit is 373: three rows need 283 and fit, four rows need 374 and scroll.
    const qreal needed = bottom + 10;
    const qreal limit = H - 294;
    const qreal height = needed > limit ? limit : needed;
    m_container->setScrollEnabled(needed > limit);
    m_container->setGeometry(QRectF(m_container->x(), m_container->y(), W, height).toRect());
    // The content keeps its full height even when the visible part is cut at the limit, so the
    // last row can be scrolled to.
    m_container->setContentSize(QSizeF(W, needed));
    gridResized();
}

// The adding tile is an image view as well and is included in the result.
QList<platform::ImageView*> ForumComposer::gridCells() const
{
    if (!m_container)
        return {};
    return m_container->contentView()->findChildren<platform::ImageView*>(QString(), Qt::FindDirectChildrenOnly);
}

// --- Pictures.

void ForumComposer::selectPhoto()
{
    // Takes the focus away from the title or text field before the sheet opens.
    view()->setFocus();
    auto* sheet = new platform::ActionSheet(QString(), nullptr, QStringLiteral("取消"), QString(),
                                            {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    // The sheet's handler may run after the composer is deleted, and the guarded pointer then
    // reads null. Indexes follow the order of the two titles, and any other index does nothing.
    QPointer<ForumComposer> self(this);
    sheet->setClickedHandler([self](int index) {
        if (!self)
            return;
        if (index == 0)
            self->MakePhoto();
        else if (index == 1)
            self->fromAlbum();
    });
    sheet->showInView(view());
}

void ForumComposer::MakePhoto()
{
    // Without a camera the picker keeps its own source, the album.
    if (!platform::Camera::isCameraAvailable()) {
        fromAlbum();
        return;
    }
    SortingPictures(QList<platform::PickedPhoto>{platform::Camera::takePhoto()});
}

void ForumComposer::fromAlbum()
{
    auto* album = new platform::AlbumPicker(this);
    album->setMaximumNumberOfSelection(100);
    // SortingPictures() has two overloads, so the one for the picker's photo list is named
    // explicitly.
    connect(album, &platform::AlbumPicker::didFinishPickingPhotos, this,
            qOverload<const QList<platform::PickedPhoto>&>(&ForumComposer::SortingPictures));
    album->show(view()->window());
}

// Adds a pick to m_contArr, which, once filled, holds the photos in order with the adding tile as
// its last entry. Adding c to [a, b, tile] gives [a, b, c, tile]. If withinBound() returns a tip
// it is shown, and the photos it did return are still added.
void ForumComposer::SortingPictures(const QList<platform::PickedPhoto>& pictures)
{
    QString tip;
    const QList<platform::PickedPhoto> usable = platform::PickedPhoto::withinBound(pictures, &tip);
    if (!tip.isEmpty())
        WNTips::showSubmitTipView(tip);
    const auto tile = platform::PickedPhoto::fromImage(platform::Image::named(QStringLiteral("选择照片")).toImage());
    if (!m_contArr.isEmpty()) {
        // The old tile comes off first. Otherwise it would stay between the photos and be uploaded
        // as one of them.
        m_contArr.removeLast();
        m_contArr.append(usable);
    } else {
        // On the first pick, the starting pictures go ahead of the chosen ones.
        m_contArr = startingPictures();
        m_contArr.append(usable);
    }
    m_contArr.append(tile);
    drawGrid(m_contArr);
}

void ForumComposer::SortingPictures(const QList<QImage>& pictures)
{
    QList<platform::PickedPhoto> photos;
    for (const QImage& picture : pictures)
        photos.append(platform::PickedPhoto::fromImage(picture));
    SortingPictures(photos);
}

QList<platform::PickedPhoto> ForumComposer::startingPictures() const
{
    return {};
}

// Leaves out the last entry, the adding tile: four entries give three photos. Before a first pick
// there is nothing to upload.
QList<platform::PickedPhoto> ForumComposer::picturesToUpload() const
{
    return m_contArr.isEmpty() ? QList<platform::PickedPhoto>() : m_contArr.mid(0, m_contArr.size() - 1);
}

// --- Sending.

QString ForumComposer::inputTip() const
{
    if (m_title && m_title->text().isEmpty())
        return QStringLiteral("请输入标题");
    if (m_textview && m_textview->text().isEmpty())
        return QStringLiteral("请输入想要发表的内容");
    return {};
}

// The busy message is shown and hidden through this one method, so both calls must get the same
// view.
QWidget* ForumComposer::busyView()
{
    return view();
}

void ForumComposer::rightBarButton(platform::Button*)
{
    if (sendOnce.isTaken())
        return;
    const QString tip = inputTip();
    if (!tip.isEmpty()) {
        WNTips::showSubmitTipView(tip);
        return;
    }
    // Taken only after the input has passed, so a tip leaves the button usable. From here
    // sendFailed() is what releases it.
    sendOnce.take(m_confireBtn);
    // The account link is judged with the forum copy's password loaded.
    ForumProtocol::loadPasswords(this, [this] { linkAndSend(); });
}

void ForumComposer::linkAndSend()
{
    const QList<platform::PickedPhoto> pictures = picturesToUpload();
    // A post without photos from a linked account goes out with no busy message, unless
    // showsBusyWithoutPictures() asks for one.
    if (showsBusyWithoutPictures() || !pictures.isEmpty() || !ForumProtocol::isLinked())
        ProgressToast::showMessage(busyText(), busyView());
    if (ForumProtocol::isLinked()) {
        startSend();
        return;
    }
    // Opened from the tab bar before the community tab linked the account: link it now, so the
    // post never goes out under an empty account.
    ForumProtocol::linkAccount(this, [this](const QString& failure) {
        if (!failure.isEmpty())
            sendFailed(failure);
        else
            startSend();
    });
}

void ForumComposer::startSend()
{
    const QList<platform::PickedPhoto> pictures = picturesToUpload();
    // Without photos the upload is skipped and the post carries the list made from no pictures.
    if (pictures.isEmpty())
        commit(ForumProtocol::pictureList({}));
    else
        upload(pictures);
}

void ForumComposer::upload(const QList<platform::PickedPhoto>& pictures)
{
    // The number marks this round of uploads. If round 5 has three photos and the second fails,
    // sendFailed() moves the number to 6, and the third reply, still holding 5, is dropped.
    const quint64 generation = ++m_sendGeneration;
    m_imageArray.clear();
    const qsizetype expected = pictures.size();
    TRQHttpApi::startMultiPartUploadTaskWithURL(
        ServerConfig::uploadUrl(), pictures, QString(), {}, 0.5f,
        [this, generation, expected](const platform::HttpResponse&, const QByteArray& body) {
            if (generation != m_sendGeneration)
                return;
            // The picture list carries each reply whole, "ok:" and all.
            if (UploadReply::storedPath(body).isNull()) {
                // One bad reply ends the whole send, so a post never goes out with some of its
                // photos missing.
                sendFailed(kUploadFailed);
                return;
            }
            m_imageArray.append(QString::fromUtf8(body));
            // Replies come one for each photo, and the post waits until all of them are in.
            if (m_imageArray.size() == expected)
                commit(ForumProtocol::pictureList(m_imageArray));
        },
        [this, generation](const platform::HttpResponse&, const QString&) {
            if (generation == m_sendGeneration)
                sendFailed(kUploadFailed);
        },
        {}, this);
}

void ForumComposer::commit(const QString& images)
{
    if (!m_api)
        m_api = std::make_unique<TRQHttpApi>();
    // A new number again, so nothing left over from the upload can act while the post is out.
    const quint64 generation = ++m_sendGeneration;
    ForumProtocol::post(
        *m_api, operation(), ForumProtocol::Account::Forum, fields(images),
        [this, generation](const QVariantMap&) {
            if (generation != m_sendGeneration)
                return;
            ProgressToast::hideHUDForView(busyView());
            ProgressToast::showSuccess(QStringLiteral("发表成功"));
            // The pause leaves the success message on screen for a moment. sendOnce is not
            // released here, so a tap during the pause does not post again.
            platform::Dispatch::after(this, kLeaveSeconds, [this] { leave(); });
        },
        [this, generation](const QString& message, const QString& code) {
            if (generation == m_sendGeneration)
                sendFailed(QStringLiteral("发表失败：") + FailureText::forFailedReply(message, code));
        },
        [this, generation](const QString& status) {
            if (generation == m_sendGeneration)
                sendFailed(QStringLiteral("发表失败：") + FailureText::forNetworkError(status));
        },
        this);
}

// The common end of a failed link, upload or post. Text and photos stay in the form, and the
// released button allows another try, which uploads all photos anew.
void ForumComposer::sendFailed(const QString& words)
{
    // Later replies of this send change nothing.
    ++m_sendGeneration;
    sendOnce.release();
    ProgressToast::hideHUDForView(busyView());
    ProgressToast::showError(words);
}

// Called after a pause, in which the user may have gone back already. It pops only if this screen
// is on top with another below it, so no other screen is removed by mistake. Otherwise a presented
// screen is dismissed.
void ForumComposer::leave()
{
    platform::NavigationController* nav = navigationController();
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == this)
        nav->popViewControllerAnimated(true);
    else if (presentingViewController())
        dismissViewControllerAnimated(true);
}
