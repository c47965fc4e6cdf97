#include "ini_document.h"

#include "child_test.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using plat::detail::IniDocument;

struct Edit {
    enum Op { Set, RemoveKey, RemoveSection } op;
    const char* section;
    const char* key = nullptr;
    const char* value = nullptr;
};

bool apply(IniDocument& doc, const Edit& e) {
    switch (e.op) {
    case Edit::Set: return doc.setValue(e.section, e.key, e.value);
    case Edit::RemoveKey: return doc.removeKey(e.section, e.key);
    case Edit::RemoveSection: return doc.removeSection(e.section);
    }
    return false;
}

// Everything a reader can ask of the two documents agrees.
void expectSame(const IniDocument& a, const IniDocument& b) {
    ASSERT_EQ(a.bytes(), b.bytes());
    ASSERT_EQ(a.sectionNames(), b.sectionNames());
    for (const QString& section : a.sectionNames()) {
        SCOPED_TRACE(section.toStdString());
        EXPECT_EQ(a.keyNames(section), b.keyNames(section));
        EXPECT_EQ(a.entries(section), b.entries(section));
        for (const QString& key : a.keyNames(section)) EXPECT_EQ(a.rawValue(section, key), b.rawValue(section, key));
    }
}

// An edited document answers as a fresh parse of its bytes, and the next edit changes it as it
// would change that fresh parse: edits that parse only the lines they touch lose nothing.
TEST(IniDocumentEdits, AnEditedDocumentIsItsBytesParsedAfresh) {
    struct Case {
        const char* what;
        QByteArray before;
        std::vector<Edit> edits;
    };
    const std::vector<Case> cases{
        {"values longer and shorter in a middle section",
         "[A]\nx=1\n\n[B]\ny=2\nz=3\n\n[C]\nw=4\n",
         {{Edit::Set, "B", "y", "a much longer value"},
          {Edit::Set, "C", "w", "5"},
          {Edit::Set, "b", "Z", ""},
          {Edit::Set, "A", "x", "1"},
          {Edit::Set, "C", "w", "6"}}},
        {"new keys in the first block of earlier sections",
         "; top\n[A]\nx=1\n[B]\ny=2\n[a]\nq=9\n[C]\n",
         {{Edit::Set, "A", "new1", "1"},
          {Edit::Set, "B", "new2", "2"},
          {Edit::Set, "A", "new3", "3"},
          {Edit::Set, "C", "c", "4"},
          {Edit::Set, "a", "q", "10"}}},
        {"keys removed, then written again",
         "[A]\nx=1\ny=2\nX=3\n[B]\nx=4\n",
         {{Edit::RemoveKey, "A", "x"},
          {Edit::Set, "B", "x", "5"},
          {Edit::Set, "A", "x", "6"},
          {Edit::RemoveKey, "B", "x"},
          {Edit::RemoveKey, "A", "y"},
          {Edit::Set, "B", "k", "7"}}},
        {"new sections at the end, then keys in them and before them",
         "[A]\nx=1",
         {{Edit::Set, "A", "y", "2"},
          {Edit::Set, "New", "k", "v"},
          {Edit::Set, "A", "z", "3"},
          {Edit::Set, "Other", "k", "w"},
          {Edit::Set, "new", "k2", "v2"}}},
        {"sections removed between edits",
         "[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n[b]\nq=4\n",
         {{Edit::Set, "C", "z", "30"},
          {Edit::RemoveSection, "B"},
          {Edit::Set, "C", "n", "5"},
          {Edit::RemoveSection, "A"},
          {Edit::Set, "B", "y", "again"}}},
        {"CRLF with a byte order mark",
         "\xEF\xBB\xBF[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         {{Edit::Set, "A", "x", "22"},
          {Edit::Set, "A", "n", "3"},
          {Edit::Set, "C", "k", "v"},
          {Edit::RemoveKey, "B", "y"},
          {Edit::Set, "B", "y", "4"}}},
        {"lone CRs, and one ending the file",
         "[A]\rx=1\r\r[B]\ry=2\r[C]\rz=3\r",
         {{Edit::Set, "B", "y", "a longer value"},
          {Edit::Set, "A", "n", "1"},
          {Edit::RemoveKey, "C", "z"},
          {Edit::Set, "C", "w", "4"},
          {Edit::Set, "D", "k", "v"}}},
        {"bad lines and a bad header between sections",
         "[A]\nbad=\xFF\nx=1\n[\xFE]\nlost=1\n[B]\ny=2\n",
         {{Edit::Set, "A", "x", "2"},
          {Edit::Set, "A", "k", "3"},
          {Edit::Set, "B", "y", "4"},
          {Edit::RemoveKey, "A", "x"},
          {Edit::Set, "B", "z", "5"}}},
        {"a key without = and text before the first section",
         "stray\n[A]\nflag  \nx=1\n",
         {{Edit::Set, "A", "FLAG", "1"}, {Edit::Set, "A", "x", "2"}, {Edit::Set, "A", "flag", "long value"}}},
        {"an empty file grows",
         "",
         {{Edit::Set, "A", "x", "1"},
          {Edit::Set, "A", "y", "2"},
          {Edit::Set, "B", "z", "3"},
          {Edit::Set, "A", "w", "4"},
          {Edit::RemoveKey, "A", "x"},
          {Edit::RemoveSection, "B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument doc(c.before);
        for (size_t i = 0; i < c.edits.size(); ++i) {
            SCOPED_TRACE(i);
            IniDocument fresh(doc.bytes());
            EXPECT_EQ(apply(doc, c.edits[i]), apply(fresh, c.edits[i]));
            expectSame(doc, fresh);
            expectSame(doc, IniDocument(doc.bytes()));
        }
    }
}

// A file of a million lines ended by lone CRs. A parse that looks for the next LF from every
// line searches the rest of the file each time: minutes, where one pass takes well under a second.
constexpr int LoneCrLines = 1'000'000;
// Generous: what a loaded machine needs for one pass many times over, far below the minutes.
constexpr int LinearParseBoundMs = 30'000;
const QString LoneCrChildVariable = QStringLiteral("INI_LONE_CR_CHILD");

TEST(IniDocumentSize, AFileOfLoneCRsParsesInOnePass) {
    QProcessEnvironment env;
    env.insert(LoneCrChildVariable, QStringLiteral("1"));
    auto child = childtest::start("IniDocumentSizeChild.ParsesLoneCRs", env);
    QByteArray out;
    EXPECT_TRUE(childtest::passed(*child, &out, LinearParseBoundMs))
        << "a file of " << LoneCrLines << " lone-CR lines was not parsed within " << LinearParseBoundMs << " ms\n"
        << out.toStdString();
}

// Run by the test above, in a process of its own that it can end at its bound.
TEST(IniDocumentSizeChild, ParsesLoneCRs) {
    if (!qEnvironmentVariableIsSet(qPrintable(LoneCrChildVariable)))
        GTEST_SKIP() << "only run as a child of AFileOfLoneCRsParsesInOnePass";
    QByteArray bytes = "[A]\r";
    bytes.reserve(qsizetype(LoneCrLines) * 12);
    for (int i = 0; i < LoneCrLines; ++i) bytes += 'k' + QByteArray::number(i) + "=v" + QByteArray::number(i) + '\r';
    const IniDocument doc(bytes);
    EXPECT_EQ(doc.keyNames(QStringLiteral("A")).size(), LoneCrLines);
    EXPECT_EQ(doc.rawValue(QStringLiteral("A"), QStringLiteral("k%1").arg(LoneCrLines - 1)),
              QStringLiteral("v%1").arg(LoneCrLines - 1));
}

} // namespace
