/*
 * Turns a report's state codes into image views inside a cell. ReportPictures supplies a frame and
 * an image name for each part or seat, and the view made from them is appended to a list alongside
 * its code. Both builds first clear their own lists, so view i and code i always belong to number
 * i + 1 of the latest build.
 */
#include "cardetail/ReportPictureViews.h"

#include "cardetail/MCReportCell.h"
#include "cardetail/ReportPictures.h"
#include "common/ComponentFactory.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

namespace {

// A picture row shows no text columns.
void hideColumns(MCReportCell* cell)
{
    cell->lable1->hide();
    cell->lable2->hide();
    cell->lable3->hide();
}

// A view that has been destroyed comes out as null instead of being dropped, so positions still
// match the codes and callers must expect null entries.
QList<platform::ImageView*> unguarded(const QList<QPointer<platform::ImageView>>& views)
{
    QList<platform::ImageView*> plain;
    for (const QPointer<platform::ImageView>& view : views)
        plain.append(view);
    return plain;
}

} // namespace

void ReportPictureViews::buildBody(MCReportCell* cell, const QStringList& codes)
{
    hideColumns(cell);
    const ReportPictures::ScreenClass screenClass = ReportPictures::screenClass();
    m_bodyParts.clear();
    m_bodyCodes.clear();
    // Entry 0 of the codes belongs to no part. A list that is too short yields empty codes, so all
    // the views are made whatever its length.
    for (int n = 1; n <= ReportPictures::kBodyParts; ++n) {
        const QString code = codes.value(n);
        m_bodyCodes.append(code);
        const QRectF frame = ReportPictures::bodyPartFrame(n, screenClass);
        QString name = ReportPictures::bodyPartImageName(n, code);
        // With an unknown code, part 3 still gets its start image, while the other parts keep
        // their frame with an empty pixmap.
        if (name.isEmpty())
            name = ReportPictures::bodyPartStartImage(n);
        platform::ImageView* part = ComponentFactory::imageViewWithFrame(
            frame, name.isEmpty() ? QPixmap() : platform::Image::named(name, frame.size()), cell);
        part->setObjectName(name);
        m_bodyParts.append(part);
    }
}

void ReportPictureViews::buildInterior(MCReportCell* cell, const QStringList& codes)
{
    hideColumns(cell);
    const ReportPictures::ScreenClass screenClass = ReportPictures::screenClass();
    const QRectF background = ReportPictures::interiorFrame(screenClass);
    // Made before the seats, because Qt stacks later siblings on top and the background would
    // otherwise cover them.
    m_interior = ComponentFactory::imageViewWithFrame(
        background, platform::Image::named(ReportPictures::interiorImageName(), background.size()), cell);
    m_interior->setObjectName(ReportPictures::interiorImageName());
    m_seats.clear();
    m_seatCodes.clear();
    for (int n = 1; n <= ReportPictures::kSeats; ++n) {
        const QString code = codes.value(n);
        m_seatCodes.append(code);
        const QRectF frame = ReportPictures::seatFrame(n, screenClass);
        // Seats have no start image, so an unknown code leaves the view empty.
        const QString name = ReportPictures::seatImageName(n, code);
        platform::ImageView* seat = ComponentFactory::imageViewWithFrame(
            frame, name.isEmpty() ? QPixmap() : platform::Image::named(name, frame.size()), cell);
        seat->setObjectName(name);
        m_seats.append(seat);
    }
}

QList<platform::ImageView*> ReportPictureViews::bodyPartViews() const
{
    return unguarded(m_bodyParts);
}

QList<platform::ImageView*> ReportPictureViews::seatViews() const
{
    return unguarded(m_seats);
}
