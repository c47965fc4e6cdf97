/*
 * Tests the component runtime against the sample shared library. The library is registered through
 * its own exported entry points, created by ProgID or class ID through the registry, and then
 * called both by name and through its C++ interface. The suite setup registers the library once,
 * and every test relies on that. The registry store and the loaded library are shared by all
 * tests, so a test that switches the store with useStore switches back before it ends. One test
 * re-runs the test binary as an unprivileged child process, with the read-only store named in an
 * environment variable.
 */
#include <OrmletSample/ISample.h>
#include <plat/com/com.h>
#include <plat/com/fakes.h>
#include <plat/registry/registry.h>

#include "child_test.h"
#include "test_env.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace plat;
using namespace plat::com;

namespace {

// Absolute path of the built sample library, taken from the ORMLET_BUILD_DIR environment variable;
// registration is expected to store exactly this path as the InprocServer32 value.
QString samplePath() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + "/tests/lib/libOrmletSample.so"; }

// Calls one of the library's own registration entry points, as regcomp does.
int32_t callEntry(const char* name) {
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here rather than
    // inside the entry point; RTLD_LOCAL keeps its symbols out of the global namespace.
    void* h = dlopen(QFile::encodeName(samplePath()).constData(), RTLD_NOW | RTLD_LOCAL);
    // A load failure gives -1 and a missing symbol gives -2, so neither can be mistaken for the
    // entry point's own result.
    if (!h) return -1;
    auto fn = reinterpret_cast<int32_t (*)()>(dlsym(h, name));
    return fn ? fn() : -2;
}

// Runs f and returns the number of the AutoError it throws, or 0 if it returns normally; any other
// exception type propagates to the test.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutoError& e) {
        return e.number();
    }
    return 0;
}

// Takes args by value, so by-reference write-backs are lost; tests that check them call invoke
// directly with a named vector.
Variant call(const ObjectRef& o, const char* name, std::vector<Variant> args = {}, CallKind kind = CallKind::Method) {
    return o->invoke(QString::fromUtf8(name), kind, args);
}

class Component : public ::testing::Test {
protected:
    // Runs once before any test in the suite, so every Component test starts with the sample
    // registered; on failure the message shows the library path that was tried.
    static void SetUpTestSuite() { ASSERT_EQ(callEntry("DllRegisterServer"), S_OK) << samplePath().toStdString(); }
};

TEST_F(Component, RegistersItselfAndIsCreatedByProgIdAndByClassId) {
    // Unregistering first shows that creation depends on the registry entries, not on the library
    // being loaded already.
    ASSERT_EQ(callEntry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(errorOf([] { createObject("OrmletSample.Calc"); }), 429);
    EXPECT_EQ(errorOf([] { createObject(CLSID_SampleCalc); }), 429);

    ASSERT_EQ(callEntry("DllRegisterServer"), S_OK);
    using namespace plat::reg;
    EXPECT_EQ(getText(HKEY_CLASSES_ROOT, "OrmletSample.Calc\\CLSID", ""), CLSID_SampleCalc.toString());
    const QString key = "CLSID\\" + CLSID_SampleCalc.toString();
    EXPECT_EQ(getText(HKEY_CLASSES_ROOT, key + "\\InprocServer32", ""), samplePath());
    EXPECT_EQ(getText(HKEY_CLASSES_ROOT, key + "\\ProgID", ""), "OrmletSample.Calc");
    // The lowercase ProgID still resolves, so ProgID lookup ignores case.
    EXPECT_EQ(classIdFromProgId("ormletsample.calc"), CLSID_SampleCalc);

    ObjectRef late = createObject("OrmletSample.Calc");
    EXPECT_EQ(call(late, "Add", {int32_t(2), int32_t(40)}).toLong(), 42);

    // An early-bound instance is asked for by class ID and returned as the C++ interface type.
    std::shared_ptr<ISampleCalc> early = createInstance<ISampleCalc>(CLSID_SampleCalc);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Add(1, 2), 3);
    early->setCaption("set early");
    // The same object answers both ways.
    EXPECT_EQ(call(std::dynamic_pointer_cast<IDispatch>(early), "Caption", {}, CallKind::PropertyGet).toString(),
              "set early");
    // kVersion holds name OrmletSample and version 2, 5, 17, and identification() joins them as
    // the name, a tab, then the dotted version; the description text is not included.
    EXPECT_EQ(early->PlugNameVersion(), "OrmletSample\t2.5.17");
    // The Calc class does not implement ISampleCounter, and asking for it raises 430 rather than
    // the 429 used when creation itself fails.
    EXPECT_EQ(errorOf([] { createInstance<ISampleCounter>(CLSID_SampleCalc); }), 430);
}

