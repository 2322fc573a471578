/*
 * Lays out the eight photo slots and turns taps into text. creatUI builds the views, and each
 * slot's recognizer calls imageViewAction, which stores the slot number through setImageViewString
 * and so notifies the observers. slotView finds a slot again by its tag, so creatUI has to run
 * first, and once only, since it adds its views without removing earlier ones.
 */
#include "sell/MCSalePhotoView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewTag.h"

namespace {

const QColor kGrey(153, 153, 153, 204);

} // namespace

MCSalePhotoView::MCSalePhotoView(QWidget* parent)
    : platform::View(parent)
{
}

void MCSalePhotoView::setImageViewString(const QString& value)
{
    // Stored even when unchanged, so a second tap on the same slot is reported again.
    m_imageViewString = value;
    emit imageViewStringChanged(m_imageViewString);
}

double MCSalePhotoView::creatUI()
{
    // Observers connected before this call are told of the default as well.
    setImageViewString(MCStateDefault);
    setBackgroundColor(QColor(238, 239, 244));
    const qreal W = platform::Screen::main().width();
    // Two columns and three margins of 10 fill the width: 320 gives w = 145.
    const qreal w = (W - 30) / 2;
    const qreal h = w / 1.412;
    // 81 is the 35 title plus two captions of 23; at width 320, h is about 102.7 and S about
    // 286.4.
    const qreal S = 2 * h + 81;

    for (int section = 0; section < 2; ++section) {
        platform::View* box = ComponentFactory::viewWithFrame(QRectF(0, section * (S + 19), W, S), this);
        box->setBackgroundColor(Qt::white);
        platform::setTag(box, 2000 + section);
        ComponentFactory::viewWithFrame(QRectF(17, 12, 4, 11), box)->setBackgroundColor(QColor(255, 123, 50));
        ComponentFactory::labelWithFrame(QRectF(26, 0, W - 26, 35), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                         platform::Font::system(16), m_names.titleArray.value(section), box);
        const QStringList& pictures = section == 0 ? m_names.carPhotoArray : m_names.licPhotoArray;
        const QStringList& captions = section == 0 ? m_names.carStringArray : m_names.licStringArray;
        for (int c = 0; c < 4; ++c) {
            // Section 1, c = 2 gives slot 6, tag 5006, at the left of the second row.
            const int slot = 4 * section + c;
            const qreal x = 10 + (c % 2) * (w + 10);
            const qreal y = 35 + (c / 2) * (h + 23);
            platform::ImageView* image = ComponentFactory::imageViewWithFrame(
                QRectF(x, y, w, h), platform::Image::named(pictures.value(c), QSizeF(w, h)), box);
            platform::setTag(image, kSlotTag + slot);
            new platform::TapGestureRecognizer(
                image, [this, slot](platform::TapGestureRecognizer*) { imageViewAction(slot); });
            ComponentFactory::labelWithFrame(QRectF(x, y + h, w, 23), kGrey, Qt::AlignCenter,
                                             platform::Font::system(14), captions.value(c), box);
        }
    }
    return 2 * S + 19;
}

void MCSalePhotoView::imageViewAction(int slot)
{
    setImageViewString(QString::number(slot));
}

platform::ImageView* MCSalePhotoView::slotView(int slot) const
{
    return qobject_cast<platform::ImageView*>(
        platform::viewWithTag(const_cast<MCSalePhotoView*>(this), kSlotTag + slot));
}
