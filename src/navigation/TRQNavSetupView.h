#pragma once

#include "platform/View.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Button;
}

// The navigation settings' groups as a view of their own, with smaller options than the settings
// screen's (inset by 30 points, a 13-point label, a 25 × 20 mark). A tapped option only flips and
// hands its text to the block of the group built last. Nothing shows it yet.
class TRQNavSetupView : public platform::View
{
    Q_OBJECT

public:
    using ReturnBlock = std::function<void(const QString& option)>;

    // Option k of the group titled title has the tag firstTagOfGroup(title) + k.
    static constexpr int kGroupTagStep = 1000;
    static const QStringList& groupTitles();
    static int firstTagOfGroup(const QString& title);
    // A group's frame as both builders draw it: its title, the line under it and the line at its foot.
    static platform::View* groupView(const QRectF& frame, const QString& title, QWidget* superView);

    explicit TRQNavSetupView(QWidget* parent = nullptr);

    QWidget* creatNavSetupViewForFrame(const QRectF& frame, const QString& setupTitleString,
                                       const QStringList& setupTitleArray, ReturnBlock retureButtonString);
    platform::Button* creatNavSetupButtonViewForFrame(const QRectF& frame, const QString& setupButtonTitleString,
                                                      QWidget* addSupperView);
    void buttonAction(platform::Button* sender);

private:
    ReturnBlock m_retureBlock;
};
