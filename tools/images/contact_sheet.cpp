// Saves every picture the screens show, each with its name and size, and the inspection report's
// body and interior assembled as a 4.7-inch screen shows them, as one PNG for a look by eye.
// Usage: mingcheng-contact-sheet [file.png]   (default: images.png in the current folder)

#include "images/ShownPictures.h"
#include "platform/Image.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <iterator>

using platform::Image;
using namespace shownpictures;

namespace {

QImage contactSheet()
{
    const QList<Entry> entries = allShown();
    const int columns = 10, cellWidth = 124, cellHeight = 118, boxWidth = 112, boxHeight = 80;
    const int rows = (int(entries.size()) + columns - 1) / columns;
    const int assembled = 700;
    QImage sheet(qMax(columns * cellWidth, 1600), rows * cellHeight + assembled, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(10);
    painter.setFont(font);

    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        const QRect box(cell.x() + 6, cell.y() + 6, boxWidth, boxHeight);
        // Left half light, right half dark, so white and grey pictures both show.
        painter.fillRect(box.adjusted(0, 0, -boxWidth / 2, 0), QColor(238, 239, 244));
        painter.fillRect(box.adjusted(boxWidth / 2, 0, 0, 0), QColor(60, 72, 84));
        const qreal scale = qMin(4.0, qMin(boxWidth / entry.size.width(), boxHeight / entry.size.height()));
        const QSizeF shown = entry.size * scale;
        painter.drawPixmap(
            QPointF(box.x() + (boxWidth - shown.width()) / 2, box.y() + (boxHeight - shown.height()) / 2),
            Image::named(entry.name, shown));
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell.x(), box.bottom() + 2, cellWidth, 14), Qt::AlignCenter, entry.name);
        painter.setPen(Qt::gray);
        painter.drawText(QRect(cell.x(), box.bottom() + 15, cellWidth, 14), Qt::AlignCenter,
                         QStringLiteral("%1 × %2").arg(entry.size.width()).arg(entry.size.height()));
    }

    // The report rows as a 4.7-inch screen shows them: all parts intact, then every state in turn.
    const int top = rows * cellHeight;
    for (int panel = 0; panel < 3; ++panel) {
        const QPoint origin(panel * 400, top - 200);
        painter.fillRect(QRect(origin + QPoint(0, 200), QSize(375, 480)), QColor(247, 247, 248));
        for (int n = 0; n < int(std::size(kBody)); ++n) {
            const Part& part = kBody[n];
            const QString state = panel == 0 ? QString() : QString::fromUtf8(kBodyStates[(n + panel) % 5]);
            painter.drawPixmap(QPointF(origin.x() + part.x, origin.y() + part.y),
                               Image::named(QString::fromUtf8(part.base) + state, {part.width, part.height}));
        }
    }
    const QPoint inside(1200, top - 236 + 220);
    painter.drawPixmap(QPointF(inside.x(), inside.y() + 236), Image::named(QStringLiteral("车总"), {375, 181}));
    for (int n = 0; n < int(std::size(kSeats)); ++n) {
        const Part& seat = kSeats[n];
        const QString name = QString::fromUtf8(seat.base) + QStringLiteral("－")
            + QString::fromUtf8(kSeatStates[n % 4]);
        painter.drawPixmap(QPointF(inside.x() + seat.x, inside.y() + seat.y),
                           Image::named(name, {seat.width, seat.height}));
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("images.png");
    Image::setDevicePixelRatio(1);
    if (!contactSheet().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
