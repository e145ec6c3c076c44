// What a write from a show measures of a text field another workstation
// changed between Null, the empty text and a text: a field whose Null the
// window shows as an empty box takes Null and '' as one value, a field told
// apart does not.
#include "EngineFixture.h"

#include <optional>

namespace vorna::db::testing {
namespace {

constexpr int DataChanged = 3197;

enum class Value { Null, Empty, A, B };

const char* sqlOf(Value v)
{
    switch (v) {
    case Value::Null: return "NULL";
    case Value::Empty: return "''";
    case Value::A: return "'A'";
    case Value::B: return "'B'";
    }
    return "NULL";
}

Variant variantOf(Value v)
{
    switch (v) {
    case Value::Null: return Variant::null();
    case Value::Empty: return Variant(QStringLiteral(""));
    case Value::A: return Variant(QStringLiteral("A"));
    case Value::B: return Variant(QStringLiteral("B"));
    }
    return Variant::null();
}

// As Other::text reads it.
QString storedText(Value v)
{
    switch (v) {
    case Value::Null: return QStringLiteral("<null>");
    case Value::Empty: return QString();
    case Value::A: return QStringLiteral("A");
    case Value::B: return QStringLiteral("B");
    }
    return {};
}

class ShownMeasureTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB",
                         "CREATE TABLE T (ID INTEGER PRIMARY KEY, F TEXT(20), G TEXT(20));"
                         "INSERT INTO T (ID, F, G) VALUES (1, NULL, 'G');");
        db_ = Database::open(path_);
    }
    QString path_;
    Database db_;
};

TEST_F(ShownMeasureTest, NullAndTheEmptyTextAreOneValueUnlessTheFieldIsToldApart)
{
    enum class Op { Update, Delete, RequireShown };
    struct Case {
        Value shown;
        std::optional<Value> elsewhere;  // stored by another workstation after the show; none: left
        bool apart;
        Value assigned;                // what the Update writes into F
        bool changed;                  // Delete and RequireShown refused
        std::optional<Value> updated;  // F after the Update; none: refused
    } cases[] = {
        // Left as shown: nothing is refused.
        {Value::Null, std::nullopt, false, Value::B, false, Value::B},
        {Value::Null, std::nullopt, true, Value::B, false, Value::B},
        // Null shown, '' stored since.
        {Value::Null, Value::Empty, false, Value::B, false, Value::B},
        {Value::Null, Value::Empty, true, Value::B, true, std::nullopt},
        // '' shown, Null stored since.
        {Value::Empty, Value::Null, false, Value::B, false, Value::B},
        {Value::Empty, Value::Null, true, Value::B, true, std::nullopt},
        // A Null box written back empty: no write unless told apart, where ''
        // stored since is already what it writes and a text is a change.
        {Value::Null, Value::A, false, Value::Empty, true, Value::A},
        {Value::Null, Value::A, true, Value::Empty, true, std::nullopt},
        {Value::Null, Value::Empty, true, Value::Empty, true, Value::Empty},
        {Value::Null, std::nullopt, true, Value::Empty, false, Value::Empty},
        // A text against Null or '': refused either way.
        {Value::Null, Value::A, false, Value::B, true, std::nullopt},
        {Value::Empty, Value::A, true, Value::B, true, std::nullopt},
        {Value::A, Value::Null, false, Value::B, true, std::nullopt},
        {Value::A, Value::Empty, true, Value::B, true, std::nullopt},
        // The value written stored since is no conflict: emptied, also as
        // Null, unless told apart.
        {Value::A, Value::B, true, Value::B, true, Value::B},
        {Value::A, Value::Empty, false, Value::Empty, true, Value::Empty},
        {Value::A, Value::Null, false, Value::Empty, true, Value::Empty},
        {Value::A, Value::Null, true, Value::Empty, true, std::nullopt},
    };
    Other other(path_);
    for (const Case& c : cases) {
        for (Op op : {Op::Update, Op::Delete, Op::RequireShown}) {
            SCOPED_TRACE(::testing::Message()
                         << "shown " << sqlOf(c.shown) << ", elsewhere " << (c.elsewhere ? sqlOf(*c.elsewhere) : "left")
                         << (c.apart ? ", told apart" : "") << ", assigned " << sqlOf(c.assigned) << ", "
                         << (op == Op::Update   ? "Update"
                             : op == Op::Delete ? "Delete"
                                                : "RequireShown"));
            other.exec("DELETE FROM T");
            other.exec((QByteArray("INSERT INTO T (ID, F, G) VALUES (1, ") + sqlOf(c.shown) + ", 'G')").constData());
            Recordset rs = db_.openRecordset(QStringLiteral("T"));
            rs.field("ID");
            rs.field("F");
            rs.field("G");
            const ShownRow shown = c.apart ? rs.shownRow({}, {QStringLiteral("F")}) : rs.shownRow();
            if (c.elsewhere)
                other.exec((QByteArray("UPDATE T SET F = ") + sqlOf(*c.elsewhere) + " WHERE ID = 1").constData());
            const QString before = other.text("SELECT quote(F) FROM T WHERE ID = 1");
            switch (op) {
            case Op::Update: {
                const int error = errorOf([&] {
                    rs.Edit(shown);
                    rs["F"] = variantOf(c.assigned);
                    rs.Update();
                });
                EXPECT_EQ(error, c.updated ? 0 : DataChanged);
                if (c.updated)
                    EXPECT_EQ(other.text("SELECT F FROM T WHERE ID = 1"), storedText(*c.updated));
                else
                    EXPECT_EQ(other.text("SELECT quote(F) FROM T WHERE ID = 1"), before);
                break;
            }
            case Op::Delete:
                EXPECT_EQ(errorOf([&] { rs.Delete(shown); }), c.changed ? DataChanged : 0);
                EXPECT_EQ(other.number("SELECT count(*) FROM T"), c.changed ? 1 : 0);
                break;
            case Op::RequireShown:
                EXPECT_EQ(errorOf([&] { rs.RequireShown(shown, {QStringLiteral("F")}); }), c.changed ? DataChanged : 0);
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vorna::db::testing
