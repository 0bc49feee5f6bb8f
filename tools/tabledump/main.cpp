// tabledump FILE TABLE: prints the text form of every row of one table file, one row per line.
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "cfg/Tables.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: tabledump FILE TABLE   (TABLE is the class name, such as TbGameCurrency)\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "tabledump: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        cfg::ByteBuf buf(std::move(bytes));
        for (const auto &row : cfg::DumpTableRows(argv[2], buf))
            std::cout << row << "\n";
    } catch (const std::exception &e) {
        std::cerr << "tabledump: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
