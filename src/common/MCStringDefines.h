#pragma once

#include <QVariantMap>

// Code → text tables of dealer records. Each call builds a new dictionary.
class MCStringDefines
{
public:
    static QVariantMap businessTypeDictionary();
    static QVariantMap scopeOfBusinessDictionary();
    static QVariantMap pinCodeHaveDictionary();
};
