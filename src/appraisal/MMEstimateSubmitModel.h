#pragma once

#include <QString>

// What the appraisal form has gathered: the car model's GUID (from the car-type choice), the
// registration city, the first-registration date "yyyy-MM-dd" and the mileage in 万公里 as typed.
// Every field starts empty.
class MMEstimateSubmitModel
{
public:
    QString carID;
    QString licCity;
    QString licTime;
    QString kilometer;
};
