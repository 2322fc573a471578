/*
 * Looks up the names and frames of the report's pictures in two fixed tables. Callers count parts
 * and seats from 1, and the tables are read at n − 1; the screen class, cast to a number, picks
 * one of three frames. An image name is the table's name joined to the word for the state, whose
 * position in its list is the code itself. Numbers out of range and unknown codes give an empty
 * name or frame, so callers can pass a report's codes unchecked.
 */
#include "cardetail/ReportPictures.h"

#include "platform/Screen.h"

#include <QStringList>

#include <array>

namespace {

using Frames = std::array<QRectF, 3>;

// The order of the frames must follow the ScreenClass enum: FourInch, FourSevenInch, Other.
struct Part
{
    const char* name;
    Frames frames;
};

// A part's place here decides both its picture and the code it takes, so entries can't be
// reordered on their own.
const std::array<Part, ReportPictures::kBodyParts>& parts()
{
    // Parts 5 and 11 share the skirt's images, on the left and the right of the body.
    static const std::array<Part, ReportPictures::kBodyParts> all = {{
        {"前保", {QRectF(102, 190, 113, 27), QRectF(117, 214, 136, 33), QRectF(129, 217, 151, 36)}},
        {"左前叶子板", {QRectF(36, 224, 64, 94), QRectF(40, 254, 76, 113), QRectF(42, 261, 85, 127)}},
        {"前机盖", {QRectF(104, 219, 109, 99), QRectF(119, 250, 132, 118), QRectF(131, 256, 148, 132)}},
        {"右前叶子板", {QRectF(216, 223, 64, 94), QRectF(255, 253, 77, 115), QRectF(283, 261, 85, 127)}},
        {"左侧挡泥板", {QRectF(33, 298, 9, 125), QRectF(35, 341, 12, 150), QRectF(38, 359, 13, 167)}},
        {"左前门", {QRectF(46, 303, 64, 78), QRectF(50, 349, 78, 94), QRectF(54, 366, 86, 106)}},
        {"下挡风", {QRectF(89, 320, 38, 116), QRectF(104, 372, 45, 142), QRectF(114, 392, 49, 158)}},
        {"车顶", {QRectF(120, 338, 78, 97), QRectF(142, 391, 90, 116), QRectF(157, 415, 100, 129)}},
        {"上挡风", {QRectF(189, 323, 38, 116), QRectF(223, 372, 44, 142), QRectF(246, 392, 51, 159)}},
        {"右前门", {QRectF(207, 303, 64, 78), QRectF(243, 349, 78, 94), QRectF(268, 366, 88, 106)}},
        {"左侧挡泥板", {QRectF(274, 298, 9, 125), QRectF(324, 341, 12, 150), QRectF(359, 359, 13, 167)}},
        {"左后门", {QRectF(45, 384, 48, 55), QRectF(50, 445, 57, 68), QRectF(54, 474, 63, 78)}},
        {"右后门", {QRectF(225, 384, 46, 55), QRectF(264, 445, 57, 68), QRectF(293, 474, 63, 76)}},
        {"左后叶子板", {QRectF(41, 420, 69, 87), QRectF(46, 489, 82, 104), QRectF(49, 524, 93, 115)}},
        {"右后叶子板", {QRectF(206, 420, 69, 87), QRectF(243, 489, 82, 104), QRectF(268, 524, 93, 115)}},
        {"后盖", {QRectF(113, 461, 94, 58), QRectF(131, 538, 113, 69), QRectF(145, 578, 124, 80)}},
        {"后保", {QRectF(103, 499, 115, 41), QRectF(121, 583, 136, 50), QRectF(133, 628, 153, 56)}},
    }};
    return all;
}

// Seats 1 and 2 share a name and therefore their images; only their frames differ.
const std::array<Part, ReportPictures::kSeats>& seats()
{
    static const std::array<Part, ReportPictures::kSeats> all = {{
        {"前座", {QRectF(150, 232, 69, 54), QRectF(173, 263, 81, 62), QRectF(190, 250, 91, 70)}},
        {"前座", {QRectF(150, 287, 69, 54), QRectF(173, 327, 81, 62), QRectF(190, 321, 91, 70)}},
        {"左后座", {QRectF(66, 233, 70, 39), QRectF(81, 263, 78, 44), QRectF(86, 250, 89, 51)}},
        {"中后座", {QRectF(66, 269, 70, 39), QRectF(81, 307, 78, 41), QRectF(86, 300, 89, 41)}},
        {"右后座", {QRectF(66, 303, 70, 39), QRectF(81, 345, 78, 44), QRectF(86, 339, 89, 51)}},
    }};
    return all;
}

// The first word is empty, so an intact part uses its bare name: part 3 gives "前机盖" for code "0"
// and "前机盖漆面" for code "2".
const QStringList kPartStates = {QString(), QStringLiteral("划痕"), QStringLiteral("漆面"), QStringLiteral("钣金"),
                                 QStringLiteral("更换")};
// Here code "0" has a word of its own: seat 3 gives "左后座－原厂". There are four states, so "4", valid
// for a part, is unknown for a seat.
const QStringList kSeatStates = {QStringLiteral("原厂"), QStringLiteral("破损"), QStringLiteral("污渍"),
                                 QStringLiteral("更换")};

// The code's place in the states, or −1 for a code that is none of them ("0" to "n − 1" exactly).
int stateOf(const QString& code, int states)
{
    // Comparing texts rejects forms such as "01" or " 1", and also an empty code, which toInt()
    // would turn into 0, the first state.
    for (int i = 0; i < states; ++i) {
        if (code == QString::number(i))
            return i;
    }
    return -1;
}

} // namespace

