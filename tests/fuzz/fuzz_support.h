#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run when a property of the engine fails. libFuzzer reports the
// abort as a crash and keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace zelbora::fuzz {

// The number locales a user may run the program in: C (also the headless
// runner's), two with a decimal comma, one with Arabic-Indic digits and its own
// decimal and minus signs, and one that groups digits in twos. Indexed by a
// byte of the input, read as a digit: '0' is C, '1' de_DE and so on.
inline const QLocale& LocaleFor(unsigned char selector)
{
    static const std::array<QLocale, 5> locales{
        QLocale::c(),
        QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("fr_FR")),
        QLocale(QStringLiteral("ar_EG")),
        QLocale(QStringLiteral("hi_IN")),
    };
    return locales[static_cast<unsigned char>(selector - '0') % locales.size()];
}

// Two doubles are the same when they have the same bits, or are both NaN: a
// value copied or recomputed by the same operations must not drift at all.
inline bool Same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

} // namespace zelbora::fuzz
