// The file-type association class against a private registry store, with the desktop's change
// notice recorded.
#include "clsAssociation.h"
#include "lodestra_testing.h"

#include <plat/shell/fakes.h>

using namespace Lodestra;
using lodestra_testing::FreshRegistry;
using lodestra_testing::keyExists;
namespace reg = plat::reg;

namespace {

const reg::HKEY kClasses = reg::HKEY_CLASSES_ROOT;

// Reads a key's unnamed value. When there is none, the null QString default comes back, so a
// missing value can be told from an empty one.
QString defaultOf(const QString& path) { return reg::getText(kClasses, path, QString()); }

// Runs on FreshRegistry's private store, with a recorded change notifier and the class under test.
class AssociationTest : public FreshRegistry {
protected:
    // A complete registration of MyEdit.Document for .abc and .abd.
    plat::VBool createFull(const QString& verb = kDefaultShellCommand) {
        // The icon index -2 shows up after a comma in DefaultIcon, and the program path, which
        // holds a blank, ends up quoted in the command.
        return assoc_.CreateAssociation("/opt/My Edit/myedit", "MyEdit", "Document", "MyEdit document", ".abc,.abd",
                                        "/opt/My Edit/myedit.png", -2, verb);
    }
    // Counts the desktop change notices, checking on the way that each one carries the same event
    // id and zero flags.
    size_t notices() const {
        for (const auto& n : notifier_.notices) {
            EXPECT_EQ(n.eventId, 0x08000000);
            EXPECT_EQ(n.flags, 0u);
        }
        return notifier_.notices.size();
    }

    // Declared before object_, so by the language's member order it is built before the object and
    // outlives it.
    plat::FakeNotifier notifier_;
    clsAssociation object_;
    // Default arguments follow the static type, so calls through this reference get the
    // interface's defaults rather than the class's.
    _clsAssociation& assoc_ = object_; // with the interface's optional arguments
};

TEST_F(AssociationTest, ACompleteRegistrationWritesEveryKey) {
    EXPECT_EQ(createFull(), plat::kTrue);
    EXPECT_EQ(defaultOf(".abc"), "MyEdit.Document");
    EXPECT_EQ(defaultOf(".abd"), "MyEdit.Document");
    EXPECT_EQ(defaultOf("MyEdit.Document"), "MyEdit document");
    // The path is quoted because it holds a blank, and the default marker arrives quoted too.
    EXPECT_EQ(defaultOf("MyEdit.Document\\Shell\\Open\\Command"), "\"/opt/My Edit/myedit\" \"%1\"");
    EXPECT_EQ(defaultOf("MyEdit.Document\\DefaultIcon"), "/opt/My Edit/myedit.png,-2");
    EXPECT_EQ(notices(), 1u);
    // HKEY_CLASSES_ROOT is written through to the user's classes.
    EXPECT_TRUE(keyExists(reg::HKEY_CURRENT_USER, "Software\\Classes\\.abc"));

    EXPECT_EQ(assoc_.GetAssociatedTypeDescription("MyEdit", "Document"), "MyEdit document");
    EXPECT_EQ(assoc_.DoesExtensionLettersExist(".abc"), plat::kTrue);
    // Extensions are found in any letter case.
    EXPECT_EQ(assoc_.DoesExtensionLettersExist(".ABD"), plat::kTrue);
}

// One CreateAssociation call: its arguments, the expected answer, the keys whose unnamed value
// must match, and the keys that must not exist.
struct CreateCase {
    const char* what;
    const char* path;
    const char* program;
    const char* type;
    const char* description;
    const char* extensions;
    const char* icon;
    const char* verb;
    const char* marker;
    bool answer;
    std::vector<std::pair<const char*, const char*>> keys; // key, default value
    std::vector<const char*> absent;
};

// Lets gtest name each parameterized case by its what text.
void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.what; }

class CreateAssociation : public AssociationTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateAssociation, WritesWhatIsGivenAndNothingElse) {
    const CreateCase& c = GetParam();
    // Every case passes icon index 7, so an icon registers as path,7.
    const plat::VBool answer =
        assoc_.CreateAssociation(c.path, c.program, c.type, c.description, c.extensions, c.icon, 7, c.verb, c.marker);
    EXPECT_EQ(answer, plat::vbool(c.answer)) << c.what;
    // A notice goes out exactly when the call answers true.
    EXPECT_EQ(notices(), c.answer ? 1u : 0u) << c.what;
    for (const auto& [key, value] : c.keys) EXPECT_EQ(defaultOf(key), value) << c.what << ": " << key;
    for (const char* key : c.absent) EXPECT_FALSE(keyExists(kClasses, key)) << c.what << ": " << key;
    // Nothing ever lands on the classes root itself.
    EXPECT_TRUE(defaultOf("").isNull()) << c.what;
}

