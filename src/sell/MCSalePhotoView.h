#pragma once

#include "platform/View.h"
#include "sell/MMPhotoNameModel.h"

#include <QString>

namespace platform {
class ImageView;
}

// The photo screen's body: two white sections ("车辆照片", "证件照片") of four slots each, two by two,
// each a placeholder picture with its caption under it. A tap on slot k (0 to 7; image tag 5000 + k)
// reports k in the observed imageViewString.
class MCSalePhotoView : public platform::View
{
    Q_OBJECT
    Q_PROPERTY(QString imageViewString READ imageViewString WRITE setImageViewString NOTIFY imageViewStringChanged)

public:
    static constexpr int kSlotTag = 5000;
    static constexpr int kSlotCount = 8;

    explicit MCSalePhotoView(QWidget* parent = nullptr);

    // Builds the sections; the height they need.
    double creatUI();
    void imageViewAction(int slot);

    QString imageViewString() const { return m_imageViewString; }
    // Notifies on every set.
    void setImageViewString(const QString& value);

    platform::ImageView* slotView(int slot) const;

signals:
    void imageViewStringChanged(const QString& value);

private:
    MMPhotoNameModel m_names;
    QString m_imageViewString;
};
