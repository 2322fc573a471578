#pragma once

// Told which row of a DownSheet the user chose.
class DownSheetDelegate
{
public:
    virtual ~DownSheetDelegate() = default;
    virtual void didSelectIndex(int /*index*/) {}
};
