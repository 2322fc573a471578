#pragma once

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

// A test run once per time zone of the machine (the parameter, a TZ name), for what must come out
// the same wherever the device is. The zone the process had comes back after each test.
class TimeZoneTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Shanghai's clock text of the moment, as the servers write it.
    static QString shanghaiText(qint64 seconds);

private:
    QByteArray m_saved;
};
