/*
 * Builds the message of a table read failure, first from the detail alone and later once more with
 * the file's name.
 */
#include "game/config/bytes/TableFormatError.h"

namespace cfg {

namespace {
std::string Compose(const std::string &file, const std::string &detail) {
    std::string s = "table-format error";
    if (!file.empty())
        s += " in " + file;
    if (!detail.empty())
        s += ": " + detail;
    return s;
}
} // namespace

TableFormatError::TableFormatError(const std::string &detail)
    : std::runtime_error(Compose({}, detail)), detail_(detail) {}

// Composed from the inner error's bare detail, not its what(), so the "table-format error" prefix
// appears once.
TableFormatError::TableFormatError(const std::string &file, const TableFormatError &inner)
    : std::runtime_error(Compose(file, inner.detail())), file_(file), detail_(inner.detail()) {}

} // namespace cfg
