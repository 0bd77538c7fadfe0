/*
 * Passes the command line to runRegisteredTest() and returns its exit code.
 */
#include "support/test_main.h"

int main(int argc, char** argv)
{
    return zqv::test::runRegisteredTest(argc, argv);
}
