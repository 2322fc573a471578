/*
 * Reads the five offer texts from a reply's map; the protected constructor leaves creation to
 * derived classes.
 */
#include "sell/DealerOfferRecord.h"

#include "net/ReplyText.h"

DealerOfferRecord::DealerOfferRecord(const QVariantMap& dic)
    : m_imagePath(ReplyText::of(dic, "imagePath"))
    , m_businessName(ReplyText::of(dic, "businessName"))
    , m_time(ReplyText::of(dic, "priceTime"))
    , m_price(ReplyText::of(dic, "price"))
    , m_priceGUID(ReplyText::of(dic, "priceGUID"))
{
}
