#pragma once

#include "platform/Button.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>

// Page marks as a row of buttons across the view's full height, `spacing` apart: grey, the current
// one red, each tagged with its index. Setting any of the three values rebuilds the row.
class PQPageController : public platform::View
{
    Q_OBJECT

public:
    explicit PQPageController(QWidget* parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int numberOfPages);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int currentPage);

    // Makes the sender's tag the current page; no mark sends it by itself.
    void controllEvent_selectedPage(platform::Button* sender);

    QList<platform::Button*> marks() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    int m_numberOfPages = 0;
    qreal m_spacing = 2;
    int m_currentPage = 0;
    QList<QPointer<platform::Button>> m_marks;
};
