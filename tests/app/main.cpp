#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/startup.h"

// The start-up rules need the application's identity and a QCoreApplication, as in the application.
int main(int argc, char* argv[]) {
  quorlin::SetApplicationIdentity();
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
