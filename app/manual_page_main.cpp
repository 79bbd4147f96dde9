// trovana_manual_page TEMPLATE PAGE DATE: writes the manual page made from the
// template and the option list of --help (see manual_page.h). Run by the
// build; not installed.

#include "manual_page.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: trovana_manual_page TEMPLATE PAGE DATE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string pageTemplate((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::cerr << "trovana_manual_page: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << trovana::manualPage(pageTemplate, argv[3]);
    out.close();
    if (!out) {
        std::cerr << "trovana_manual_page: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
