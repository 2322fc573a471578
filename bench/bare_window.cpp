// The start-up benchmark's baseline: a Qt program that shows one empty window of a phone's size
// and reports its first frame, as the app does with --report-first-frame.
#include "app/FirstFrameReport.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // argv: width height
    const int width = argc > 2 ? std::atoi(argv[1]) : 375;
    const int height = argc > 2 ? std::atoi(argv[2]) : 667;
    FirstFrameReport::install();
    QWidget window;
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
