#pragma once

// The tests are compiled into a few programs, several tests each; a program runs the one test
// its first argument names (its file's name, as CTest lists it), the remaining arguments
// being Qt Test's own. Each test file says how it starts in place of Qt's QTEST_*MAIN:
//
//     ZQV_TEST_MAIN(ResponsiveTest)           // a QGuiApplication, as QTEST_MAIN
//     ZQV_GUILESS_TEST_MAIN(ResponsiveTest)   // a QCoreApplication, as QTEST_GUILESS_MAIN
//     ZQV_TEST_MAIN_FUNCTION(int argc, char** argv) { ... }   // a main of its own
//
// A test that starts its own program again (in a private session, as a helper process)
// reaches the same test: the name is also handed down in ZQV_TEST.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include "support/fast_animations.h"

namespace zqv::test {

using TestMain = int (*)(int argc, char** argv);

/// Adds the test of the file `file` (its path; the name is its base name) to the program.
bool registerTest(const char* file, TestMain main);

/// The program's main: runs the test named by the first argument (or by ZQV_TEST).
int runRegisteredTest(int argc, char** argv);

/// What QTEST_MAIN and QTEST_GUILESS_MAIN do, with the application `App`; animations play
/// ten times faster.
template <class TestObject, class App> int runTestObject(int argc, char** argv, const char* file)
{
    QTest::Internal::callInitMain<TestObject>();
    App app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const FastAnimations animations;
    TestObject test;
    QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&test, argc, argv);
}

} // namespace zqv::test

#define ZQV_TEST_CONCAT_(a, b) a##b
#define ZQV_TEST_CONCAT(a, b) ZQV_TEST_CONCAT_(a, b)

#define ZQV_TEST_MAIN_WITH_APP(TestObject, App)                                                    \
    [[maybe_unused]] static const bool ZQV_TEST_CONCAT(zqvTestRegistered, __COUNTER__)             \
        = ::zqv::test::registerTest(__FILE__, [](int argc, char** argv) {                          \
              return ::zqv::test::runTestObject<TestObject, App>(argc, argv, __FILE__);            \
          });

#define ZQV_TEST_MAIN(TestObject) ZQV_TEST_MAIN_WITH_APP(TestObject, QGuiApplication)
#define ZQV_GUILESS_TEST_MAIN(TestObject) ZQV_TEST_MAIN_WITH_APP(TestObject, QCoreApplication)

#define ZQV_TEST_MAIN_FUNCTION_(n)                                                                 \
    static int ZQV_TEST_CONCAT(zqvTestMain, n)(int, char**);                                       \
    [[maybe_unused]] static const bool ZQV_TEST_CONCAT(zqvTestRegistered, n)                       \
        = ::zqv::test::registerTest(__FILE__, ZQV_TEST_CONCAT(zqvTestMain, n));                    \
    static int ZQV_TEST_CONCAT(zqvTestMain, n)
#define ZQV_TEST_MAIN_FUNCTION ZQV_TEST_MAIN_FUNCTION_(__COUNTER__)
