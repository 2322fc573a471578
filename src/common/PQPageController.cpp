/*
 * Draws a row of equal marks, one per page, with the current page's in red. Each setter and each
 * resize goes through rebuild, which deletes the marks and makes new ones, so pointers from
 * marks() must not be kept across those calls.
 */
#include "common/PQPageController.h"

#include "platform/Button.h"
#include "platform/ViewTag.h"

namespace {

const QColor kMarkColor(128, 128, 128);
const QColor kCurrentMarkColor(255, 0, 0);

} // namespace

PQPageController::PQPageController(QWidget* parent)
    : platform::View(parent)
{
}

void PQPageController::setNumberOfPages(int numberOfPages)
{
    m_numberOfPages = numberOfPages;
    rebuild();
}

void PQPageController::setSpacing(qreal spacing)
{
    m_spacing = spacing;
    rebuild();
}

void PQPageController::setCurrentPage(int currentPage)
{
    m_currentPage = currentPage;
    rebuild();
}

void PQPageController::controllEvent_selectedPage(platform::Button* sender)
{
    // The button's tag is taken as the page index, matching the tags that rebuild assigns.
    if (sender)
        setCurrentPage(platform::tag(sender));
}

QList<platform::Button*> PQPageController::marks() const
{
    QList<platform::Button*> marks;
    for (const QPointer<platform::Button>& mark : m_marks) {
        if (mark)
            marks.append(mark);
    }
    return marks;
}

void PQPageController::resizeEvent(QResizeEvent*)
{
    rebuild();
}

void PQPageController::rebuild()
{
    for (const QPointer<platform::Button>& mark : std::as_const(m_marks))
        delete mark.data();
    m_marks.clear();
    // Also keeps the division below from dividing by zero.
    if (m_numberOfPages <= 0)
        return;
    // The marks and the gaps between them fill the width exactly: 320 wide, 5 pages and spacing 5
    // give 325 / 5 - 5 = 60, so marks start at 0, 65, 130, 195 and 260, and the last ends at 320.
    const qreal markWidth = (width() + m_spacing) / m_numberOfPages - m_spacing;
    for (int i = 0; i < m_numberOfPages; ++i) {
        auto* mark = new platform::Button(platform::Button::Type::Custom, this);
        // A current page outside 0 to the page count less one leaves every mark grey.
        mark->setBackgroundColor(i == m_currentPage ? kCurrentMarkColor : kMarkColor);
        platform::setTag(mark, i);
        mark->setGeometry(QRectF(i * (markWidth + m_spacing), 0, markWidth, height()).toRect());
        mark->show();
        m_marks.append(mark);
    }
}
