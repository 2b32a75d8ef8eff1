#include "core/HeaderList.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Lookups go through an index; removing a line must move the later lines' places.
TEST(HeaderList, LookupsIgnoreCaseAndFollowRemovals)
{
    THeaderList list;
    list.Set("Name", "Spinner");
    list.Set("Author", "Ada");
    list.Append("Version=2");
    list.Append("VERSION=3"); // a later line of the same name is never found
    list.Set("name", "Turner");
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"name=Turner", "Author=Ada", "Version=2", "VERSION=3"}));
    EXPECT_EQ(list.Value("version"), "2");
    list.Set("NAME", "");
    EXPECT_FALSE(list.Has("Name"));
    EXPECT_EQ(list.IndexOf("author"), 0);
    EXPECT_EQ(list.IndexOf("Version"), 1);
    list.Set("version", "");
    EXPECT_EQ(list.Value("Version"), "3");
    list.Set("Country", "Nowhere");
    EXPECT_EQ(list.IndexOf("COUNTRY"), 2);
}

} // namespace
} // namespace zandrel
