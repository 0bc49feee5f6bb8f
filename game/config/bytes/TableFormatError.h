#pragma once
#include <stdexcept>
#include <string>

namespace cfg {

// Every failure while reading a table file. The table set adds the file's name on the way out.
class TableFormatError : public std::runtime_error {
public:
    explicit TableFormatError(const std::string &detail = {});
    TableFormatError(const std::string &file, const TableFormatError &inner);

    const std::string &file() const { return file_; }
    const std::string &detail() const { return detail_; }

private:
    std::string file_;
    std::string detail_;
};

} // namespace cfg
