#pragma once

#include "platform/View.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Button;
}

// The rating popup over the whole screen: five stars to choose from, "取消" and "确定". "确定" can be
// used once a star has been chosen; the count chosen stays for the next time the popup shows.
class MCStarView : public platform::View
{
    Q_OBJECT

public:
    static constexpr int kFirstStarTag = 1000;
    static constexpr int kButtonTag = 1005;

    explicit MCStarView(const QRectF& frame, QWidget* parent = nullptr);

    // Builds the popup; the completion hears "YES" after "确定", "NO" after "取消".
    void setStarNumberComplete(std::function<void(const QString&)> complete);
    void selectStarAction(platform::Button* sender);

    // "1" to "5"; none before a star was ever chosen.
    std::optional<QString> gradeString() const { return m_gradeString; }
    void setGradeString(const QString& grade);

    QList<platform::Button*> stars() const { return m_stars; }
    platform::Button* confirmButton() const { return m_confirm; }
    platform::Button* cancelButton() const { return m_cancel; }

private:
    void close(const QString& result);
    void showStars(int filled);

    std::optional<QString> m_gradeString;
    std::function<void(const QString&)> m_complete;
    QList<platform::Button*> m_stars;
    platform::Button* m_confirm = nullptr;
    platform::Button* m_cancel = nullptr;
};
