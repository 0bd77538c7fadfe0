/*
 * Keeps a table from test name to main function, which the test files fill during static
 * initialisation, and runs the one entry chosen by the first argument or else by the environment.
 */
#include "support/test_main.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zqv::test {

namespace {

constexpr const char* testNameVariable = "ZQV_TEST";

std::map<std::string, TestMain>& registeredTests()
{
    // Created on first use, so registration works in whatever order the files are initialised.
    static std::map<std::string, TestMain> tests;
    return tests;
}

} // namespace

bool registerTest(const char* file, TestMain main)
{
    const std::string name = QFileInfo(QString::fromUtf8(file)).completeBaseName().toStdString();
    // "tests/drug_list_test.cpp" is stored as "drug_list_test". A second file of the same name is
    // not added and gives false.
    return registeredTests().emplace(name, main).second;
}

int runRegisteredTest(int argc, char** argv)
{
    const auto& tests = registeredTests();
    std::vector<char*> args(argv, argv + argc);
    auto test = tests.end();
    if (argc > 1)
        test = tests.find(argv[1]);
    if (test != tests.end()) {
        // Qt Test would take the name for a test function to run.
        args.erase(args.begin() + 1);
        qputenv(testNameVariable, argv[1]);
    } else if (qEnvironmentVariableIsSet(testNameVariable)) {
        test = tests.find(qEnvironmentVariable(testNameVariable).toStdString());
    }
    if (test == tests.end()) {
        std::fprintf(
            stderr, "usage: %s TEST [Qt Test options]; the tests of this program:\n", argv[0]);
        for (const auto& [name, main] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    args.push_back(nullptr);
    // The closing null is not counted in argc.
    return test->second(int(args.size()) - 1, args.data());
}

} // namespace zqv::test
