#include "text_layouts.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zelbora;

// With room for two texts a generation: a text comes back without a new
// layout while fewer than two other new texts came since it was last shown.
TEST(TextLayouts, KeepsTextsShownWithinTheCapacityOfNewOnes)
{
    const struct
    {
        const char* name;
        QStringList shown;
        QStringList kept, dropped;
    } cases[] = {
        {"the newest fill a generation", {"1", "2"}, {"1", "2"}, {}},
        {"a full generation becomes the older one", {"1", "2", "3"}, {"1", "2", "3"}, {}},
        {"the older generation is dropped", {"1", "2", "3", "4", "5"}, {"3", "4", "5"}, {"1", "2"}},
        {"a text shown again is kept anew",
         {"1", "2", "3", "1", "4", "5"},
         {"1", "3", "4", "5"},
         {"2"}},
        {"a text shown twice counts once", {"1", "1", "1", "2", "3"}, {"1", "2", "3"}, {}},
    };
    for (const auto& c : cases) {
        TextLayouts layouts(QFont(), 2);
        for (const QString& text : c.shown) {
            EXPECT_EQ(layouts.layout(text).text(), text) << c.name;
        }
        for (const QString& text : c.kept) {
            EXPECT_TRUE(layouts.holds(text)) << c.name << ": " << text.toStdString();
        }
        for (const QString& text : c.dropped) {
            EXPECT_FALSE(layouts.holds(text)) << c.name << ": " << text.toStdString();
        }
    }
}
