#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace platform {
class ImageView;
class TextField;
class TextFieldDelegate;
} // namespace platform

// The cover over the community tab's topics: the user's forum head image, nickname and mood on the
// "车友圈背景" picture. The head image and the fields lie on the cover but are not part of it, so a tap
// on them is theirs alone.
class FriendProfileHeader : public QWidget
{
    Q_OBJECT

public:
    // The field tags the delegate tells the nickname from the mood by.
    static constexpr int kNameTag = 20000;
    static constexpr int kMoodTag = 10000;

    // info is the forum's base info; the delegate hears Return in either field.
    FriendProfileHeader(const QVariantMap& info, platform::TextFieldDelegate* fieldDelegate, QWidget* parent = nullptr);

    platform::ImageView* headImageView() const { return m_head; }
    platform::TextField* nameField() const { return m_name; }
    platform::TextField* moodField() const { return m_mood; }

signals:
    void coverTapped();
    void headImageTapped();

private:
    QPointer<platform::ImageView> m_head;
    QPointer<platform::TextField> m_name;
    QPointer<platform::TextField> m_mood;
};
