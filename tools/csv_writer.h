#pragma once

#include "background_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

class QIODevice;

namespace zelbora::batch {

// The rows of a run as comma-separated text: the header
// pass,t,x1,x2,y,P,I,D and one row per pass, each number in the shortest text
// that reads back to the same double, with '.' as the decimal separator
// (std::to_chars, which ignores the locale). Rows are gathered in a large
// buffer, written to the device in the background while the next buffer
// fills; a failed write is remembered and reported by finish().
//
// Columns often hold one value for many rows (a step disturbance, an action
// that is off), so each column keeps the text of its last value and formats
// only a value whose bits differ from it.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice& device);
    ~CsvWriter();

    void writeHeader();

    void writeRow(std::int64_t pass, double t, double x1, double x2, double y, double p, double i,
                  double d)
    {
        if (end_ - cursor_ < MaxRowLength) {
            flush();
        }
        cursor_ = std::to_chars(cursor_, end_, pass).ptr;
        int column = 0;
        for (const double value : {t, x1, x2, y, p, i, d}) {
            *cursor_++ = ',';
            ColumnText& last = columns_[column++];
            const auto bits = std::bit_cast<std::uint64_t>(value);
            if (bits != last.bits) {
                last.bits = bits;
                last.length = std::to_chars(last.text, last.text + TextSize, value).ptr - last.text;
            }
            // The whole text buffer is copied, a fixed size the compiler does
            // in two moves; only its used part is kept.
            std::memcpy(cursor_, last.text, TextSize);
            cursor_ += last.length;
        }
        *cursor_++ = '\n';
    }

    // Writes the rest and waits for every write to end. Returns whether they
    // all succeeded.
    bool finish();

private:
    // The longest shortest text of a double has 24 characters.
    static constexpr std::size_t TextSize = 32;
    // A 64-bit count, seven whole text buffers, seven commas and the line end.
    static constexpr std::ptrdiff_t MaxRowLength = 20 + 7 * (TextSize + 1) + 1;

    struct ColumnText
    {
        std::uint64_t bits = 0; // the bits of +0.0
        std::ptrdiff_t length = 1;
        char text[TextSize] = {'0'};
    };

    void flush();

    std::array<ColumnText, 7> columns_{};
    std::unique_ptr<char[]> buffers_;
    char* buffer_;
    char* cursor_;
    char* end_;
    BackgroundWriter writer_;
};

} // namespace zelbora::batch
