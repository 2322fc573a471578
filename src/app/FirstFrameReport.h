#pragma once

#include <QObject>

// Prints "first frame" on standard output once a window has first been painted and flushed, so
// that a launcher can time a start from the process's birth to what a person first sees.
class FirstFrameReport : public QObject
{
    Q_OBJECT

public:
    // Watches every widget of the application; goes when it has reported.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstFrameReport(QObject* parent);

    bool m_painted = false;
};