TEST_F(Component, WhatCannotBeCreatedRaises429) {
    using namespace plat::reg;
    // The file holds plain text, so it exists but dlopen cannot load it.
    const QString notALibrary = testenv::freshDir("lib") + "/libText.so";
    QFile f(notALibrary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    struct Case {
        const char* progId;
        const char* clsid;
        // An empty string means no InprocServer32 key is written at all.
        const char* server; // InprocServer32, or nullptr for none
    };
    const std::vector<Case> cases{
        {"Ghost.Missing", "{00000000-0000-0000-0000-00000000000A}", "/nonexistent/libGhost.so"},
        {"Ghost.NotALibrary", "{00000000-0000-0000-0000-00000000000B}", nullptr},
        {"Ghost.Relative", "{00000000-0000-0000-0000-00000000000C}", "tests/lib/libOrmletSample.so"},
        {"Ghost.WrongClass", "{00000000-0000-0000-0000-00000000000D}", nullptr}, // the library has no such class
        {"Ghost.NoServer", "{00000000-0000-0000-0000-00000000000E}", ""},
        {"Ghost.BadClassId", "not a guid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        // The two cases with nullptr get their server path here, because the fresh folder and the
        // build folder are known only at run time.
        QString server = c.server ? QString::fromUtf8(c.server) : QString();
        // This case points at the text file written above.
        if (QByteArray(c.progId) == "Ghost.NotALibrary") server = notALibrary;
        // This case points at the real sample library, but under a class ID the library does not
        // serve.
        if (QByteArray(c.progId) == "Ghost.WrongClass") server = samplePath();
        ASSERT_EQ(setText(HKEY_CLASSES_ROOT, QString(c.progId) + "\\CLSID", "", c.clsid), ERROR_SUCCESS);
        // The NoServer and BadClassId cases leave the class without any InprocServer32 key.
        if (!server.isEmpty()) {
            ASSERT_EQ(setText(HKEY_CLASSES_ROOT, QString("CLSID\\") + c.clsid + "\\InprocServer32", "", server),
                      ERROR_SUCCESS);
        }
        EXPECT_EQ(errorOf([&] { createObject(QString::fromUtf8(c.progId)); }), 429);
    }
    // An unregistered name, an empty name and a name with a path step in it all fail with 429 as
    // well.
    EXPECT_EQ(errorOf([] { createObject("Nobody.Registered"); }), 429);
    EXPECT_EQ(errorOf([] { createObject(""); }), 429);
    EXPECT_EQ(errorOf([] { createObject("OrmletSample.Calc\\..\\x"); }), 429);
    // For a name that is simply not registered, the description is the bare text with nothing
    // appended, unlike the store errors in the next test.
    try {
        createObject("Nobody.Registered");
    } catch (const AutoError& e) {
        EXPECT_EQ(e.description(), "ActiveX component can't create object");
    }
}

// A store that cannot be read is not "not registered": the error says which file and what is wrong.
TEST_F(Component, AnUnusableStoreIsNamedInTheError) {
    // message is a fragment the error description must contain for that kind of store failure.
    struct Case {
        const char* what;
        const char* message;
    };
    const std::vector<Case> cases{
        {"garbage bytes", "is corrupt"},
        {"its folder is a file", "cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fresh folder, so one case's file cannot affect the next.
        const QString dir = testenv::freshDir("badstore");
        QString path = dir + "/registry.db";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fills the file with repeated bytes that are not a valid store.
        f.write(QByteArray("\x13\x37garbage\xff", 11).repeated(500));
        f.close();
        // Here the store path lies inside the garbage file, so an ordinary file stands where a
        // folder is needed.
        if (QByteArray(c.what) == "its folder is a file") path += "/registry.db";
        reg::useStore(path);
        // Both lookup routes must report the bad store, and the error source must be the exact
        // name that was asked for.
        for (const QString& name : {QStringLiteral("OrmletSample.Calc"), CLSID_SampleCalc.toString()}) {
            SCOPED_TRACE(name.toStdString());
            try {
                createObject(name);
                ADD_FAILURE() << "created";
            } catch (const AutoError& e) {
                EXPECT_EQ(e.number(), 429);
                EXPECT_EQ(e.source(), name);
                EXPECT_TRUE(e.description().startsWith("ActiveX component can't create object: "))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(c.message)) << e.description().toStdString();
            }
        }
        // Switches back to the usual store; the check after the loop confirms that creation works
        // there again.
        reg::useStore(QString());
    }
    EXPECT_TRUE(createObject("OrmletSample.Calc"));
}

// Run as a child process, as a user without privileges: creates the sample's classes from the
// store named by the environment, in a folder it may not write, and may not register them.
TEST(ComponentChild, CreatesFromAStoreItCannotWrite) {
    const QString store = QString::fromLocal8Bit(qgetenv("COMTEST_READ_ONLY_STORE"));
    // Skips unless the parent test has set the environment variable, so a normal test run passes
    // over it.
    if (store.isEmpty()) GTEST_SKIP() << "only run as a child of IsCreatedFromARegistryInAReadOnlyFolder";
    reg::useStore(store);
    ObjectRef late = createObject("OrmletSample.Calc");
    // The store's own error text is printed if creation fails, to show why the child could not
    // read it.
    ASSERT_TRUE(late) << reg::storeError().toStdString();
    EXPECT_EQ(call(late, "Add", {int32_t(2), int32_t(40)}).toLong(), 42);
    std::shared_ptr<ISampleCalc> early = createInstance<ISampleCalc>(CLSID_SampleCalc);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Add(1, 2), 3);

    // Registering needs write access to the store, so in the read-only folder it must fail, and
    // storeError must then name the store and say read-only.
    EXPECT_NE(callEntry("DllRegisterServer"), S_OK);
    EXPECT_TRUE(reg::storeError().contains(store)) << reg::storeError().toStdString();
    EXPECT_TRUE(reg::storeError().contains("read-only")) << reg::storeError().toStdString();
}

TEST_F(Component, IsCreatedFromARegistryInAReadOnlyFolder) {
    const QString dir = testenv::freshDir("rostore");
    const QString store = dir + "/registry.db";
    // Registers into a fresh store and then switches back, so only the child process uses it.
    reg::useStore(store);
    ASSERT_EQ(callEntry("DllRegisterServer"), S_OK);
    reg::useStore(QString());
    // The user's own store, in a folder that cannot be written.
    if (::geteuid() == 0) {
        // When the test runs as root, the store file is handed to the user and group in kNobody,
        // so the file is the child's own and only the folder's mode blocks writes.
        ASSERT_EQ(::chown(QFile::encodeName(store).constData(), childtest::kNobody, childtest::kNobody), 0);
    }
    // Mode 0555 removes write permission from everyone, so nothing can be created or removed in
    // the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0555), 0);
    QProcessEnvironment env;
    env.insert("COMTEST_READ_ONLY_STORE", store);
    // Re-runs this test binary, limited to the child test, as an unprivileged user, with the store
    // path in its environment.
    auto child = childtest::start("ComponentChild.CreatesFromAStoreItCannotWrite", env, childtest::User::Unprivileged);
    QByteArray out;
    EXPECT_TRUE(childtest::passed(*child, &out)) << out.toStdString();
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}

TEST_F(Component, ProgramServedClassesGoThroughTheInstalledCreator) {
    using namespace plat::reg;
    constexpr Guid served{"{00000000-0000-0000-0000-0000000000F1}"};
    // Registers a class that has only a LocalServer32 key, that is, one served by a separate
    // program rather than a library.
    ASSERT_EQ(setText(HKEY_CLASSES_ROOT, "Served.Thing\\CLSID", "", served.toString()), ERROR_SUCCESS);
    ASSERT_EQ(
        setText(HKEY_CLASSES_ROOT, "CLSID\\" + served.toString() + "\\LocalServer32", "", "/opt/served/bin/Served"),
        ERROR_SUCCESS);
    EXPECT_EQ(errorOf([] { createObject("Served.Thing"); }),
              err::CannotCreateObject); // nothing serves such classes yet

    {
        // While servers is alive, it answers creation of program-served classes; answer supplies
        // the object and asked records each class ID and program path it was given.
        FakeLocalServers servers;
        servers.answer = [] { return createObject(CLSID_SampleCalc); };
        ObjectRef o = createObject("Served.Thing");
        ASSERT_TRUE(o);
        // Exactly one request is recorded, carrying the class ID and the program path from the
        // registry.
        ASSERT_EQ(servers.asked.size(), 1u);
        EXPECT_EQ(servers.asked[0].first, served);
        EXPECT_EQ(servers.asked[0].second, "/opt/served/bin/Served");
    }
    EXPECT_EQ(errorOf([] { createObject("Served.Thing"); }), err::CannotCreateObject)
        << "the fake is gone with its scope";
}

TEST_F(Component, CallsByNameWithOptionalAndByReferenceArguments) {
    ObjectRef o = createObject("OrmletSample.Calc");
    // Member names ignore case, and the table gives b a default of 1, so Add(5) returns 6.
    EXPECT_EQ(call(o, "add", {int32_t(5)}).toLong(), 6); // b defaults to 1
    std::vector<Variant> args{int32_t(1), int32_t(2)};
    // invoke writes by-reference arguments back into this vector, so the swapped values can be
    // read from args afterwards.
    o->invoke("Swap", CallKind::Method, args);
    EXPECT_EQ(args[0].toLong(), 2);
    EXPECT_EQ(args[1].toLong(), 1);
    EXPECT_EQ(call(o, "Item", {int16_t(4)}, CallKind::PropertyGet).toString(), "item 4");
    // Describe's only argument is optional and has no default, so it receives a missing Variant
    // and returns "missing".
    EXPECT_EQ(call(o, "Describe").toString(), "missing");
    // IsEven is marked asBool in the table, so its result comes back as a Boolean Variant.
    EXPECT_EQ(call(o, "IsEven", {int32_t(3)}).type(), VarType::Bool);
    EXPECT_EQ(errorOf([&] { call(o, "Swap", {int32_t(1)}); }), err::ArgumentNotOptional);
    EXPECT_EQ(errorOf([&] { call(o, "NoSuchMember"); }), err::MemberNotSupported);
    // Half takes an int16_t, and 70000 is above 32767, so converting the argument overflows.
    EXPECT_EQ(errorOf([&] { call(o, "Half", {int32_t(70000)}); }), err::Overflow);
    EXPECT_EQ(errorOf([&] { call(o, "Half", {Variant("half")}); }), err::TypeMismatch);
}

TEST_F(Component, ErrorsKeepTheirNumberSourceAndDescription) {
    ObjectRef o = createObject("OrmletSample.Calc");
    try {
        // Fail raises kObjectErrorBase plus its code, and 1501 gives the expected -2147220003.
        call(o, "Fail", {int32_t(1501)});
        FAIL() << "no error";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), -2147220003);
        EXPECT_EQ(e.source(), "OrmletSample");
        EXPECT_EQ(e.description(), "Sample failure 1501");
    }
}

