#pragma once

#include "platform/ActionSheet.h"
#include "platform/PickedPhoto.h"
#include "platform/TabBarController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

// The main screen: four tabs under the app's own 50-pt bar with a raised centre button, whose
// picture sheet ("拍照" / "选照片") hands the pictures to the post composer.
class ZKTabBarController : public platform::TabBarController, public platform::ActionSheetDelegate
{
    Q_OBJECT

public:
    static constexpr int kTabViewTag = 2000;
    static constexpr int kBackdropTag = 2001;
    static constexpr int kItemTag = 900;
    static constexpr int kImageTag = 300;
    static constexpr int kTitleTag = 10;
    static constexpr int kButtonTag = 200;
    static constexpr int kCentreButtonTag = 204;
    static constexpr int kCentreIndex = 4;

    explicit ZKTabBarController(QObject* parent = nullptr);

    // Set before creatTabbar, index 0 to 3.
    void setControllers(const QList<platform::ViewController*>& controllers) { m_controllers = controllers; }
    void setTitlesArray(const QStringList& titles) { m_titlesArray = titles; }
    void setBarNotArray(const QStringList& images) { m_barNotArray = images; }
    void setBarArray(const QStringList& images) { m_barArray = images; }

    // Builds the bar and selects the first tab.
    void creatTabbar();
    // The four tab buttons' and the centre button's action.
    void selectButtonAction(platform::Button* button);
    // 0 to 3 select that tab; 4 stands for the centre button: no tab changes and the picture sheet
    // shows 0.1 s later. Other values do nothing.
    void changeBarByIndex(int index);
    // The item view of one tab: image, button and title.
    QWidget* setBarItem(int index);

    void MakePhoto();
    void fromAlbum();

    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;

    // The tab whose button was selected before the latest tap or change.
    int lastButton() const { return m_lastButton; }
    // The custom bar (tag 2000) and the centre button's round backdrop (tag 2001).
    platform::View* tabView() const { return m_tabView; }
    QWidget* centreBackdrop() const { return m_backdrop; }
    platform::Button* centreButton() const { return m_centreButton; }
    // The pictures last handed to the composer.
    QList<platform::PickedPhoto> contArr() const { return m_contArr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPictureSheet();
    void openComposer(const QList<platform::PickedPhoto>& photos);

    QList<platform::ViewController*> m_controllers;
    QStringList m_titlesArray;
    QStringList m_barNotArray;
    QStringList m_barArray;

    platform::View* m_tabView = nullptr;
    platform::View* m_innerView = nullptr;
    QWidget* m_backdrop = nullptr;
    platform::Button* m_centreButton = nullptr;
    QList<platform::ImageView*> m_imageViews;
    QList<platform::Label*> m_titleLabels;
    QList<platform::Button*> m_tabButtons;
    int m_lastButton = 0;
    QPointer<platform::ActionSheet> m_sheet;
    QList<platform::PickedPhoto> m_contArr;
};
