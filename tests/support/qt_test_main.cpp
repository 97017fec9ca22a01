// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the test programs that need the toolkit: a QApplication on the
// offscreen platform, so that pixels do not depend on a display, then the tests.

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