TEST_F(Component, EventsCarryByReferenceArgumentsBack) {
    ObjectRef o = createObject("OrmletSample.Calc");
    auto sink = std::make_shared<EventSink>();
    QString heard;
    // The handler takes both arguments by reference; what it writes goes back to the values Notify
    // passed to raiseEvent.
    sink->on("Changed", [&](QString& text, VBool& cancel) {
        heard = text;
        text = text.toUpper();
        cancel = kTrue;
    });
    const uint32_t cookie = connectEvents(o, sink);
    // The sink set cancel to kTrue, so Notify returns True, and it stores the upper-cased text the
    // sink wrote back, which LastSaid then shows.
    EXPECT_EQ(call(o, "Notify", {Variant("quiet")}).toBool(), kTrue);
    EXPECT_EQ(heard, "quiet");
    EXPECT_EQ(call(o, "LastSaid").toString(), "QUIET");
    disconnectEvents(o, cookie);
    // With the sink disconnected, cancel keeps its initial kFalse and heard keeps its earlier
    // value.
    EXPECT_EQ(call(o, "Notify", {Variant("again")}).toBool(), kFalse);
    EXPECT_EQ(heard, "quiet");
}

TEST_F(Component, EachThreadHasItsOwnGlobalObject) {
    auto run = [](std::vector<int32_t>* counts, const void** first) {
        // Two globalInstance calls on one thread must return the same pointer, while
        // createInstance always makes a separate object.
        auto a = globalInstance<ISampleCounter>(CLSID_SampleCounter);
        auto b = globalInstance<ISampleCounter>(CLSID_SampleCounter);
        *first = a.get();
        EXPECT_EQ(a, b) << "one instance per thread";
        counts->push_back(a->Next());
        counts->push_back(b->Next());
        // An instance of one's own is not the global one.
        auto own = createInstance<ISampleCounter>(CLSID_SampleCounter);
        EXPECT_NE(own, a);
        counts->push_back(own->Next());
    };
    std::vector<int32_t> one, two;
    const void* firstA = nullptr;
    const void* firstB = nullptr;
    std::thread t1(run, &one, &firstA);
    // Each thread is joined before the next one starts, so the threads never overlap; any counts
    // shared between them would show up as a second run starting above 1.
    t1.join();
    std::thread t2(run, &two, &firstB);
    t2.join();
    // Per thread: the global counter returns 1 and then 2 across its two handles, and the thread's
    // own counter starts again at 1.
    EXPECT_EQ(one, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(two, (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(Component, ALibraryStaysLoadedWhileItsObjectsLive) {
    // Unloads whatever earlier tests left unused, so the counts below start from a known state.
    freeUnusedLibraries();
    ObjectRef o = createObject("OrmletSample.Calc");
    // Returns how many libraries were unloaded; while o is alive the sample must stay loaded.
    EXPECT_EQ(freeUnusedLibraries(), 0);
    EXPECT_EQ(call(o, "Add", {int32_t(1), int32_t(1)}).toLong(), 2);
    o.reset();
    EXPECT_EQ(freeUnusedLibraries(), 1);
    // After the unload, creating the class loads the library again.
    EXPECT_EQ(call(createObject("OrmletSample.Calc"), "Add", {int32_t(2), int32_t(2)}).toLong(), 4);
}

} // namespace
