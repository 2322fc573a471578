#pragma once

#include <QPixmap>
#include <QString>
#include <QUrl>

namespace platform {

// One page of a banner carousel: a local picture, or a remote one shown over the local picture
// until it has loaded; a caption; a tag the owner tells its pages apart by.
struct FocusImageItem
{
    QString title;
    QPixmap image;
    QUrl imageUrl;
    int tag = 0;
};

} // namespace platform
