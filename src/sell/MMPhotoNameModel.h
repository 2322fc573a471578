#pragma once

#include <QStringList>

// The photo screen's texts: the two sections' titles and, per section, the four slots' placeholder
// pictures and captions (the car: 左前45度, 中控, 右后45度, 顶棚（天窗）; its papers: 行驶证, 登记证1-3).
class MMPhotoNameModel
{
public:
    MMPhotoNameModel();

    QStringList titleArray;
    QStringList carPhotoArray;
    QStringList carStringArray;
    QStringList licPhotoArray;
    QStringList licStringArray;
};
