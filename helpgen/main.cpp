// zco2html: fills an HTML template from sections of an INI file (see Zco2Html.h).
#include "helpgen/Zco2Html.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    const zandrel::helpgen::TCgiEnvironment environment{std::getenv("GATEWAY_INTERFACE"), std::getenv("QUERY_STRING")};
    const int exitCode = zandrel::helpgen::RunZco2Html(args, environment, std::cout, std::cerr);
    std::cout.flush();
    return exitCode;
}
