#pragma once

#include "platform/Animation.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A phone-sized host window for alerts and sheets to show over, with animations off.
class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        host.resize(375, 667);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // The overlay's visible button with this title, or nullptr.
    static QPushButton* button(QWidget* overlay, const QString& title)
    {
        for (QPushButton* candidate : overlay->findChildren<QPushButton*>()) {
            if (candidate->text() == title && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    QWidget host;
};
