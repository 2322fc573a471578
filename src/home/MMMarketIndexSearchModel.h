/*
 * Keeps the filter words as parallel string lists that are matched by position alone.
 * MarketFilterPanels gives label lists to its panels, gets back the number of the tapped entry and
 * looks that number up in a list here. The setters replace one list at a time and check nothing,
 * so labels and values have to be replaced together and in the same order.
 */
#pragma once

#include <QStringList>

// The word lists of the market filters: the filter bar's titles, the entries each panel shows and
// the values a list request sends for them. Entry i of a label list belongs with entry i of its
// value lists; an empty label pads a panel's last row and has no value. Built once, only read.
class MMMarketIndexSearchModel
{
public:
    MMMarketIndexSearchModel();

    // Order matters: MarketFilterBar numbers its buttons by title position, and its ButtonIndex
    // names those positions, from Order at 0 to Brand at 8.
    QStringList buttonArray() const { return m_buttonArray; }
    void setButtonArray(const QStringList& list) { m_buttonArray = list; }

    // The getters return QStringList by value; Qt shares the data until one side changes it, so a
    // caller's edits do not reach this object.
    QStringList orderArray() const { return m_orderArray; }
    void setOrderArray(const QStringList& list) { m_orderArray = list; }
    // Entry n is what the order panel sends for label n; a lookup past the end with value(n) gives
    // an empty text.
    QStringList orderValue() const { return m_orderValue; }
    void setOrderValue(const QStringList& list) { m_orderValue = list; }

    QStringList carTypeArray() const { return m_carTypeArray; }
    void setCarTypeArray(const QStringList& list) { m_carTypeArray = list; }
    QStringList carTypeValue() const { return m_carTypeValue; }
    void setCarTypeValue(const QStringList& list) { m_carTypeValue = list; }

    QStringList atTypeArray() const { return m_atTypeArray; }
    void setAtTypeArray(const QStringList& list) { m_atTypeArray = list; }
    QStringList atTypeValue() const { return m_atTypeValue; }
    void setAtTypeValue(const QStringList& list) { m_atTypeValue = list; }

    QStringList ccTypeArray() const { return m_ccTypeArray; }
    void setCcTypeArray(const QStringList& list) { m_ccTypeArray = list; }
    QStringList ccTypeValue() const { return m_ccTypeValue; }
    void setCcTypeValue(const QStringList& list) { m_ccTypeValue = list; }

    QStringList standerTypeArray() const { return m_standerTypeArray; }
    void setStanderTypeArray(const QStringList& list) { m_standerTypeArray = list; }
    QStringList standerTypeValue() const { return m_standerTypeValue; }
    void setStanderTypeValue(const QStringList& list) { m_standerTypeValue = list; }

    // Colours have no value list: the label itself is sent.
    QStringList colorArray() const { return m_colorArray; }
    void setColorArray(const QStringList& list) { m_colorArray = list; }

    QStringList countryArray() const { return m_countryArray; }
    void setCountryArray(const QStringList& list) { m_countryArray = list; }
    QStringList countryValue() const { return m_countryValue; }
    void setCountryValue(const QStringList& list) { m_countryValue = list; }

    // Mileage needs three lists in step: choosing entry 2 sends minikmValue[2] and maxKmValue[2]
    // as a pair, minimum first.
    QStringList kmArray() const { return m_kmArray; }
    void setKmArray(const QStringList& list) { m_kmArray = list; }
    QStringList minikmValue() const { return m_minikmValue; }
    void setMinikmValue(const QStringList& list) { m_minikmValue = list; }
    QStringList maxKmValue() const { return m_maxKmValue; }
    void setMaxKmValue(const QStringList& list) { m_maxKmValue = list; }

    // Prices pair up as mileage does; if a bound list is shorter than the labels, the last labels
    // send an empty text for that bound.
    QStringList priceArray() const { return m_priceArray; }
    void setPriceArray(const QStringList& list) { m_priceArray = list; }
    QStringList miniPriceValue() const { return m_miniPriceValue; }
    void setMiniPriceValue(const QStringList& list) { m_miniPriceValue = list; }
    QStringList maxPriceValue() const { return m_maxPriceValue; }
    void setMaxPriceValue(const QStringList& list) { m_maxPriceValue = list; }

    // Ages follow the same three-list pattern.
    QStringList ageArray() const { return m_ageArray; }
    void setAgeArray(const QStringList& list) { m_ageArray = list; }
    QStringList miniAgeValue() const { return m_miniAgeValue; }
    void setMiniAgeValue(const QStringList& list) { m_miniAgeValue = list; }
    QStringList maxAgeValue() const { return m_maxAgeValue; }
    void setMaxAgeValue(const QStringList& list) { m_maxAgeValue = list; }

private:
    QStringList m_buttonArray;
    QStringList m_orderArray;
    QStringList m_orderValue;
    QStringList m_carTypeArray;
    QStringList m_carTypeValue;
    QStringList m_atTypeArray;
    QStringList m_atTypeValue;
    QStringList m_ccTypeArray;
    QStringList m_ccTypeValue;
    QStringList m_standerTypeArray;
    QStringList m_standerTypeValue;
    QStringList m_colorArray;
    QStringList m_countryArray;
    QStringList m_countryValue;
    QStringList m_kmArray;
    QStringList m_minikmValue;
    QStringList m_maxKmValue;
    QStringList m_priceArray;
    QStringList m_miniPriceValue;
    QStringList m_maxPriceValue;
    QStringList m_ageArray;
    QStringList m_miniAgeValue;
    QStringList m_maxAgeValue;
};
