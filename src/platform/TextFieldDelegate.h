#pragma once

#include <QString>

namespace platform {

class TextField;

// What a text field asks and tells its delegate. Every method is optional.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual void textFieldDidEndEditing(TextField*) {}
    // An edit replaces `length` characters from `start` of the old text with `replacement` (empty
    // when deleting); false keeps the old text.
    virtual bool shouldChangeCharactersInRange(TextField*, int /*start*/, int /*length*/,
                                               const QString& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    // Return was pressed.
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

} // namespace platform
