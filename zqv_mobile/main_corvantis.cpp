/*
 * Starts the product build, setting the flavor before runApplication reads it for the title.
 */
#include "flavors.h"
#include "main.h"

int main(int argc, char* argv[])
{
    zqv::F::appFlavor = zqv::Flavor::CORVANTIS;
    return zqv::runApplication(argc, argv);
}