// Worked cases. An empty type fails the whole call and writes nothing, not even its extensions.
// The extension list is split on commas with nothing trimmed or added, so ".abc, .abd,abe" gives
// the keys .abc, " .abd" and abe. Empty pieces are skipped, but a list of only empty pieces fails.
// A path given without a verb or without a marker fails and writes no Shell key.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateAssociation,
    ::testing::Values(
        CreateCase{"nothing given", "", "", "", "", "", "", "", "", false, {}, {".abc"}},
        CreateCase{"extensions only", "", "P", "T", "", ".abc", "", "Open", "%1", true, {{".abc", "P.T"}}, {"P.T"}},
        CreateCase{
            "extensions without a type", "/bin/p", "P", "", "D", ".abc", "/i", "Open", "%1", false, {}, {".abc", "P."}},
        CreateCase{"pieces as they stand",
                   "",
                   "P",
                   "T",
                   "",
                   ".abc, .abd,abe",
                   "",
                   "",
                   "",
                   true,
                   {{".abc", "P.T"}, {" .abd", "P.T"}, {"abe", "P.T"}},
                   {".abd"}},
        CreateCase{"empty pieces skipped", "", "P", "T", "", ",.abc,,", "", "", "", true, {{".abc", "P.T"}}, {}},
        CreateCase{"only empty pieces", "", "P", "T", "", ",,", "", "", "", false, {}, {"P.T"}},
        CreateCase{"description",
                   "",
                   "P",
                   "T",
                   "The type",
                   "",
                   "",
                   "",
                   "",
                   true,
                   {{"P.T", "The type"}},
                   {"P.T\\Shell", "P.T\\DefaultIcon"}},
        CreateCase{"path without blank unquoted",
                   "/usr/bin/p",
                   "P",
                   "T",
                   "",
                   "",
                   "",
                   "Edit",
                   "\"%1\"",
                   true,
                   {{"P.T\\Shell\\Edit\\Command", "/usr/bin/p \"%1\""}},
                   {"P.T\\Shell\\Open"}},
        CreateCase{"quoted path kept",
                   "\"/opt/a b/p\"",
                   "P",
                   "T",
                   "",
                   "",
                   "",
                   "Open",
                   "%1",
                   true,
                   {{"P.T\\Shell\\Open\\Command", "\"/opt/a b/p\" %1"}},
                   {}},
        CreateCase{"no marker, no command", "/usr/bin/p", "P", "T", "", "", "", "Open", "", false, {}, {"P.T\\Shell"}},
        CreateCase{"no verb, no command", "/usr/bin/p", "P", "T", "", "", "", "", "%1", false, {}, {"P.T\\Shell"}},
        CreateCase{"icon", "", "P", "T", "", "", "/i/p.png", "", "", true, {{"P.T\\DefaultIcon", "/i/p.png,7"}}, {}}));

// An omitted verb and marker give the Open verb and a quoted %1.
TEST_F(AssociationTest, TheDefaultVerbAndMarker) {
    EXPECT_EQ(assoc_.CreateAssociation("/usr/bin/p", "P", "T", "", "", "", 0), plat::kTrue);
    EXPECT_EQ(defaultOf("P.T\\Shell\\Open\\Command"), "/usr/bin/p \"%1\"");
}

TEST_F(AssociationTest, AnExistingExtensionIsTakenOverKeepingItsOtherValues) {
    // The count 9 is the eight characters plus the closing NUL that stored text carries.
    ASSERT_TRUE(lodestra_testing::setRaw(kClasses, ".abc", "", reg::REG_SZ, QByteArray("Old.Type", 9)));
    ASSERT_TRUE(lodestra_testing::setRaw(kClasses, ".abc", "Content Type", reg::REG_SZ, QByteArray("text/x-abc", 11)));
    // Taking an extension over replaces only its unnamed value; the Content Type value stays.
    EXPECT_EQ(assoc_.CreateAssociation("", "P", "T", "", ".abc", "", 0), plat::kTrue);
    EXPECT_EQ(defaultOf(".abc"), "P.T");
    EXPECT_EQ(reg::getText(kClasses, ".abc", "Content Type"), "text/x-abc");
}

TEST_F(AssociationTest, RemovalUndoesTheRegistration) {
    ASSERT_EQ(createFull(), plat::kTrue);
    EXPECT_EQ(assoc_.RemoveAssociation("MyEdit", "Document", ".abc,.abd"), plat::kTrue);
    for (const char* key :
         {".abc", ".abd", "MyEdit.Document", "MyEdit.Document\\Shell", "MyEdit.Document\\DefaultIcon"})
        EXPECT_FALSE(keyExists(kClasses, key)) << key;
    // One notice for the creation and one for the removal.
    EXPECT_EQ(notices(), 2u);
    EXPECT_EQ(assoc_.DoesExtensionLettersExist(".abc"), plat::kFalse);
    // A removed type's description reads as empty text.
    EXPECT_EQ(assoc_.GetAssociatedTypeDescription("MyEdit", "Document"), "");
}

