#pragma once

#include <QString>

#include <functional>

class MCNavBaseViewController;

// Leaving an edit screen with unsaved changes: the screen stays, busy, until the save has answered.
// A saved record closes it; a failed save keeps it and its edits and asks whether to keep editing
// (back tries again) or to leave without saving.
class MCSaveOnLeave
{
public:
    using Completion = std::function<void(const QString& result)>;

    static const QString kBusyText;
    static const QString kKeepEditing;
    static const QString kDiscard;

    // `send` starts the save and calls its completion once; `saved` runs on "YES" before the close.
    static void save(MCNavBaseViewController* screen, const std::function<void(Completion)>& send,
                     const std::function<void()>& saved = {});
    static void close(MCNavBaseViewController* screen);
};
