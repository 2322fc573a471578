#pragma once

#include <QVariantMap>

// Fixed tables that turn server codes into user texts and photo slots into request keys. Each call
// builds a new dictionary of texts.
class MCNetMessageDictionary
{
public:
    // Reply code (decimal text) → message. The empty code has a message of its own, so a reply whose
    // "result" is empty still gets a text.
    static QVariantMap netMessageDictionary();
    // Photo slot "0" to "7" → key of the uploaded path in the photo-attach request.
    static QVariantMap imageDictionary();
};
