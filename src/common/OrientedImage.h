#pragma once

#include <QImage>
#include <QSize>

// A photo as a camera hands it over: the stored pixels and how they must be turned to stand upright.
class OrientedImage
{
public:
    enum class Orientation {
        Up,
        Down, // turned 180°
        Left, // turned 90° counter-clockwise to stand upright
        Right, // turned 90° clockwise to stand upright (a phone held upright)
        UpMirrored, // flipped left to right
        DownMirrored, // flipped top to bottom
        LeftMirrored, // mirrored across the top-left to bottom-right diagonal
        RightMirrored, // mirrored across the other diagonal
    };

    OrientedImage() = default;
    OrientedImage(const QImage& pixels, Orientation orientation);

    QImage pixels() const;
    Orientation orientation() const;
    // The size as shown: the stored size, width and height swapped for the four quarter turns.
    QSize size() const;

    // The photo redrawn upright; an upright photo comes back as it is, sharing its pixels.
    OrientedImage fixOrientation() const;

private:
    QImage pixels_;
    Orientation orientation_ = Orientation::Up;
};
