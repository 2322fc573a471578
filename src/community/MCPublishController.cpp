/*
 * Composes a topic that may start with pictures handed over beforehand. These stay in m_imageArr,
 * apart from contArr of ForumComposer: while contArr is empty they are both drawn and uploaded,
 * and once it has entries the base class's choice counts instead.
 */
#include "community/MCPublishController.h"

#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextView.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPublishController>("MCPublishController");

} // namespace

MCPublishController::MCPublishController(QObject* parent)
    : ForumComposer(parent)
{
}

void MCPublishController::setImageArr(const QList<platform::PickedPhoto>& imageArr)
{
    m_imageArr = imageArr;
    // Redraws only when the grid exists and contArr is empty. Before that, storing the list is
    // enough, because drawEmptyGrid reads it.
    if (isViewLoaded() && m_container && contArr().isEmpty())
        drawEmptyGrid();
}

void MCPublishController::createUI()
{
    const qreal W = platform::Screen::main().width();
    createTextView(QRectF(0, 64, W, 100), QStringLiteral("我要说..."), 20);
    // The pictures begin where the text ends: 64 + 100 = 164.
    createPicContainer(164, 103.70);
}

void MCPublishController::drawEmptyGrid()
{
    if (m_imageArr.isEmpty()) {
        ForumComposer::drawEmptyGrid();
        return;
    }
    // The add tile goes into a copy, so it is drawn but never uploaded: two starting pictures give
    // three tiles, and m_imageArr still holds two.
    QList<platform::PickedPhoto> shown = m_imageArr;
    shown.append(platform::PickedPhoto::fromImage(platform::Image::named(QStringLiteral("添加照片")).toImage()));
    drawGrid(shown);
}

QList<platform::PickedPhoto> MCPublishController::picturesToUpload() const
{
    if (contArr().isEmpty())
        return m_imageArr;
    return ForumComposer::picturesToUpload();
}

QVariantMap MCPublishController::fields(const QString& images) const
{
    return {{QStringLiteral("content"), StringEncode::encodeString(m_textview->text())},
            {QStringLiteral("images"), images}};
}

void MCPublishController::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    // A size above 1 means there is a screen below to return to. The dismissal is tested
    // separately, so both can happen in one call.
    if (nav && nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(true);
    if (presentingViewController())
        dismissViewControllerAnimated(true);
}
