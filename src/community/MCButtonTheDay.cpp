/*
 * Lays two rows, each a caption and a number, over a background picture. The constructor builds
 * them with both numbers at "0"; later values are set on the labels from theDay and totalNumer,
 * and countText turns a received count into their text.
 */
#include "community/MCButtonTheDay.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"

#include <QVariant>

MCButtonTheDay::MCButtonTheDay(QWidget* parent)
    : platform::Button(platform::Button::Type::Custom, parent)
{
    setBackgroundImage(platform::Image::named(QStringLiteral("浏览背景")));
    createButton();
}

void MCButtonTheDay::createButton()
{
    const QFont font = platform::Font::system(16);
    ComponentFactory::labelWithFrame(QRectF(10, 9, 70, 20), Qt::white, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QStringLiteral("今日访量:"), this);
    // The number starts at 80, where the caption's 70 from x 10 end.
    m_theDay = ComponentFactory::labelWithFrame(QRectF(80, 9, 30, 20), Qt::white, Qt::AlignLeft | Qt::AlignVCenter,
                                                font, QStringLiteral("0"), this);
    ComponentFactory::labelWithFrame(QRectF(10, 34, 70, 20), Qt::white, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QStringLiteral("总浏览量:"), this);
    m_totalNumer = ComponentFactory::labelWithFrame(QRectF(80, 34, 70, 20), Qt::white, Qt::AlignLeft | Qt::AlignVCenter,
                                                    font, QStringLiteral("0"), this);
    // Lets presses pass through the labels to the button. It has to follow their creation, since
    // findChildren sees only the children that exist by then.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString MCButtonTheDay::countText(const QVariant& value)
{
    // toInt gives 0 for text that is not a number, so "abc" and "-3" both show "0", while "12" is
    // returned as it came.
    if (!value.isValid() || value.isNull() || value.toString().toInt() < 1)
        return QStringLiteral("0");
    return value.toString();
}
