#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Support/TestRepository.h"

int main(int argc, char** argv)
{
    Orvo::Tests::installTestEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
