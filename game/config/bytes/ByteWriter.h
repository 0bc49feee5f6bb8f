#pragma once
// Writes values in the table file encoding, always in the shortest compact form. The table compiler and the
// tests' fixtures use it; the game never writes table files.
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class ByteWriter {
public:
    void WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }
    void WriteCompactUint32(std::uint32_t v);
    void WriteInt(std::int32_t v) { WriteCompactUint32(static_cast<std::uint32_t>(v)); }
    void WriteCompactUint64(std::uint64_t v);
    void WriteLong(std::int64_t v) { WriteCompactUint64(static_cast<std::uint64_t>(v)); }
    void WriteFloat(float v);
    void WriteSize(std::int32_t n) { WriteInt(n); }
    void WriteString(std::string_view s);
    void WriteBytes(const std::vector<std::uint8_t> &raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

    const std::vector<std::uint8_t> &bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace cfg
