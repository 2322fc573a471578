/*
 * Lays out a row of captioned badges and, below it, a list of illustrated rules, sizing everything
 * from measured text. creatUI supplies the one-price texts and build does the drawing, so a
 * derived cell can pass other texts to the same layout. A running offset E moves down the cell and
 * becomes the height handed back.
 */
#include "offers/MCYouKonwTableViewCell.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "offers/MMOnePriceKnowString.h"
#include "offers/OfferStyle.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <algorithm>

MCYouKonwTableViewCell::MCYouKonwTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QString(), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

qreal MCYouKonwTableViewCell::creatUI()
{
    const MMOnePriceKnowString texts;
    return build(texts.imageTitile, texts.imageName, texts.placeHolderImage, texts.titleString, texts.messageString);
}

// captions and titles set how many badges and rules are drawn; a shorter companion list yields
// empty entries through value(). Each call adds new views to the content.
qreal MCYouKonwTableViewCell::build(const QStringList& captions, const QStringList& badges, const QStringList& images,
                                    const QStringList& titles, const QStringList& texts)
{
    const qreal W = OfferStyle::screenWidth();
    const QFont font = platform::Font::system(16);
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);

    qreal E = 0;
    for (int i = 0; i < captions.size(); ++i) {
        const qreal h = StringAdditions::measureTextSize(captions.at(i), font, W).height();
        OfferStyle::label(QRectF(i * W / 3, 17.5, W / 3, h), Qt::black, 16, captions.at(i), content, Qt::AlignCenter);
        // Each badge is centred in a third of the width: at 375 points the first sits at x 36 and
        // the second at 161.
        ComponentFactory::imageViewWithFrame(QRectF((W / 3 - 53) / 2 + i * W / 3, 17.5 + h + 8, 53, 53),
                                             platform::Image::named(badges.value(i), QSizeF(53, 53)), content);
        // The badge ends at 78.5 + h, so the rules start 37.5 below it. The last caption's height
        // decides.
        E = 116 + h;
    }
    for (int n = 0; n < titles.size(); ++n) {
        const qreal t = StringAdditions::measureTextSize(titles.at(n), font, W - 137.5).height();
        const QSizeF m = StringAdditions::measureTextSize(texts.value(n), font, W - 151.5);
        // A rule is at least as tall as its picture. With t 20 and a text height of 60 the text
        // needs 87, so 100.5 counts; with 100 it needs 127.
        const qreal height = std::max(t + 2 + m.height() + 5, 100.5);
        const bool left = n % 2 == 0;
        ComponentFactory::imageViewWithFrame(QRectF(left ? 17 : W - 120.5, E, 103.5, 100.5),
                                             platform::Image::named(images.value(n), QSizeF(103.5, 100.5)), content);
        const qreal x = left ? 134.5 : 17;
        // Title and text are given the widths they were measured with above; changing one alone
        // would make the wrapped text miss its height.
        OfferStyle::label(QRectF(x, E + 2, W - 137.5, t), Qt::black, 16, titles.at(n), content)->setNumberOfLines(0);
        platform::Label* text = OfferStyle::label(QRectF(x + 2, E + 2 + t + 5, W - 151.5, m.height()),
                                                  OfferStyle::grey(), 16, texts.value(n), content,
                                                  Qt::AlignLeft | Qt::AlignTop);
        text->setNumberOfLines(0);
        E += height + 28;
    }
    return E + 20;
}
