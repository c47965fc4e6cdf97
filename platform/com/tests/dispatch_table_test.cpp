/*
 * Tests the Dispatch and DispatchTable binding with Thing, a class that has one member for each
 * argument and property kind. A table-driven test calls invoke by name with Variant arguments and
 * checks the result or error number and the by-reference arguments written back. Other tests check
 * describe()'s member and event list, assignments through properties, class errors passed through
 * unchanged, and Guid parsing and printing.
 */
#include <plat/com/com.h>

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::com;

namespace {

// The table declares ShadeOf with this enum as its parameter, so an int16_t 2 is converted to Dark
// and the result is 20.
enum class Shade : int32_t { Light = 1, Dark = 2 };

class Thing : public Dispatch<Thing> {
public:
    // The table gives b a default of 10, so Add(2) returns 12.
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    // The table gives width a default of 5 and with no default; an omitted with arrives as empty
    // text, so the space is used and "ab" becomes "   ab".
    QString Pad(const QString& s, int16_t width, const QString& with) {
        return s.rightJustified(width, with.isEmpty() ? QChar(' ') : with[0]);
    }
    // Non-const reference parameters make arguments by-reference; describe() reports them as byRef
    // from this signature alone.
    void Swap(int32_t& a, int32_t& b) { std::swap(a, b); }
    // Writes the flipped value into b and also returns it; the table marks both the argument and
    // the result as Boolean, so "True" as text flips to False.
    VBool Flip(VBool& b) {
        b = vbool(!isTrue(b));
        return b;
    }
    Variant Echo(const Variant& v) { return v; }
    int16_t Small(int16_t n) { return n; }
    uint8_t Byte(uint8_t n) { return n; }
    double Half(double d) { return d / 2; }
    Currency Cash(Currency c) { return c; }
    // rest takes every argument after first, so ("a", 1, 2) gives 2 + 1 = 3, and ("a") alone gives
    // 1.
    int32_t Count(const QString& first, const std::vector<Variant>& rest) {
        return int32_t(rest.size()) + (first.isEmpty() ? 0 : 1);
    }
    int32_t ShadeOf(Shade s) { return int32_t(s) * 10; }
    void Touch(QString& s) { s += QStringLiteral("!"); }
    // A plain C++ exception that leaves a member is reported to the caller as automation error
    // 440.
    void Boom() { throw std::runtime_error("boom"); }

    QString Name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    VBool Visible() const { return visible_; }
    void setVisible(VBool v) { visible_ = v; }
    ObjectRef Link() const { return link_; }
    void setLink(ObjectRef o) { link_ = std::move(o); }
    QString Cell(int16_t row, int16_t col) { return QStringLiteral("%1,%2").arg(row).arg(col); }
    void setCell(int16_t row, int16_t col, const QString& v) {
        cells_ = QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(v);
    }
    QString LastCell() const { return cells_; }

