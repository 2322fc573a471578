#pragma once

#include <QString>
#include <QStringList>

// The app's own command-line options. Options it does not know are left for others to read.
//   --screen 3.5|4|4.7|5.5        the phone screen class
//   --screenshot <path>           save a PNG of the window, then quit
//   --screenshot-after <seconds>  when to take it (default 2)
//   --report-first-frame          print "first frame" once the window is first painted
class LaunchOptions
{
public:
    static LaunchOptions parse(const QStringList& arguments);

    // Empty when the options are fine.
    QString error() const;
    // Empty when not given.
    QString screenClass() const;
    QString screenshotPath() const;
    double screenshotAfterSeconds() const;
    bool reportFirstFrame() const;

private:
    QString m_error;
    QString m_screenClass;
    QString m_screenshotPath;
    double m_screenshotAfter = 2.0;
    bool m_reportFirstFrame = false;
};
