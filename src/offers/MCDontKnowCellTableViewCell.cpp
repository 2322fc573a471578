/*
 * Builds the accept-price rules row by passing the texts and image names of MMTwoPriceKnowString
 * to the inherited build(), whose result it returns.
 */
#include "offers/MCDontKnowCellTableViewCell.h"

#include "offers/MMTwoPriceKnowString.h"

MCDontKnowCellTableViewCell::MCDontKnowCellTableViewCell(QWidget* parent)
    : MCYouKonwTableViewCell(parent)
{
}

qreal MCDontKnowCellTableViewCell::creatUI()
{
    const MMTwoPriceKnowString texts;
    return build(texts.imageTitile, texts.imageName, texts.placeHolderImage, texts.titleString, texts.messageString);
}
