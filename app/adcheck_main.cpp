/*
 * Passes the arguments after the program name to runAdCheck and returns its result.
 */
#include "AdCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    return app::runAdCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
