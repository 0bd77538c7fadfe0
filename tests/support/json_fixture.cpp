/*
 * Loads JSON fixtures, makes edited copies of them and checks the outcome of decoding. A
 * table-driven test declares its columns with addDecodingRuleColumns and fills them through
 * decodesRow and failsRow; the path and replacement columns have the form withEdit takes.
 * verifyDecodingRule then judges the outcome, and an empty failing path is what marks a row that
 * must decode.
 */
#include "support/json_fixture.h"

#include "support/test_paths.h"

#include <QFile>
#include <QTest>

namespace zqv::test {

namespace json = boost::json;

namespace {

json::value parseOrFail(const QByteArray& text)
{
    boost::system::error_code ec;
    json::value value
        = parseJsonText(std::string_view(text.constData(), std::size_t(text.size())), ec);
    // qFail records the failure but does not leave the function, so the caller still gets a value
    // back.
    if (ec)
        QTest::qFail(
            qPrintable(QStringLiteral("malformed JSON in a test: ") + QString::fromUtf8(text)),
            __FILE__, __LINE__);
    return value;
}

} // namespace

json::value loadJsonFixture(const QString& relativePath)
{
    QFile file(sourceDir() + QStringLiteral("/tests/fixtures/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read fixture ") + file.fileName()), __FILE__,
            __LINE__);
        return nullptr;
    }
    const QByteArray text = file.readAll();
    return parseOrFail(text);
}

json::value withEdit(const json::value& root, const QString& path, const QByteArray& replacement)
{
    json::value copy = root;
    // A lone "-" is not valid JSON, so it can mean removal without hiding a real replacement.
    const bool remove = replacement == "-";
    const json::value newValue = remove ? json::value(nullptr) : parseOrFail(replacement);
    if (path.isEmpty())
        return newValue;
    const QStringList steps = path.split(u'/');
    json::value* at = &copy;
    // Stops at the parent of the last step, where the value is then set, added or erased: for
    // a/0/b that is the first element of a. A missing step on the way makes at() throw.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        const QByteArray step = steps[i].toUtf8();
        at = at->is_array() ? &at->as_array().at(std::size_t(steps[i].toULongLong()))
                            : &at->as_object().at(json::string_view(step.constData(), step.size()));
    }
    const QByteArray last = steps.last().toUtf8();
    const json::string_view key(last.constData(), std::size_t(last.size()));
    if (at->is_array()) {
        auto& array = at->as_array();
        // An index equal to the size appends: in an array of two, 2 adds a third element, while 3
        // makes at() throw.
        const std::size_t index = std::size_t(steps.last().toULongLong());
        if (remove)
            array.erase(array.begin() + std::ptrdiff_t(index));
        else if (index == array.size())
            array.push_back(newValue);
        else
            array.at(index) = newValue;
    } else if (remove) {
        at->as_object().erase(key);
    } else {
        // Adds the key when it is missing and overwrites its value otherwise.
        at->as_object()[key] = newValue;
    }
    return copy;
}

// Goes depth first, each key ahead of those inside its value, and array elements add no index:
// {"a":[{"b":1}],"c":2} gives a, b, c.
QStringList keyOutline(const json::value& value)
{
    QStringList keys;
    if (value.is_object()) {
        for (const auto& entry : value.get_object()) {
            keys.append(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
            keys.append(keyOutline(entry.value()));
        }
    } else if (value.is_array()) {
        for (const auto& element : value.get_array())
            keys.append(keyOutline(element));
    }
    return keys;
}

void addDecodingRuleColumns()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QString>("failingPath");
    QTest::addColumn<QString>("textHas");
}

void decodesRow(const char* name, const QString& model, const QString& path,
    const QByteArray& replacement, const QString& textHas)
{
    QTest::newRow(name) << model << path << replacement << QString() << textHas;
}

void failsRow(const char* name, const QString& model, const QString& path,
    const QByteArray& replacement, const QString& failingPath)
{
    QTest::newRow(name) << model << path << replacement << failingPath << QString();
}

void verifyDecodingRule(
    const DecodeOutcome& outcome, const QString& failingPath, const QString& textHas)
{
    // A failed check returns from this function only, so the calling test goes on after it.
    if (failingPath.isEmpty()) {
        QVERIFY2(outcome.decoded, qPrintable(outcome.error));
        QVERIFY2(outcome.text.contains(textHas), qPrintable(outcome.text));
    } else {
        QVERIFY2(!outcome.decoded, "decoded but should have failed");
        QCOMPARE(outcome.failingPath, failingPath);
    }
}

} // namespace zqv::test
