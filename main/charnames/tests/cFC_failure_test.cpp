// A lookup whose table cannot be created. This program replaces the global operator new so
// that a test can make it fail; it fails only while a test asks for it.

#include <charnames/cFC.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool g_refuseAllocations = false;
}

void* operator new(std::size_t size) {
    if (!g_refuseAllocations)
        if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(cFC, ATableThatCannotBeCreatedGivesTheEmptyTextAndIsTriedAgain) {
    cFC fc;
    g_refuseAllocations = true;
    const QString failed = fc.FC(65);
    g_refuseAllocations = false;
    EXPECT_EQ(failed, QString(""));
    EXPECT_FALSE(failed.isNull());
    EXPECT_FALSE(fc.hasTable(0));

    EXPECT_EQ(fc.FC(65), QStringLiteral("Latin Capital Letter A;"));
    EXPECT_TRUE(fc.hasTable(0));
}

} // namespace
