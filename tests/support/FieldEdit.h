#pragma once

#include <QString>

#include <string>

class QLineEdit;
class TestDriver;

// One edit of a text field as a person makes it, for (text, edit) → text tables: the field holds
// `text` with the cursor at `cursor`; then `input` is typed key by key or pasted there, or the
// character before the cursor is deleted with Backspace; `result` is what the field should show.
struct FieldEdit
{
    enum How { Typed, Pasted, Deleted };

    const char* text;
    int cursor;
    How how;
    const char* input;
    const char* result;

    // Makes the edit through the window (the field is clicked first) and answers what the field shows.
    QString applyTo(QLineEdit* field, const TestDriver& driver) const;
    // The case as a trace line.
    std::string describe() const;
};
