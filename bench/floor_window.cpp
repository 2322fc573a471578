// The start-up benchmark's floor: what any Qt program showing Chinese text pays, the CJK face
// included. One window of a phone's size with one label in the app's face, reporting its first frame
// as the app does with --report-first-frame.
#include "app/FirstFrameReport.h"

#include <QApplication>
#include <QLabel>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // argv: width height
    const int width = argc > 2 ? std::atoi(argv[1]) : 375;
    const int height = argc > 2 ? std::atoi(argv[2]) : 667;
    FirstFrameReport::install();
    QLabel window(QStringLiteral("鸣骋二手车"));
    QFont face(QStringLiteral("Noto Sans CJK SC"));
    face.setPixelSize(17);
    window.setFont(face);
    window.setAlignment(Qt::AlignCenter);
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