ReportPictures::ScreenClass ReportPictures::screenClass()
{
    const platform::Screen& screen = platform::Screen::main();
    // Both tests want an exact match; a screen of any other size gets the frames of Other, which
    // are laid out 414 points wide.
    if (screen.currentModeSize() == QSizeF(640, 1136))
        return ScreenClass::FourInch;
    if (screen.height() == 667)
        return ScreenClass::FourSevenInch;
    return ScreenClass::Other;
}

// A row has to hold its lowest frame. For Other that is part 17, which ends at 628 + 56 = 684,
// within 736.
qreal ReportPictures::pictureRowHeight(ScreenClass screenClass)
{
    switch (screenClass) {
    case ScreenClass::FourInch:
        return 568;
    case ScreenClass::FourSevenInch:
        return 667;
    case ScreenClass::Other:
        break;
    }
    return 736;
}

QString ReportPictures::bodyPartImageName(int n, const QString& code)
{
    const int state = stateOf(code, int(kPartStates.size()));
    // Checked before either table is read, since at() does not accept −1 or a number past the end.
    if (n < 1 || n > kBodyParts || state < 0)
        return {};
    return QString::fromUtf8(parts().at(n - 1).name) + kPartStates.at(state);
}

QString ReportPictures::bodyPartStartImage(int n)
{
    return n == 3 ? QStringLiteral("前机盖") : QString();
}

// Part 1 on a 4.7-inch screen reads entry 0 and its frame 1, which is (117, 214, 136, 33).
QRectF ReportPictures::bodyPartFrame(int n, ScreenClass screenClass)
{
    return n < 1 || n > kBodyParts ? QRectF() : parts().at(n - 1).frames.at(size_t(screenClass));
}

QString ReportPictures::seatImageName(int n, const QString& code)
{
    const int state = stateOf(code, int(kSeatStates.size()));
    if (n < 1 || n > kSeats || state < 0)
        return {};
    // The joining sign is the full-width "－", not an ASCII hyphen, and has to match the image
    // names exactly.
    return QString::fromUtf8(seats().at(n - 1).name) + QStringLiteral("－") + kSeatStates.at(state);
}

QRectF ReportPictures::seatFrame(int n, ScreenClass screenClass)
{
    return n < 1 || n > kSeats ? QRectF() : seats().at(n - 1).frames.at(size_t(screenClass));
}

// In the coordinates of the row, as the seat frames are: on a 4-inch screen the picture spans 210
// to 365 and seat 1 starts at 232 inside it.
QRectF ReportPictures::interiorFrame(ScreenClass screenClass)
{
    static const Frames frames = {QRectF(0, 210, 320, 155), QRectF(0, 236, 375, 181), QRectF(0, 221, 414, 200)};
    return frames.at(size_t(screenClass));
}
