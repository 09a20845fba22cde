#include "number_text.h"
#include "shown_number.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace zelbora;

namespace {

// Sets the program's number locale for one test and puts the C locale back.
class LocaleScope
{
public:
    explicit LocaleScope(const char* name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

struct ReadCase
{
    const char* locale;
    const char* text;
    std::optional<double> number;
};

struct WriteCase
{
    double value;
    const char* c;
    const char* german;
};

} // namespace

TEST(NumberText, ReadsOnlyFiniteDecimalNumbers)
{
    const ReadCase cases[] = {
        {"C", "1.5", 1.5},
        {"C", " -2.5 ", -2.5},
        {"C", "2.50", 2.5},
        {"C", "1e3", 1000.0},
        {"C", "0.3", 0.3},
        {"C", "", std::nullopt},
        {"C", "-", std::nullopt},
        {"C", ".", std::nullopt},
        {"C", "e", std::nullopt},
        {"C", "1e999", std::nullopt},
        {"C", "-1e999", std::nullopt},
        {"C", "nan", std::nullopt},
        {"C", "inf", std::nullopt},
        {"C", "abc", std::nullopt},
        {"C", "1.2.3", std::nullopt},
        {"C", "1,5", std::nullopt},
        {"de_DE", "1,5", 1.5},
        {"de_DE", "1.5", std::nullopt},
        {"de_DE", "-0,25", -0.25},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(ReadNumber(QString::fromUtf8(c.text)), c.number) << c.locale << " " << c.text;
    }
}

TEST(NumberText, WritesGeneralFormWithLocaleSeparator)
{
    const WriteCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0, "1", "1"},
        {-1.0, "-1", "-1"},
        {1000.0, "1000", "1000"},
        {0.30000000000000004, "0.3", "0,3"},
        {0.2, "0.2", "0,2"},
        {2.5, "2.5", "2,5"},
        {0.00001, "0.00001", "0,00001"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1.25e-20, "1.25E-20", "1,25E-20"},
        {9.99999999999998, "9.99999999999998", "9,99999999999998"},
        {1.7976931348623157e308, "1.79769313486231E+308", "1,79769313486231E+308"},
    };
    for (const auto& c : cases) {
        {
            LocaleScope scope("C");
            EXPECT_EQ(NumberText(c.value).toStdString(), c.c);
        }
        LocaleScope scope("de_DE");
        EXPECT_EQ(NumberText(c.value).toStdString(), c.german);
    }
}

TEST(NumberText, WrittenTextReadsBackToFifteenDigits)
{
    LocaleScope scope("de_DE");
    for (const double value : {M_PI, -1e-7, 6.02214076e23, 0.1 + 0.2, 12345.678}) {
        const auto back = ReadNumber(NumberText(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14);
    }
}

TEST(NumberText, ScientificPatternWritesSignedExponentWithoutLeadingZeros)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{1.0, "1.00E+0"},     {2.0, "2.00E+0"}, {12.5, "1.25E+1"},     {0.5, "5.00E-1"},
                 {0.75, "7.50E-1"},    {0.0, "0.00E+0"}, {-3e-12, "-3.00E-12"}, {9.999, "1.00E+1"},
                 {1e200, "1.00E+200"}, {NAN, "n/a"},     {INFINITY, "n/a"}};
    LocaleScope scope("C");
    for (const auto& c : cases) {
        EXPECT_EQ(ScientificText(c.value).toStdString(), c.text);
    }
}

TEST(NumberText, ScientificPatternUsesLocaleSeparator)
{
    LocaleScope scope("de_DE");
    EXPECT_EQ(ScientificText(12.5).toStdString(), "1,25E+1");
}

// What people read: a time rounded to the step, figures to about six
// significant digits in the one notation of their column.
TEST(ShownNumber, TimesRoundToTheStepAndFiguresToSixDigitsInTheColumnsNotation)
{
    const struct
    {
        double time;
        double step;
        const char* c;
        const char* german;
    } times[] = {
        {796.200000000112, 0.1, "796.2", "796,2"},
        {0.0, 0.1, "0", "0"},
        {4.999999999999, 0.1, "5", "5"},
        {0.30000000000000004, 0.25, "0.3", "0,3"},
        {-1e-13, 0.1, "0", "0"},
        {100.0, 1.0, "100", "100"},
    };
    for (const auto& t : times) {
        {
            LocaleScope scope("C");
            EXPECT_EQ(StepTimeText(t.time, t.step).toStdString(), t.c) << t.time;
        }
        LocaleScope scope("de_DE");
        EXPECT_EQ(StepTimeText(t.time, t.step).toStdString(), t.german) << t.time;
    }

    const struct
    {
        std::vector<double> column;
        std::vector<const char*> texts;
    } columns[] = {
        {{79.0999999999998, 11.886336642397943, 0.8396201286076366, 0},
         {"79.1", "11.8863", "0.83962", "0"}},
        {{12.5, -0.0000000000003049098711609}, {"1.25000e+01", "-3.04910e-13"}},
        {{2500000, 1}, {"2.50000e+06", "1.00000e+00"}},
        {{-0.000123456789, 0.5}, {"-1.23457e-04", "5.00000e-01"}},
        {{-0.00123456789, 0.5}, {"-0.00123457", "0.5"}},
        {{999.9999999, 0.001}, {"1000", "0.001"}},
    };
    LocaleScope scope("C");
    for (const auto& c : columns) {
        const Notation notation = ColumnNotation(c.column);
        for (std::size_t k = 0; k < c.column.size(); ++k) {
            EXPECT_EQ(FigureText(c.column[k], notation).toStdString(), c.texts[k]) << c.column[k];
        }
    }
}
