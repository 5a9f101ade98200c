// JSON text is read in one pass straight into records, and read again through the DOM only
// when that pass cannot. Whatever the pass returns must be what the DOM reader returns, and
// whatever the DOM reader refuses the pass must refuse too.
#include "base/values/fields.h"
#include "base/values/json_form.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMap>

#include <optional>
#include <string>
#include <variant>

using namespace Qt::StringLiterals;

namespace kelvara::text_pass_values {

enum class Shade { light, dark };
KELVARA_ENUM(Shade, light, dark);

struct Point {
    int x = 0;
    std::optional<int> y = 5; // an absent optional reads as empty, not as this
};
KELVARA_FIELDS(Point, x, y);

struct Sample {
    QString name;
    qint64 id = 0;
    double ratio = 0;
    bool on = false;
    std::optional<QString> note;
    QList<Point> points;
    QMap<QString, int> counts;
    Shade shade = Shade::light;
    int kept = 7;
};
KELVARA_FIELDS(Sample, name, id, ratio, on, note, points, counts, shade, kept);
KELVARA_JSON_KEYS(Sample, name, "full_name");
KELVARA_JSON_DEFAULTS(Sample, kept);

struct Circle {
    int r = 0;
};
KELVARA_CASE(Circle, "Shape", "circle", r);
struct Square {
    int side = 0;
};
KELVARA_CASE(Square, "Shape", "square", side);
using Shape = std::variant<Circle, Square>;
KELVARA_UNION_KEY(Shape, "kind");

} // namespace kelvara::text_pass_values

namespace kelvara {
namespace {

using namespace text_pass_values;

// Who reads a text: the one pass (and the DOM reader, the same), only the DOM reader, or
// neither (a failure, worded by the DOM reader).
enum class Reads { onePass, domOnly, neither };

struct TextCase {
    QByteArray text;
    Reads reads;
};

template <class T> FailureOr<T> readThroughDom(const QByteArray &text)
{
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded())
        return failureOf(JsonFormatFailure{{}, u"Invalid JSON text"_s, values::readTypeName<T>()});
    return readJson<T>(json);
}

template <class T> void expectReaders(const TextCase &c)
{
    SCOPED_TRACE(c.text.left(120).toStdString());
    const FailureOr<T> dom = readThroughDom<T>(c.text);
    const FailureOr<T> pass = decodeInOnePass<T>(c.text, values::ValueDecoder<T>{});
    EXPECT_EQ(pass.has_value(), c.reads == Reads::onePass);
    EXPECT_EQ(dom.has_value(), c.reads != Reads::neither);
    if (pass && dom) {
        EXPECT_EQ(*pass, *dom);
    }
    EXPECT_EQ(readJsonText<T>(c.text), dom);
}

const QByteArray kFields =
    R"("id":1,"ratio":0.5,"on":true,"points":[{"x":1,"y":2}],"counts":{"a":1},"shade":"dark")";

QByteArray sample(const QByteArray &more)
{
    return "{\"full_name\":\"n\"," + kFields + more + '}';
}

QByteArray deeplyNested(int depth)
{
    return sample(",\"extra\":" + QByteArray(depth, '[') + QByteArray(depth, ']'));
}

TEST(JsonTextPass, ReadsWhatTheDomReaderReadsAndRefusesWhatItRefuses)
{
    const TextCase cases[] = {
        {sample(""), Reads::onePass},
        // Any order, unknown members of every kind, white space, a byte order mark.
        {R"({"shade":"dark","counts":{},"extra":{"a":[1,{"b":null}],"c":"\u00e9",)"
         R"("d":-1.5e3,"e":true},"points":[],"on":false,"ratio":2,"id":-3,"full_name":"x"})",
         Reads::onePass},
        {"\xEF\xBB\xBF \n\t{ \"full_name\" : \"n\" , " + kFields + " }\r\n", Reads::onePass},
        // Nulls and absent members: an optional empties, a JSON default stays.
        {sample(R"(,"note":null,"kept":null)"), Reads::onePass},
        {R"({"full_name":"n","id":1,"ratio":0,"on":true,"points":[{"x":1}],"counts":{},)"
         R"("shade":"light","kept":3,"note":"t"})",
         Reads::onePass},
        // Escapes in texts; numbers the DOM reader takes as integers or reals.
        {R"({"full_name":"a\"b\\c\u00e9\ud83d\ude00\u0000",)" + kFields + "}", Reads::onePass},
        // Keys are unescaped before they are compared, as the DOM reader does.
        {R"({"full_\u006eame":"escaped key",)" + kFields + "}", Reads::onePass},
        {R"({"full_name":"n","i\u0064":1,"id":2,"ratio":0.5,"on":true,"points":[],"counts":{},)"
         R"("shade":"dark"})",
         Reads::domOnly},
        {R"({"full_name":"n","id":-0,"ratio":1E2,"on":true,"points":[{"x":3.9}],"counts":{},)"
         R"("shade":"dark","ключ":1})",
         Reads::onePass},
        // Texts the pass leaves to the DOM reader.
        {sample(R"(,"id":2)"), Reads::domOnly},
        {sample(R"(,"ratio":100000000000000000000)"), Reads::domOnly},
        {sample(R"(,"counts":{"a":1,"a":2})"), Reads::domOnly},
        {QByteArray(sample("") + '\0' + "trailing bytes after a NUL"), Reads::domOnly},
        {deeplyNested(200), Reads::onePass},
        {deeplyNested(2000), Reads::domOnly},
        // Malformed anywhere, skipped members too, or not fitting the record.
        {sample(R"(,"extra":[1,,2])"), Reads::neither},
        {sample(R"(,"extra":tru)"), Reads::neither},
        {sample(R"(,"extra":nul)"), Reads::neither},
        {sample(R"(,"extra":01)"), Reads::neither},
        {sample(R"(,"extra":"\ud800")"), Reads::neither},
        {sample(",\"extra\":\"\x01\""), Reads::neither},
        {sample(",\"extra\":\"\xff\""), Reads::neither},
        {sample("") + " x", Reads::neither},
        {sample("") + sample(""), Reads::neither},
        {"", Reads::neither},
        {"  ", Reads::neither},
        {R"({"full_name":"n"})", Reads::neither},
        {sample(R"(,"points":[{"x":"1"}])"), Reads::neither},
        {sample(R"(,"points":[{"x":3000000000}])"), Reads::neither},
        {sample(R"(,"shade":"dim")"), Reads::neither},
        {sample(R"(,"on":null)"), Reads::neither},
        {"[" + sample("") + "]", Reads::neither},
    };
    for (const TextCase &c : cases)
        expectReaders<Sample>(c);
}

