/*
 * Checks, in a program whose main has run isolate(), that HOME and the other variables lie in the
 * private tree and that freshDir() hands out distinct empty folders.
 */
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program must run in its own tree, never in the user's folders.
TEST(TestEnvironment, FoldersArePrivate) {
    const QString home = testenv::home();
    ASSERT_TRUE(QFileInfo(home).isDir());
    EXPECT_TRUE(home.contains(QStringLiteral("/ormlet-test-")));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ORMLET_REGISTRY", "TMPDIR"}) {
        const QString value = QString::fromLocal8Bit(qgetenv(name));
        // QFileInfo(home).path() is home's parent, the tree's root, since TMPDIR sits beside home
        // rather than inside it.
        EXPECT_TRUE(value.startsWith(QFileInfo(home).path())) << name << " = " << value.toStdString();
    }
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(home));
}

TEST(TestEnvironment, FreshDirsAreDistinctAndEmpty) {
    const QString a = testenv::freshDir(), b = testenv::freshDir();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QDir(a).isEmpty());
}
