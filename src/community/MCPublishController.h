#pragma once

#include "community/ForumComposer.h"

// The topic composer ("发表"): a friend topic of the 车友圈 list with its pictures. The tab bar's
// centre button presents it with the pictures just taken or picked; the community tab and the
// my-topics page push it.
class MCPublishController : public ForumComposer
{
    Q_OBJECT

public:
    explicit MCPublishController(QObject* parent = nullptr);

    // The starting pictures; set before the screen shows.
    QList<platform::PickedPhoto> imageArr() const { return m_imageArr; }
    void setImageArr(const QList<platform::PickedPhoto>& imageArr);

    // Pops the composer and also dismisses it when it was presented.
    void backNavButton(platform::Button* sender) override;

protected:
    QString navigationTitle() const override { return QStringLiteral("发表"); }
    QString busyText() const override { return QStringLiteral("正在发表车友说一说..."); }
    QString operation() const override { return QStringLiteral("putFriendTopic"); }
    QVariantMap fields(const QString& images) const override;
    QList<platform::PickedPhoto> startingPictures() const override { return m_imageArr; }
    QList<platform::PickedPhoto> picturesToUpload() const override;
    void createUI() override;
    void drawEmptyGrid() override;

private:
    QList<platform::PickedPhoto> m_imageArr;
};
