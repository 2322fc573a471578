#pragma once

// Clearing what the app keeps of a user.
class MCDataCache
{
public:
    // Removes the saved login password and the "defaultMain" value.
    static void clearUserCache();
};
