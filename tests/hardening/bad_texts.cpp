#include "bad_texts.h"

namespace zelbora::hardening {
namespace {

// 10,000 characters: a decimal fraction with its digits padded by zeros.
QString longFraction(QChar separator)
{
    return QStringLiteral("0") + separator + QStringLiteral("25") + QString(9996, u'0');
}

std::vector<BadText> makeBadTexts()
{
    const auto none = std::nullopt;
    return {
        {"Empty", QString(), Entry::Keys, none, none},
        {"Minus", QStringLiteral("-"), Entry::Keys, none, none},
        {"Point", QStringLiteral("."), Entry::Keys, none, none},
        {"LetterE", QStringLiteral("e"), Entry::Keys, none, none},
        {"Overflow", QStringLiteral("1e999"), Entry::Keys, none, none},
        {"NegativeOverflow", QStringLiteral("-1e999"), Entry::Keys, none, none},
        {"NotANumber", QStringLiteral("nan"), Entry::Keys, none, none},
        {"Infinity", QStringLiteral("inf"), Entry::Keys, none, none},
        {"DecimalComma", QStringLiteral("1,5"), Entry::Keys, none, 1.5},
        {"DecimalPoint", QStringLiteral("1.5"), Entry::Keys, 1.5, none},
        {"TenThousandNines", QString(10000, u'9'), Entry::Pasted, none, none},
        {"TenThousandDigitsWithPoint", longFraction(u'.'), Entry::Pasted, 0.25, none},
        {"TenThousandDigitsWithComma", longFraction(u','), Entry::Pasted, none, 0.25},
        {"ControlCharacters", QStringLiteral("1\u00072\u001b"), Entry::Pasted, none, none},
        // Tab and line ends count as the blanks around a number.
        {"NumberBetweenTabAndLineEnd", QStringLiteral("\t7\n"), Entry::Pasted, 7.0, 7.0},
        {"RightToLeftMark", QStringLiteral("\u200f-2"), Entry::Keys, none, none},
        {"ArabicIndicDigits", QStringLiteral("\u0661\u066b\u0665"), Entry::Keys, none, none},
        {"DevanagariDigits", QStringLiteral("\u0967\u0968"), Entry::Keys, none, none},
        // Numbers that read well but drive the loop beyond the double range.
        {"LargestDecade", QStringLiteral("1e308"), Entry::Keys, 1e308, 1e308},
        {"Tiny", QStringLiteral("1e-300"), Entry::Keys, 1e-300, 1e-300},
    };
}

} // namespace

const std::vector<BadText>& BadTexts()
{
    static const std::vector<BadText> texts = makeBadTexts();
    return texts;
}

QLocale CLocale()
{
    return QLocale::c();
}

QLocale GermanLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace zelbora::hardening
