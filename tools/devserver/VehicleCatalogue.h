#pragma once

#include <QList>
#include <QString>

namespace devserver {

// The vehicle-data server's catalogue of brands, series and models, read from
// :/devserver/catalogue/vehicles.json. The file lists each series' first model year; later model
// years are added by fixed rules up to the current year, each with the first year's trims at a
// slightly higher price, so every series offers several model years across the last decade.
class VehicleCatalogue
{
public:
    struct Model
    {
        QString number; // the model identifier ("NUMBER")
        int year = 0;
        QString trim; // the model's name without its year
        double factoryPrice = 0; // 万元
        QString gearbox; // "自动", "手动" or "手自一体"
        double displacement = 0; // litres; 0 for an electric car

        // The model's name as the vehicle-data server gives it: "2016款 35 TFSI 自动标准型".
        QString vehicle() const;
    };
    struct Series
    {
        QString name;
        QList<Model> models; // the file's rows first, then the added years, oldest first
    };
    struct Brand
    {
        QString name;
        QString country; // as the market's country filter names it ("德系" …), "其他" for the rest
        QList<Series> series;
    };

    // The catalogue as of this year; read once.
    static const VehicleCatalogue& shared();

    const QList<Brand>& brands() const { return m_brands; }
    const Brand* brand(const QString& name) const;
    const Series* series(const QString& brand, const QString& name) const;

private:
    VehicleCatalogue();

    QList<Brand> m_brands;
};

} // namespace devserver
