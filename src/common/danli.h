#pragma once

#include <QString>

// One text carried across the app for the run: the promo code created last in the
// wallet, which the community's event composer shows.
class danli
{
public:
    // The one instance, made on the first call.
    static danli* shear();

    QString str() const { return m_str; }
    void setStr(const QString& str) { m_str = str; }

private:
    danli() = default;

    QString m_str;
};
