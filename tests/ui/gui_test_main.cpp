// Runs the window's tests inside one application object, on the offscreen platform unless
// another one is asked for.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Death tests fork: the child keeps the parent's application object and temporary folders.
  GTEST_FLAG_SET(death_test_style, "fast");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