TEST_F(AssociationTest, RemovalKeepsAnExtensionThatNamesAnotherType) {
    ASSERT_EQ(createFull(), plat::kTrue);
    // Another program has since taken .abc over.
    ASSERT_EQ(assoc_.CreateAssociation("", "Other", "Kind", "", ".abc", "", 0), plat::kTrue);

    // The extension that now names another type is kept, and .abz, never registered, does not make
    // the call fail.
    EXPECT_EQ(assoc_.RemoveAssociation("MyEdit", "Document", ".abc,.abd,.abz"), plat::kTrue);
    EXPECT_EQ(defaultOf(".abc"), "Other.Kind");
    EXPECT_FALSE(keyExists(kClasses, ".abd"));
    EXPECT_FALSE(keyExists(kClasses, ".abz"));
    EXPECT_FALSE(keyExists(kClasses, "MyEdit.Document"));
}

TEST_F(AssociationTest, RemovalRecognisesTheTypeInAnyLetterCase) {
    // The stored type name differs from MyEdit.Document only in letter case; 16 is the fifteen
    // characters plus NUL.
    ASSERT_TRUE(lodestra_testing::setRaw(kClasses, ".abc", "", reg::REG_SZ, QByteArray("myedit.DOCUMENT", 16)));
    EXPECT_EQ(assoc_.RemoveAssociation("MyEdit", "Document", ".abc"), plat::kTrue);
    EXPECT_FALSE(keyExists(kClasses, ".abc"));
}

TEST_F(AssociationTest, RemovingOneVerbKeepsTheOthersAndTheType) {
    ASSERT_EQ(createFull(), plat::kTrue);
    ASSERT_EQ(createFull("Edit"), plat::kTrue);
    // Naming a verb removes that verb's key and DefaultIcon, while the type, its other verb and
    // its extensions stay.
    EXPECT_EQ(assoc_.RemoveAssociation("MyEdit", "Document", "", "Open"), plat::kTrue);
    EXPECT_FALSE(keyExists(kClasses, "MyEdit.Document\\Shell\\Open"));
    EXPECT_FALSE(keyExists(kClasses, "MyEdit.Document\\DefaultIcon"));
    EXPECT_EQ(defaultOf("MyEdit.Document\\Shell\\Edit\\Command"), "\"/opt/My Edit/myedit\" \"%1\"");
    EXPECT_TRUE(keyExists(kClasses, "MyEdit.Document"));
    EXPECT_EQ(defaultOf(".abc"), "MyEdit.Document");
}

TEST_F(AssociationTest, RemovalWithNothingToNameAnswersFalseAndTouchesNothing) {
    ASSERT_TRUE(lodestra_testing::setRaw(kClasses, ".abc", "", reg::REG_SZ, QByteArray("P.T", 4)));
    // Without both a program and a type, removal answers false, sends no notice and leaves .abc as
    // it was, whatever the extension list holds; an explicit empty verb changes nothing.
    for (const char* extensions : {"", ",,", ".abc"}) {
        EXPECT_EQ(assoc_.RemoveAssociation("", "", extensions), plat::kFalse) << extensions;
        EXPECT_EQ(assoc_.RemoveAssociation("P", "", extensions, ""), plat::kFalse) << extensions;
    }
    EXPECT_EQ(notices(), 0u);
    EXPECT_EQ(defaultOf(".abc"), "P.T");
}

TEST_F(AssociationTest, RemovingATypeNeverRegisteredStillAnswersTrue) {
    // The list holds only empty pieces, yet the call answers true and still sends a notice.
    EXPECT_EQ(assoc_.RemoveAssociation("Never", "Was", ",,"), plat::kTrue);
    EXPECT_EQ(notices(), 1u);
}

TEST_F(AssociationTest, ExtensionAndDescriptionQueries) {
    EXPECT_EQ(assoc_.DoesExtensionLettersExist(""), plat::kTrue); // the classes root itself
    EXPECT_EQ(assoc_.DoesExtensionLettersExist(".zzz"), plat::kFalse);
    EXPECT_EQ(assoc_.GetAssociatedTypeDescription("No", "Such"), "");
    // The missing description is empty text, not a null string.
    EXPECT_FALSE(assoc_.GetAssociatedTypeDescription("No", "Such").isNull());
}

TEST_F(AssociationTest, LateBoundCallsTakeTheOptionalDefaults) {
    // Seven arguments, which leaves the verb and the marker to the interface's optional defaults.
    std::vector<plat::Variant> args{plat::Variant("/usr/bin/p"), plat::Variant("P"),    plat::Variant("T"),
                                    plat::Variant("D"),          plat::Variant(".abc"), plat::Variant(""),
                                    plat::Variant(int16_t(0))};
    // The late-bound answer comes back as a Boolean variant.
    EXPECT_EQ(assoc_.invoke("CreateAssociation", plat::CallKind::Method, args).type(), plat::VarType::Bool);
    EXPECT_EQ(defaultOf("P.T\\Shell\\Open\\Command"), "/usr/bin/p \"%1\"");
    // Three arguments; the verb is left to its default.
    std::vector<plat::Variant> remove{plat::Variant("P"), plat::Variant("T"), plat::Variant(".abc")};
    EXPECT_EQ(assoc_.invoke("RemoveAssociation", plat::CallKind::Method, remove).toBool(), plat::kTrue);
    EXPECT_FALSE(keyExists(kClasses, "P.T"));
}

} // namespace