TEST(JsonTextPass, ReadsUnionsWhereverTheirTagStands)
{
    const TextCase cases[] = {
        {R"({"r":2,"kind":"circle"})", Reads::onePass},
        {R"({"kind":"square","side":3,"r":"not a field of square"})", Reads::onePass},
        {R"({"kind":"circle","kind":"square","side":1})", Reads::domOnly},
        {R"({"kind":"oval"})", Reads::neither},
        {R"({"kind":null,"r":1})", Reads::neither},
        {R"({"kind":1,"r":1})", Reads::neither},
        {R"({"kind":"circle"})", Reads::neither},
    };
    for (const TextCase &c : cases)
        expectReaders<Shape>(c);
}

TEST(JsonTextPass, ReadsScalarsAndListsAtTheTop)
{
    expectReaders<int>({"42", Reads::onePass});
    expectReaders<QString>({R"("t")", Reads::onePass});
    expectReaders<QList<Point>>({R"([{"x":1},{"x":2,"y":null}])", Reads::onePass});
    expectReaders<int>({"42 42", Reads::neither});
    expectReaders<int>({"42]", Reads::neither});
    expectReaders<QList<int>>({"[1],[2]", Reads::neither});
}

TEST(JsonTextPass, ListsLongerThanTheirFirstAllocationReadWhole)
{
    // Elements past the ones made up front are appended; a bad one past them still fails.
    for (const int count : {1, 256, 257, 300}) {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
            text += (i == 0 ? "" : ",") + std::to_string(i);
        const FailureOr<QList<int>> read = readJsonText<QList<int>>(text + "]");
        ASSERT_TRUE(read) << count;
        ASSERT_EQ(read->size(), count);
        EXPECT_EQ(read->front(), 0);
        EXPECT_EQ(read->back(), count - 1);
        EXPECT_FALSE(readJsonText<QList<int>>(text + R"(,"x"])")) << count;
    }
}

} // namespace
} // namespace kelvara
