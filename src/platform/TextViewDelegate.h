#pragma once

#include <QString>

namespace platform {

class TextView;

// What a text view asks and tells its delegate. Every method is optional.
class TextViewDelegate
{
public:
    virtual ~TextViewDelegate() = default;

    virtual void textViewDidBeginEditing(TextView*) {}
    virtual void textViewDidEndEditing(TextView*) {}
    // An edit replaces `length` characters from `start` of the old text with `replacement`; false
    // keeps the old text.
    virtual bool shouldChangeTextInRange(TextView*, int /*start*/, int /*length*/, const QString& /*replacement*/)
    {
        return true;
    }
    // After an accepted edit by the user.
    virtual void textViewDidChange(TextView*) {}
};

} // namespace platform
