#pragma once

#include <QString>

#include <optional>

// The car type the brand → series → model chooser leaves in the user defaults ("CARTYPE") for the form
// that opened it.
class CarTypeChoice
{
public:
    // "brand series model", as the forms show it.
    QString name;
    QString modelID;

    // The choice the chooser left, if any.
    static std::optional<CarTypeChoice> saved();
    // Drops the saved choice, so that a form takes only the one it asked for.
    static void forget();
};