    // Built once as a function-local static. The order of entries sets the member indexes that
    // describe() reports. Each property() adds a get and then a let, and asBool and defaultMember
    // mark the entry just before them. Counting this way gives 22 members, with set Link at index
    // 18 and let Cell at index 20.
    static const DispatchTable<Thing>& dispatchTable() {
        static const auto t = DispatchTable<Thing>()
                                  .method("Add", &Thing::Add, {"a", opt("b", int32_t(10))})
                                  .method("Pad", &Thing::Pad, {"s", opt("width", int16_t(5)), opt("with")})
                                  .method("Swap", &Thing::Swap, {"a", "b"})
                                  .method("Flip", &Thing::Flip, {boolean("b")})
                                  .asBool()
                                  .method("Echo", &Thing::Echo, {opt("v")})
                                  .method("Small", &Thing::Small, {"n"})
                                  .method("Byte", &Thing::Byte, {"n"})
                                  .method("Half", &Thing::Half, {"d"})
                                  .method("Cash", &Thing::Cash, {"c"})
                                  .method("Count", &Thing::Count, {"first", "rest"})
                                  .method("ShadeOf", &Thing::ShadeOf, {"s"})
                                  .method("Touch", &Thing::Touch, {"s"})
                                  .method("Boom", &Thing::Boom)
                                  .property("Name", &Thing::Name, &Thing::setName)
                                  .defaultMember()
                                  .property("Visible", &Thing::Visible, &Thing::setVisible)
                                  .asBool()
                                  .get("Link", &Thing::Link)
                                  .set("Link", &Thing::setLink)
                                  .get("Cell", &Thing::Cell, {"row", "col"})
                                  .let("Cell", &Thing::setCell, {"row", "col", "value"})
                                  .get("LastCell", &Thing::LastCell)
                                  .event("Changed", {"text", ref("cancel")});
        return t;
    }

private:
    QString name_ = QStringLiteral("thing");
    VBool visible_ = kFalse;
    ObjectRef link_;
    QString cells_;
};

// One table-driven case: the member name and call kind to use, the arguments to pass, and either
// the expected result or a non-zero error number.
struct Call {
    const char* what;
    const char* member;
    CallKind kind;
    std::vector<Variant> args;
    // Not checked when error is non-zero, so error cases leave it empty.
    Variant result;                  // expected result when error == 0
    int32_t error = 0;               // expected error number
    // Compared by position only for as many entries as it holds, so an empty list checks no
    // arguments.
    std::vector<Variant> after = {}; // expected arguments after the call (by-reference ones changed)
};

// Types must always match; the value is compared with varCmp only when want is not empty, null, an
// object or an error.
void expectSame(const Variant& got, const Variant& want, const char* label) {
    EXPECT_EQ(got.varType(), want.varType()) << label << ": type " << got.typeName().toStdString();
    if (got.varType() == want.varType() && !want.isEmpty() && !want.isNull() && !want.isObject() && !want.isError()) {
        EXPECT_EQ(varCmp(got, want), Cmp::Eq) << label << ": " << got.toString().toStdString();
    }
}

TEST(DispatchTable, CallsByNameWithCoercionOptionalAndByReferenceArguments) {
    const std::vector<Call> calls{
        {"required and optional", "Add", CallKind::Method, {int32_t(2), int32_t(3)}, int32_t(5)},
        {"optional omitted", "add", CallKind::Method, {int32_t(2)}, int32_t(12)},
        {"optional passed as missing", "ADD", CallKind::Method, {int32_t(2), Variant::missing()}, int32_t(12)},
        {"text coerced to a number", "Add", CallKind::Method, {Variant("7"), int16_t(1)}, int32_t(8)},
        {"required omitted", "Add", CallKind::Method, {}, {}, err::ArgumentNotOptional},
        {"required passed as missing",
         "Add",
         CallKind::Method,
         {Variant::missing(), int32_t(1)},
         {},
         err::ArgumentNotOptional},
        {"too many", "Add", CallKind::Method, {int32_t(1), int32_t(2), int32_t(3)}, {}, err::WrongArgumentCount},
        {"not a number", "Add", CallKind::Method, {Variant("seven")}, {}, err::TypeMismatch},
        {"16-bit overflow", "Small", CallKind::Method, {int32_t(40000)}, {}, err::Overflow},
        {"byte overflow", "Byte", CallKind::Method, {int16_t(-1)}, {}, err::Overflow},
        {"no such member", "Subtract", CallKind::Method, {}, {}, err::MemberNotSupported},
        {"optional text without default is null, the others take theirs",
         "Pad",
         CallKind::Method,
         {Variant("ab")},
         Variant("   ab")},
        {"by reference", "Swap", CallKind::Method, {int32_t(1), int32_t(2)}, Variant(), 0, {int32_t(2), int32_t(1)}},
        {"by reference coerces and writes back its own type",
         "Swap",
         CallKind::Method,
         {int16_t(1), Variant("2")},
         Variant(),
         0,
         {int32_t(2), int32_t(1)}},
        {"by-reference text", "Touch", CallKind::Method, {Variant("hi")}, Variant(), 0, {Variant("hi!")}},
        {"Boolean result and by-reference Boolean",
         "Flip",
         CallKind::Method,
         {Variant(false)},
         Variant(true),
         0,
         {Variant(true)}},
        {"Boolean from text", "Flip", CallKind::Method, {Variant("True")}, Variant(false), 0, {Variant(false)}},
        {"Variant optional without default sees missing", "Echo", CallKind::Method, {}, Variant::missing()},
        {"Variant passes through", "Echo", CallKind::Method, {Variant::null()}, Variant::null()},
        {"double", "Half", CallKind::Method, {int16_t(3)}, 1.5},
        {"currency", "Cash", CallKind::Method, {Variant("2.5")}, Currency::fromRaw(25000)},
        {"argument list takes the rest", "Count", CallKind::Method, {Variant("a"), int16_t(1), int16_t(2)}, int32_t(3)},
        {"argument list may be empty", "Count", CallKind::Method, {Variant("a")}, int32_t(1)},
        {"enumeration", "ShadeOf", CallKind::Method, {int16_t(2)}, int32_t(20)},
        {"a method answers a property get", "Add", CallKind::PropertyGet, {int32_t(1), int32_t(1)}, int32_t(2)},
        {"a property get answers a method call", "Name", CallKind::Method, {}, Variant("thing")},
        {"read-only property refuses let",
         "LastCell",
         CallKind::PropertyLet,
         {Variant("x")},
         {},
         err::MemberNotSupported},
        {"a let is not a set", "Name", CallKind::PropertySet, {Variant::nothing()}, {}, err::MemberNotSupported},
        {"parameterised get", "Cell", CallKind::PropertyGet, {int16_t(2), int16_t(3)}, Variant("2,3")},
        {"parameterised get needs its index",
         "Cell",
         CallKind::PropertyGet,
         {int16_t(2)},
         {},
         err::ArgumentNotOptional},
        {"a C++ exception becomes an automation error", "Boom", CallKind::Method, {}, {}, 440},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        // A fresh Thing for each case keeps property changes in one case from affecting the next.
        Thing thing;
        // A copy is needed because invoke writes by-reference arguments back into the vector.
        std::vector<Variant> args = c.args;
        try {
            const Variant r = thing.invoke(QString::fromUtf8(c.member), c.kind, args);
            // When an error was expected but invoke returned normally, the case fails here.
            ASSERT_EQ(c.error, 0) << "no error raised";
            expectSame(r, c.result, "result");
            for (size_t i = 0; i < c.after.size(); ++i) expectSame(args[i], c.after[i], "argument after the call");
        } catch (const AutoError& e) {
            EXPECT_EQ(e.number(), c.error) << e.description().toStdString();
        }
    }
}

TEST(DispatchTable, DescribesItsMembersAndEvents) {
    const TypeDescription d = std::make_shared<Thing>()->describe();
    // 22 members: thirteen methods, two properties with a get and a let each, and five separate
    // get, set or let entries.
    ASSERT_EQ(d.members.size(), 22u);
    const MemberInfo& swap = d.members[2];
    EXPECT_EQ(swap.name, QStringLiteral("Swap"));
    ASSERT_EQ(swap.params.size(), 2u);
    EXPECT_TRUE(swap.params[0].byRef && swap.params[1].byRef); // from the C++ signature
    const MemberInfo& pad = d.members[1];
    ASSERT_EQ(pad.params.size(), 3u);
    EXPECT_FALSE(pad.params[0].byRef);
    EXPECT_TRUE(pad.params[2].optional);
    // Boom is registered without a parameter list and takes no arguments.
    EXPECT_EQ(d.members[12].params.size(), 0u); // Boom
    // Parameters the table does not name get names of their own.
    const MemberInfo& setLink = d.members[18];
    EXPECT_EQ(setLink.kind, CallKind::PropertySet);
    ASSERT_EQ(setLink.params.size(), 1u);
    // set Link was given no parameter names, so its single parameter is named arg1.
    EXPECT_EQ(setLink.params[0].name, QStringLiteral("arg1"));
    EXPECT_EQ(d.members[20].kind, CallKind::PropertyLet);
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_EQ(d.events[0].name, QStringLiteral("Changed"));
    // The event's text parameter is by value and ref("cancel") is by reference.
    EXPECT_FALSE(d.events[0].params[0].byRef);
    EXPECT_TRUE(d.events[0].params[1].byRef);
}

TEST(DispatchTable, PropertiesKeepWhatIsAssigned) {
    Thing thing;
    auto call = [&](const char* name, CallKind kind, std::vector<Variant> args) {
        return thing.invoke(name, kind, args);
    };
    call("Name", CallKind::PropertyLet, {Variant("renamed")});
    // Reading back with lowercase "name" shows the let stored the value and that lookup ignores
    // case.
    EXPECT_EQ(call("name", CallKind::PropertyGet, {}).toString(), "renamed");
    // The default member answers a null name.
    EXPECT_EQ(call(nullptr, CallKind::PropertyGet, {}).toString(), "renamed");
    // A null name selects the default member, but an empty name is looked up as a name and raises
    // an error.
    EXPECT_THROW(call("", CallKind::PropertyGet, {}), AutoError);

    // Visible is marked asBool, so the int16_t 5 is stored as kTrue and read back as a Boolean
    // Variant.
    call("Visible", CallKind::PropertyLet, {int16_t(5)}); // any non-zero value is True
    const Variant visible = call("Visible", CallKind::PropertyGet, {});
    EXPECT_EQ(visible.type(), VarType::Bool);
    EXPECT_EQ(visible.toBool(), kTrue);

    auto other = std::make_shared<Thing>();
    // A PropertySet with an object stores that object; a PropertySet with text is refused with an
    // AutoError.
    call("Link", CallKind::PropertySet, {Variant(other)});
    EXPECT_EQ(call("Link", CallKind::PropertyGet, {}).toObject(), other);
    EXPECT_THROW(call("Link", CallKind::PropertySet, {Variant("text")}), AutoError);

    // The let passes row, column and value to setCell, which records them as "1,2=v".
    call("Cell", CallKind::PropertyLet, {int16_t(1), int16_t(2), Variant("v")});
    EXPECT_EQ(call("LastCell", CallKind::PropertyGet, {}).toString(), "1,2=v");
}

TEST(DispatchTable, ErrorsOfTheClassReachTheCallerUnchanged) {
    struct Raiser : Dispatch<Raiser> {
        void Fail() {
            // kObjectErrorBase plus 1501 is -2147220003, the same number the sample component's
            // Fail gives for the same code.
            raise(kObjectErrorBase + 1501, "Lodestra",
                  "App Object Required from calling App, fill type with App Object");
        }
        static const DispatchTable<Raiser>& dispatchTable() {
            static const auto t = DispatchTable<Raiser>().method("Fail", &Raiser::Fail);
            return t;
        }
    } r;
    std::vector<Variant> none;
    try {
        r.invoke("Fail", CallKind::Method, none);
        FAIL() << "no error";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), -2147220003);
        EXPECT_EQ(e.source(), "Lodestra");
        EXPECT_EQ(e.description(), "App Object Required from calling App, fill type with App Object");
    }
}

TEST(Guid, ParsesAndPrintsTheRegistryForm) {
    // Parsing accepts lowercase hex inside braces, and toString prints uppercase, so text parsed
    // and printed again round-trips to an equal Guid.
    constexpr Guid g{"{6b1c2f4e-0a1b-4c2d-8e3f-112233445566}"};
    EXPECT_EQ(g.toString(), "{6B1C2F4E-0A1B-4C2D-8E3F-112233445566}");
    EXPECT_EQ(Guid::parse(g.toString()), g);
    // Rejected in turn: empty text, missing braces, a last group one digit short, an underscore as
    // separator, and a non-hex letter.
    for (const char* bad : {"", "6B1C2F4E-0A1B-4C2D-8E3F-112233445566", "{6B1C2F4E-0A1B-4C2D-8E3F-11223344556}",
                            "{6B1C2F4E_0A1B-4C2D-8E3F-112233445566}", "{6B1C2F4E-0A1B-4C2D-8E3F-11223344556G}"})
        EXPECT_FALSE(Guid::parse(QString::fromUtf8(bad))) << bad;
}

} // namespace
