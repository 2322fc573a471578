#include "app/FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

void FirstFrameReport::install()
{
    qApp->installEventFilter(new FirstFrameReport(qApp));
}

FirstFrameReport::FirstFrameReport(QObject* parent)
    : QObject(parent)
{
}

bool FirstFrameReport::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()) {
        m_painted = true;
        qApp->removeEventFilter(this);
        // A window paints all its widgets and flushes in one go; the next turn of the loop is after it.
        QTimer::singleShot(0, this, [this] {
            std::fputs("first frame\n", stdout);
            std::fflush(stdout);
            deleteLater();
        });
    }
    return false;
}
