/*
 * Plays one edit case on a line edit through real input events, and words the case for a trace.
 */
#include "support/FieldEdit.h"

#include "support/TestDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

QString FieldEdit::applyTo(QLineEdit* field, const TestDriver& driver) const
{
    driver.tap(field);
    field->setText(QString::fromUtf8(text));
    // The tap and setText both move the cursor, so it is placed last, just before the edit.
    field->setCursorPosition(cursor);
    switch (how) {
    case Typed:
        driver.keys(QString::fromUtf8(input));
        break;
    case Pasted:
        QApplication::clipboard()->setText(QString::fromUtf8(input));
        driver.key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Deleted:
        driver.key(Qt::Key_Backspace);
        break;
    }
    return field->text();
}

std::string FieldEdit::describe() const
{
    // Indexed by how, so the words keep the order of How.
    static const char* const verbs[] = {"typed", "pasted", "backspace"};
    return QStringLiteral("\"%1\" at %2, %3 \"%4\"")
        .arg(QString::fromUtf8(text))
        .arg(cursor)
        .arg(QString::fromLatin1(verbs[how]), QString::fromUtf8(input))
        .toStdString();
}
