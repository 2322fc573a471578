#pragma once

#include "common/MCNavBaseViewController.h"
#include "navigation/TRQNavSetupView.h"

#include <QList>
#include <QRectF>
#include <QStringList>

namespace platform {
class Button;
}

// The navigation settings ("导航设置"): route preference, voice and day/night colours, one choice
// each, kept in the user default "navSetup" as three texts "1" to "3" when the screen is left by its
// back button.
class TRQNavSetupViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    // Option k of group g (both from 0) has tag 1000 × (g + 1) + k.
    static constexpr int kGroupTagStep = TRQNavSetupView::kGroupTagStep;

    explicit TRQNavSetupViewController(QObject* parent = nullptr);

    // The stored choices, or the default ["1", "1", "3"] when none are stored or they are not three
    // texts "1" to "3".
    static QStringList storedSetup();

    void viewDidLoad() override;
    void setButtonString() override;
    void backNavButton(platform::Button* sender) override;

    // One group: its title, a line and its three options, the stored one selected.
    QWidget* creatNavSetupViewForFrame(const QRectF& frame, const QString& setupTitleString,
                                       const QStringList& setupTitleArray);
    platform::Button* creatNavSetupButtonViewForFrame(const QRectF& frame, const QString& setupButtonTitleString,
                                                      QWidget* addSupperView);
    void buttonAction(platform::Button* sender);
    // Deselects the three options of the group whose first tag is given.
    void buttonSelectFormat(int firstTag);

    QStringList setupArray() const { return m_setupArray; }
    // The option button of the tag, among the nine options only.
    platform::Button* optionButton(int tag) const;

private:
    QStringList m_setupArray;
    QList<platform::Button*> m_optionButtons;
};
