#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class MCReportCell;

namespace platform {
class ImageView;
}

// Builds the inspection report's two picture rows into report cells: the body as its part images
// and the interior with its seats, from the codes of "appearance" or "interior" (entry n the code
// of part or seat n). It keeps the views and codes of the latest build of each.
class ReportPictureViews
{
public:
    void buildBody(MCReportCell* cell, const QStringList& codes);
    void buildInterior(MCReportCell* cell, const QStringList& codes);

    QList<platform::ImageView*> bodyPartViews() const;
    const QStringList& bodyPartCodes() const { return m_bodyCodes; }
    QList<platform::ImageView*> seatViews() const;
    const QStringList& seatCodes() const { return m_seatCodes; }
    platform::ImageView* interiorView() const { return m_interior; }

private:
    QList<QPointer<platform::ImageView>> m_bodyParts;
    QStringList m_bodyCodes;
    QList<QPointer<platform::ImageView>> m_seats;
    QStringList m_seatCodes;
    QPointer<platform::ImageView> m_interior;
};
