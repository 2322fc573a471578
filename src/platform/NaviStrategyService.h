#pragma once

namespace platform {

// The navigation kit's voice and colour choices for the next guidance.
class NaviStrategyService
{
public:
    // 0 for newcomers (every turn announced early), 1 for experts (only the turns), 2 silent.
    enum SpeakMode { kSpeakNewcomer = 0, kSpeakExpert = 1, kSpeakSilent = 2 };
    // 0 follows the time of day, 1 day colours, 2 night colours.
    enum DayNightType { kDayNightAuto = 0, kDayNightDay = 1, kDayNightNight = 2 };

    int speakMode() const { return m_speakMode; }
    void setSpeakMode(int mode) { m_speakMode = mode; }
    int dayNightType() const { return m_dayNightType; }
    void setDayNightType(int type) { m_dayNightType = type; }

private:
    int m_speakMode = kSpeakNewcomer;
    int m_dayNightType = kDayNightAuto;
};

} // namespace platform
