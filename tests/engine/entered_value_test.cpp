#include "entered_value.h"

#include <gtest/gtest.h>

using namespace zelbora;

TEST(EnteredValue, KeepsTextAsTypedAndActsAsItsNumber)
{
    EnteredValue value(1.0);
    value.setText(QStringLiteral("2.50"));
    EXPECT_TRUE(value.holdsText());
    EXPECT_EQ(value.text(), QStringLiteral("2.50"));
    EXPECT_EQ(value.number(), 2.5);
}

TEST(EnteredValue, TextThatIsNotANumberKeepsLastNumber)
{
    EnteredValue value(-1.0);
    for (const char* bad : {"", "-", "abc", "1e999", "nan", "1.2.3"}) {
        value.setText(QString::fromLatin1(bad));
        EXPECT_EQ(value.number(), -1.0) << bad;
    }
    value.setText(QStringLiteral("3"));
    value.setText(QStringLiteral("-"));
    EXPECT_EQ(value.number(), 3.0);
    EXPECT_EQ(value.text(), QStringLiteral("-"));
}

TEST(EnteredValue, StoringANumberDropsTheText)
{
    EnteredValue value;
    value.setText(QStringLiteral("7"));
    value = 4.0;
    EXPECT_FALSE(value.holdsText());
    EXPECT_EQ(value.number(), 4.0);
}
