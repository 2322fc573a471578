#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextInputTraits.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace platform {
class ScrollViewDelegate;
class TableViewDataSource;
class TableViewDelegate;
class TextFieldDelegate;
class TextViewDelegate;
class WebViewDelegate;
} // namespace platform

// Creates one configured view or control per call. Shared rules:
// - an argument that is not given (null text, invalid colour, null pixmap, unset font, null pointer,
//   empty alignment, 0 tag or enumeration) leaves the platform's default, unless noted "always";
// - a given tag is set with platform::setTag;
// - with a superview the view is added to it as the top child; without one it has no parent and
//   belongs to the caller;
// - labels show plain text only;
// - a button's action runs on every tap for as long as the target lives (the button, when no target).
class ComponentFactory
{
public:
    using Action = platform::Button::Action;
    using ButtonType = platform::Button::Type;

    // Gives the view its frame and, with a superview, adds it there as the top child and shows it.
    static void place(QWidget* view, const QRectF& frame, QWidget* superView);

    // A clear view.
    static platform::View* viewWithFrame(const QRectF& frame, QWidget* supperView);

    // Text colour, alignment, font and text when given; clear background always.
    static platform::Label* labelWithFrame(const QRectF& frame, const QColor& textColor, Qt::Alignment textAlignment,
                                           const std::optional<QFont>& font, const QString& text, QWidget* supperView);
    // As above, with the background colour when given, else clear.
    static platform::Label* labelWithFrame(const QRectF& frame, const QColor& textColor, Qt::Alignment textAlignment,
                                           const std::optional<QFont>& font, const QString& text,
                                           const QColor& backgroundColor, QWidget* supperView);
    // A centred, struck-through label: a 1-pt black line across its full width at half its height,
    // drawn only when a superview is given.
    static platform::Label* labelWithFrame(const QRectF& frame, const QColor& textColor,
                                           const std::optional<QFont>& font, const QString& text, QWidget* supperView);

    static platform::ImageView* imageViewWithFrame(const QRectF& frame, const QPixmap& image, QWidget* supperView);

    // In this order when given: clear-button mode, background colour, placeholder, text, text colour,
    // alignment, font, vertical alignment, background image, capitalisation, correction; then always
    // the secure-entry flag and the delegate (nullptr clears it).
    static platform::TextField*
    textFieldWithFrame(const QRectF& frame, const QString& placeHolder,
                       platform::TextField::ClearButtonMode clearButtonMode, const QString& text,
                       const QColor& textColor, Qt::Alignment textAlignment, Qt::Alignment contentVerticalAlignment,
                       const std::optional<QFont>& textFont, const QPixmap& backGround, const QColor& backgroundColor,
                       platform::TextFieldDelegate* delegate, bool isSecurty,
                       platform::TextInputTraits::AutocapitalizationType autoCapitalizationType,
                       platform::TextInputTraits::AutocorrectionType autoCorrectionType, QWidget* supperView);

    // Target and action only.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                            QWidget* supperView);
    // Images by name for normal, disabled and selected (a null name sets none).
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                            const QString& imageForNormal, const QString& imageForDisable,
                                            const QString& imageForSelect, QWidget* supperView);
    // Tag always; the normal background image by name when given.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                            int tag, const QString& setBackgroundImage, QWidget* supperView);
    // Tag always; the normal background image when given.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, Action action,
                                            int tag, const QPixmap& setBackgroundImage1, QWidget* supperView);
    // Tag, normal title, title font and normal title colour, always.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                            Action action, const QString& title, const QColor& titleColor,
                                            const QFont& font, QWidget* supperView);
    // Tag, normal title, title colours for normal and selected, always.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                            const QString& title, const QColor& normalColor, const QColor& selectColor,
                                            Action action, QWidget* supperView);
    // Two-state: title1 for normal, title2 for selected, one colour for both, content aligned left.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                            const QString& title1, const QString& title2, const QColor& titleColor,
                                            Action action, QWidget* supperView);
    // Content centred; then each when given: tag, titles, title colours and background images (by name)
    // for normal (enabled) and disabled.
    static platform::Button* buttonWithType(ButtonType type, const QRectF& frame, QObject* taget, int tag,
                                            const QString& enableTitle, const QString& disableTitle,
                                            const QColor& enableTitleColor, const QColor& disableTitleColor,
                                            const QString& enableBackGroundImage, const QString& disableBackGroundImage,
                                            Action action, QWidget* supperView);

    // Delegate, data source, clear background, no vertical scroll indicator.
    static platform::TableView* tableViewWithFrame(const QRectF& frame, platform::TableView::Style style,
                                                   platform::TableViewDelegate* delegate,
                                                   platform::TableViewDataSource* dataSource, QWidget* supperView);
    // Delegate, no vertical scroll indicator, content size.
    static platform::ScrollView* scrollViewWithFrame(const QRectF& frame, const QSizeF& contentSize,
                                                     platform::ScrollViewDelegate* delegate, QWidget* supperView);
    // Scales pages to fit, no scroll indicators, delegate, clear background; image views lying
    // directly in its scrolling area are hidden.
    static platform::WebView* webViewWithFrame(const QRectF& frame, platform::WebViewDelegate* delegate,
                                               QWidget* supperView);

    // Height 45 from the origin and width; white centred title on rgb(79, 193, 233), corner radius 5,
    // 1-pt border rgb(213, 213, 213).
    static platform::Button* blueStyleButtonWithWidth(qreal width, const QPointF& origin, const QString& title,
                                                      QObject* taget, Action action, QWidget* inView);
    // Height 30; light grey centred title on a clear background.
    static platform::Button* textStyleButtonWithWidth(qreal width, const QPointF& origin, const QString& title,
                                                      QObject* taget, Action action, QWidget* inView);

    // Every argument always.
    static platform::TextView* textViewWithFrame(const QRectF& frame, const QColor& backgroudColor, bool scrolState,
                                                 bool editable, platform::TextViewDelegate* delegate, const QFont& font,
                                                 platform::TextInputTraits::ReturnKeyType returnKeyType,
                                                 platform::TextInputTraits::KeyboardType keyBoardType,
                                                 Qt::Alignment textAlignment, int dataDetectorTyeps,
                                                 const QColor& textColor, const QString& text,
                                                 const QColor& borderColor, qreal borderWidth, QWidget* subView);
};
