#pragma once

#include <QRectF>
#include <QString>

// The two pictures of the inspection report: the car's body as seventeen part images, each in the
// variant of its state, and the interior from above with five seats. Frames are fixed per screen
// class and lie inside a report row of pictureRowHeight().
class ReportPictures
{
public:
    // Tested in this order: 4-inch (the screen's mode is 640 × 1136 pixels), 4.7-inch (667 points
    // high), any other.
    enum class ScreenClass { FourInch, FourSevenInch, Other };
    static ScreenClass screenClass();
    // The height of a picture row: 568, 667 or 736.
    static qreal pictureRowHeight(ScreenClass screenClass);

    static constexpr int kBodyParts = 17;
    static constexpr int kSeats = 5;

    // Part n (1 to 17) in the state of the code: "0" intact, "1" scratched, "2" repainted,
    // "3" panel-beaten, "4" replaced; empty for any other code.
    static QString bodyPartImageName(int n, const QString& code);
    // The picture a part shows before its code is applied: "前机盖" for part 3, else none.
    static QString bodyPartStartImage(int n);
    static QRectF bodyPartFrame(int n, ScreenClass screenClass);

    // Seat n (1 to 5) in the state of the code: "0" as delivered, "1" damaged, "2" stained,
    // "3" replaced; empty for any other code.
    static QString seatImageName(int n, const QString& code);
    static QRectF seatFrame(int n, ScreenClass screenClass);

    static QString interiorImageName() { return QStringLiteral("车总"); }
    static QRectF interiorFrame(ScreenClass screenClass);
};
